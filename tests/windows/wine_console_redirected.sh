#!/usr/bin/env bash
# wine_console_redirected.sh regsplit|regline PROGRAM CODE_PAGE
# Runs the program under Wine with standard input a file in the code page and standard output a
# windowless console of that code page, as `chcp CODE_PAGE` then `program < file` in cmd.exe, and
# reads the console's screen back: the choice 0 alone must show the menu; an addition with a
# control code in the surname, then the listing, must show the code as its CP866 glyph and, once
# the input ends, leave the cursor at the start of a line; and, in a
# code page with Cyrillic letters, the session of the kept listing must show that screen.
# The console is written in UTF-16, so every one of these is the same in every code page. WINE,
# CONSOLE_HOST and CONSOLE_TYPIST name the programs.
set -uo pipefail

variant=$1 program=$2 code_page=$3
. "$(dirname "$0")/wine_common.sh"
charset=$(charset_of "$code_page")
case $variant in
  regsplit) control=$'1 A\x01 B C 5 May 1990\n3\n' ;;
  regline) control=$'1\nA\x01\nB\nC\n5 May 1990\n3\n' ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac
dialogue_text menu "$variant" kMenu || exit 1
screen=$(listing_screen "$variant")
file_text listing "$(listing_keys "$variant")" || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the session, the UTF-8 text KEYS recoded to the code page, and leaves the screen in
# $work/shown; false, saying so, when the status is not 0.
run() {
  printf '%s' "$1" | iconv -f UTF-8 -t "$charset" >"$work/in" || exit 1
  "$WINE" "$CONSOLE_HOST" "$code_page" "$(windows "$CONSOLE_TYPIST") - $(windows "$program")" \
    <"$work/in" >"$work/shown" 2>"$work/errors"
  local status=$?
  ((status == 0)) && return 0
  echo "exit status $status, expected 0; standard error:"
  cat "$work/errors"
  return 1
}

# The screen without its empty lines at the end.
shown() {
  sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}' "$work/shown"
}

run $'0\n' || failed=1
if [[ $(shown) != "${menu%$'\n'}" ]]; then
  echo "the choice 0 shows, instead of the menu:"
  shown
  failed=1
fi

run "$control" || failed=1
if [[ $(sed -n 3p "$work/shown") != 'A☺ B C '* ]]; then
  echo "the listing of a surname with a control code shows:"
  shown
  failed=1
fi
# The input ends at the listing's pause: the cursor is left at the start of a line, the one shown
# last.
if [[ -n $(tail -n 1 "$work/shown") ]]; then
  echo "the end of input leaves the cursor on the line of:"
  tail -n 1 "$work/shown"
  failed=1
fi

case $code_page in
  866 | 1251 | 65001)
    run "$listing" || failed=1
    if [[ $(shown) != "$(cat "$screen")" ]]; then
      echo "the listing shows, instead of $screen:"
      shown
      failed=1
    fi ;;
esac
exit $failed
