#!/usr/bin/env bash
# wine_stream_errors.sh NAME PROGRAM
# Runs the program under Wine with standard input a directory, then with standard output a full
# disk (/dev/full), and expects each time status 1 and one diagnostic line on standard error,
# "NAME: read error: REASON" or "NAME: write error: REASON", with the system's reason. WINE names
# the program.
set -uo pipefail

name=$1 program=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '1\nИванов\n' | iconv -f UTF-8 -t CP866 >"$dir/in"

failed=0
expect() {
  local what=$1 status=$2 pattern="^$name: $1 error: [[:print:]]+\$"
  if ((status != 1)) || [[ $(wc -l <"$dir/errors") != 1 ]] || ! grep -Eq "$pattern" "$dir/errors"
  then
    echo "$what error: status $status, expected 1; standard error:"
    cat "$dir/errors"
    failed=1
  fi
}
"$WINE" "$program" <"$dir" >/dev/null 2>"$dir/errors"
expect read $?
"$WINE" "$program" <"$dir/in" >/dev/full 2>"$dir/errors"
expect write $?
exit $failed
