#!/usr/bin/env bash
# wine_console_typed.sh regsplit|regline PROGRAM SCREEN CODE_PAGE
# Types a session into a windowless Wine console of the code page: one addition, the listing
# choice, and Ctrl-Z then Enter at the listing's pause. Expects status 0 and a screen that begins
# with the first three lines of SCREEN (heading, rule, the added person), whatever the code page,
# since the console is read and written in UTF-16. WINE, CONSOLE_HOST and CONSOLE_TYPIST name
# the programs.
set -uo pipefail

variant=$1 program=$2 screen=$3 code_page=$4
case $variant in
  regsplit) keys=$'1 Иванов Иван Иванович 5 мая 1990\n3\n\x1a\n' ;;
  regline) keys=$'1\nИванов\nИван\nИванович\n5 мая 1990\n3\n\x1a\n' ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s' "$keys" >"$dir/keys"
windows() { printf 'Z:%s' "${1//\//\\}"; }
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
if [[ $(sed 's/\^Z$//' "$dir/shown" | head -n 3) != "$(head -n 3 "$screen")" ]]; then
  echo "the screen shows:"
  cat "$dir/shown"
  failed=1
fi
exit $failed
