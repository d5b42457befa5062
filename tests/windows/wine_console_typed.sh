#!/usr/bin/env bash
# wine_console_typed.sh regsplit|regline PROGRAM CODE_PAGE
# Types a session into a windowless Wine console of the code page: the keys of the kept listing,
# and Ctrl-Z then Enter at the listing's pause. Expects status 0 and the kept listing screen,
# whatever the code page, since the console is read and written in UTF-16. WINE, CONSOLE_HOST and
# CONSOLE_TYPIST name the programs.
set -uo pipefail

variant=$1 program=$2 code_page=$3
. "$(dirname "$0")/wine_common.sh"
screen=$(listing_screen "$variant")
file_text keys "$(listing_keys "$variant")" || exit 1

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s\x1a\n' "$keys" >"$dir/keys"
"$WINE" "$CONSOLE_HOST" "$code_page" \
  "$(windows "$CONSOLE_TYPIST") $(windows "$dir/keys") $(windows "$program")" </dev/null \
  >"$dir/shown"
status=$?
failed=0
if ((status != 0)); then
  echo "exit status $status, expected 0"
  failed=1
fi
# Where the console echoes the Ctrl-Z as ^Z (after the last row, for regsplit) is no matter here.
if [[ $(sed -e 's/\^Z$//' -e 's/ *$//' "$dir/shown") != "$(cat "$screen")" ]]; then
  echo "the screen shows, instead of $screen:"
  cat "$dir/shown"
  failed=1
fi
exit $failed
