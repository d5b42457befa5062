#!/usr/bin/env bash
# wine_arguments.sh NAME PROGRAM VERSION
# Runs the program under Wine with arguments: --version writes "NAME VERSION", and --help the
# usage, the version and the README as the manual, each with status 0; an unknown argument is
# named on standard error with the usage line, status 2. In the language of Wine's user interface,
# which follows LC_MESSAGES: English for C, Russian for the environment's ru_RU; the streams are
# redirected, so in the OEM code page, 866. Then the unknown argument in Cyrillic on a console of
# code page 866 and of 65001, as `chcp` then the program in cmd.exe: shown as typed, each line on
# its own. WINE, CONSOLE_HOST and CONSOLE_TYPIST name the programs.
set -uo pipefail

name=$1 program=$2 version=$3
. "$(dirname "$0")/wine_common.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

failed=0
# fail WHAT STATUS: says what went wrong, with both streams.
fail() {
  echo "$1 (status $2); standard output:"
  cat "$dir/out"
  echo "standard error:"
  cat "$dir/errors"
  failed=1
}
# run ARGUMENT...: the program, in the language of LC_MESSAGES, its streams in $dir in UTF-8.
run() {
  "$WINE" "$program" "$@" </dev/null >"$dir/out.866" 2>"$dir/errors.866"
  local status=$?
  iconv -f CP866 -t UTF-8 "$dir/out.866" >"$dir/out" && iconv -f CP866 -t UTF-8 "$dir/errors.866" >"$dir/errors"
  return $status
}

usage="Usage: $name [--help | --version]"
export LC_MESSAGES=C

run --version
status=$?
((status == 0)) && [[ $(cat "$dir/out") == "$name $version" && ! -s $dir/errors ]] ||
  fail "--version: expected \"$name $version\", status 0" $status

run --help
status=$?
((status == 0)) && [[ $(head -n 1 "$dir/out") == "$usage" ]] &&
  grep -qx "$name $version" "$dir/out" &&
  [[ $(tail -n 1 "$dir/out") == "Manual: README.md, which comes with the program" ]] ||
  fail "--help: expected the usage, the version and the README, status 0" $status

run -x
status=$?
((status == 2)) && [[ ! -s $dir/out ]] &&
  [[ $(cat "$dir/errors") == "$name: unknown argument: -x"$'\n'"$usage" ]] ||
  fail "-x: expected the usage error on standard error, status 2" $status

russian_usage="Использование: $name [--help | --version]"
unset LC_MESSAGES

run --help
status=$?
((status == 0)) && [[ $(head -n 1 "$dir/out") == "$russian_usage" ]] &&
  grep -qx "$name $version" "$dir/out" &&
  [[ $(tail -n 1 "$dir/out") == "Руководство: README.md, который приходит с программой" ]] ||
  fail "--help on a Russian Windows: expected the usage, the version and the README in Russian" \
    $status

run --жук
status=$?
((status == 2)) && [[ ! -s $dir/out ]] &&
  [[ $(cat "$dir/errors") == "$name: неизвестный аргумент: --жук"$'\n'"$russian_usage" ]] ||
  fail "--жук on a Russian Windows: expected the usage error in Russian, status 2" $status

for code_page in 866 65001; do
  "$WINE" "$CONSOLE_HOST" "$code_page" \
    "$(windows "$CONSOLE_TYPIST") - \"$(windows "$program") --жук\"" </dev/null >"$dir/out" \
    2>"$dir/errors"
  status=$?
  # The screen, without the empty line of the cursor after the usage.
  ((status == 2)) && [[ $(sed '/^$/d' "$dir/out") == \
    "$name: неизвестный аргумент: --жук"$'\n'"$russian_usage" ]] ||
    fail "--жук on a console of code page $code_page: expected it on the screen as typed" $status
done
exit $failed
