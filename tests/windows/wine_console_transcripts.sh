#!/usr/bin/env bash
# wine_console_transcripts.sh CODE_PAGE PROGRAM TRANSCRIPTS_DIR NAME=STATUS...
# Types each scripted session named that can be typed (printable characters and line breaks only,
# ending with one, and not starting with a byte order mark, which typed is a character) into a
# windowless Wine console of the code page, with Ctrl-Z and Enter after it, and the program's
# standard output redirected to a file: the answers come from the console in UTF-16, the output
# goes out in the code page. Compares the exit status and every output byte with the transcript's,
# recoded to the code page. WINE, CONSOLE_HOST and CONSOLE_TYPIST name the programs.
set -uo pipefail

code_page=$1 program=$2 dir=$3
shift 3
. "$(dirname "$0")/wine_common.sh"
. "$(dirname "$0")/transcript_check.sh"
charset=$(charset_of "$code_page")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 typed=0
for case in "$@"; do
  name=${case%=*} status=${case##*=}
  # A lone carriage return, a tab or a missing last line break cannot be typed as the file has it.
  LC_ALL=C grep -q '[^[:print:]]' <(tr -d '\n' <"$dir/$name.in" | LC_ALL=C tr -d '\200-\377') &&
    continue
  [[ $(tail -c 1 "$dir/$name.in") == '' ]] || continue
  [[ $(head -c 3 "$dir/$name.in") != $'\xEF\xBB\xBF' ]] || continue
  typed=$((typed + 1))
  { cat "$dir/$name.in"; printf '\x1a\n'; } >"$work/keys"
  expect_output "$name" "$charset" || exit 1
  "$WINE" "$CONSOLE_HOST" "$code_page" "$(windows "$CONSOLE_TYPIST") $(windows "$work/keys") \
$(windows "$program") $(windows "$work/out")" </dev/null >"$work/screen" 2>"$work/errors"
  check_session "$name" "$charset" "$status" $? || failed=1
done
echo "$typed sessions typed"
((typed >= 20)) || { echo "too few sessions could be typed"; failed=1; }
exit $failed
