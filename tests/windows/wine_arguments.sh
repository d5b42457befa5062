#!/usr/bin/env bash
# wine_arguments.sh NAME PROGRAM VERSION
# Runs the program under Wine with arguments: --version writes "NAME VERSION", and --help the
# usage, the version and the README as the manual, each with status 0; an unknown argument is
# named on standard error with the usage line, status 2. In English, though the locale of the
# environment is Russian.
set -uo pipefail

name=$1 program=$2 version=$3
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
usage="Usage: $name [--help | --version]"

"$WINE" "$program" --version </dev/null >"$dir/out" 2>"$dir/errors"
status=$?
((status == 0)) && [[ $(cat "$dir/out") == "$name $version" && ! -s $dir/errors ]] ||
  fail "--version: expected \"$name $version\", status 0" $status

"$WINE" "$program" --help </dev/null >"$dir/out" 2>"$dir/errors"
status=$?
((status == 0)) && [[ $(head -n 1 "$dir/out") == "$usage" ]] &&
  grep -qx "$name $version" "$dir/out" &&
  [[ $(tail -n 1 "$dir/out") == "Manual: README.md, which comes with the program" ]] ||
  fail "--help: expected the usage, the version and the README, status 0" $status

"$WINE" "$program" -x </dev/null >"$dir/out" 2>"$dir/errors"
status=$?
((status == 2)) && [[ ! -s $dir/out ]] &&
  [[ $(cat "$dir/errors") == "$name: unknown argument: -x"$'\n'"$usage" ]] ||
  fail "-x: expected the usage error on standard error, status 2" $status
exit $failed
