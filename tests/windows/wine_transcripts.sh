#!/usr/bin/env bash
# wine_transcripts.sh CODE_PAGE PROGRAM TRANSCRIPTS_DIR [CASE...]
# Runs scripted sessions of a transcript directory (the cases named, or every case of cases.tsv)
# on a Windows program under Wine through pipes, with the input and the expected output recoded to
# the code page, and compares the exit status and every output byte. CODE_PAGE is "oem" for a run
# with no console (the OEM code page: 866 in a Russian locale) or the number of a console code page,
# set up by console_host. WINE and CONSOLE_HOST name the programs.
set -uo pipefail

code_page=$1 program=$2 dir=$3
shift 3
case $code_page in
  oem | 866) charset=CP866 ;;
  65001) charset=UTF-8 ;;
  *) charset=CP$code_page ;;
esac
run=("$WINE" "$program")
[[ $code_page == oem ]] || run=("$WINE" "$CONSOLE_HOST" "$code_page" "Z:${program//\//\\}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if (($# == 0)); then
  mapfile -t cases < <(cut -f1 "$dir/cases.tsv")
else
  cases=("$@")
fi
failed=0
for name in "${cases[@]}"; do
  status=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$dir/cases.tsv")
  iconv -f UTF-8 -t "$charset" "$dir/$name.in" >"$work/in" || exit 1
  # A character the code page lacks is written as '?'.
  perl -CI -MEncode -e 'local $/; print encode($ARGV[0], <STDIN>, sub { "?" })' "$charset" \
    <"$dir/$name.out" >"$work/expected" || exit 1
  "${run[@]}" <"$work/in" >"$work/out" 2>"$work/errors"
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
done
exit $failed
