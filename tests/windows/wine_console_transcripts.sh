#!/usr/bin/env bash
# wine_console_transcripts.sh CODE_PAGE PROGRAM TRANSCRIPTS_DIR
# Types every scripted session that can be typed (printable characters and line breaks only,
# ending with one) into a windowless Wine console of the code page, with Ctrl-Z and Enter after
# it, and the program's standard output redirected to a file: the answers come from the console in
# UTF-16, the output goes out in the code page. Compares the exit status and every output byte
# with the transcript's, recoded to the code page. WINE, CONSOLE_HOST and CONSOLE_TYPIST name the
# programs.
set -uo pipefail

code_page=$1 program=$2 dir=$3
case $code_page in
  866) charset=CP866 ;;
  65001) charset=UTF-8 ;;
  *) charset=CP$code_page ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windows() { printf 'Z:%s' "${1//\//\\}"; }
failed=0 typed=0
while IFS=$'\t' read -r name status _; do
  # A lone carriage return, a tab or a missing last line break cannot be typed as the file has it.
  LC_ALL=C grep -q '[^[:print:]]' <(tr -d '\n' <"$dir/$name.in" | LC_ALL=C tr -d '\200-\377') &&
    continue
  [[ $(tail -c 1 "$dir/$name.in") == '' ]] || continue
  typed=$((typed + 1))
  { cat "$dir/$name.in"; printf '\x1a\n'; } >"$work/keys"
  perl -CI -MEncode -e 'local $/; print encode($ARGV[0], <STDIN>, sub { "?" })' "$charset" \
    <"$dir/$name.out" >"$work/expected" || exit 1
  "$WINE" "$CONSOLE_HOST" "$code_page" "$(windows "$CONSOLE_TYPIST") $(windows "$work/keys") \
$(windows "$program") $(windows "$work/out")" </dev/null >"$work/screen" 2>"$work/errors"
  got=$?
  if [[ $got != "$status" ]]; then
    echo "$name: exit status $got, expected $status; standard error:"
    cat "$work/errors"
    failed=1
  fi
  if ! cmp -s "$work/out" "$work/expected"; then
    echo "$name: output differs from $name.out in $charset:"
    diff <(iconv -f "$charset" -t UTF-8 "$work/out") "$dir/$name.out" | head -n 20
    failed=1
  fi
done <"$dir/cases.tsv"
echo "$typed sessions typed"
((typed >= 20)) || { echo "too few sessions could be typed"; failed=1; }
exit $failed
