#!/usr/bin/env bash
# wine_stream_errors.sh NAME PROGRAM
# Runs the program under Wine with standard input a directory, then with standard output a full
# disk (/dev/full), and expects each time status 1 and one diagnostic line on standard error,
# "NAME: read error: REASON" or "NAME: write error: REASON", with the system's reason in English,
# under an English Windows (LC_MESSAGES=C); and under a Russian one (the environment's ru_RU)
# "NAME: ошибка чтения: REASON" or "NAME: ошибка записи: REASON", in the OEM code page 866, the
# reason in Russian too. WINE names the program.
set -uo pipefail

name=$1 program=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '1\nИванов\n' | iconv -f UTF-8 -t CP866 >"$dir/in"

failed=0
# expect WHAT STATUS PATTERN: the status 1 and one line on standard error, in CP866, that matches
# the pattern of UTF-8 text.
expect() {
  local what=$1 status=$2 pattern=$3
  if ((status != 1)) || [[ $(wc -l <"$dir/errors") != 1 ]] ||
    ! iconv -f CP866 -t UTF-8 "$dir/errors" | grep -Eq "$pattern"; then
    echo "$what: status $status, expected 1 and the line; standard error:"
    iconv -f CP866 -t UTF-8 "$dir/errors"
    failed=1
  fi
}
LC_MESSAGES=C "$WINE" "$program" <"$dir" >/dev/null 2>"$dir/errors"
expect "read error" $? "^$name: read error: [[:print:]]+\$"
LC_MESSAGES=C "$WINE" "$program" <"$dir/in" >/dev/full 2>"$dir/errors"
expect "write error" $? "^$name: write error: [[:print:]]+\$"
# A Russian letter in the reason, and no Latin one.
russian_reason='[^A-Za-z]*[А-Яа-яЁё][^A-Za-z]*$'
"$WINE" "$program" <"$dir" >/dev/null 2>"$dir/errors"
expect "read error in Russian" $? "^$name: ошибка чтения: $russian_reason"
"$WINE" "$program" <"$dir/in" >/dev/full 2>"$dir/errors"
expect "write error in Russian" $? "^$name: ошибка записи: $russian_reason"
exit $failed
