#!/bin/sh
# Runs every scripted session of a program under qemu-user as the processor model given, and
# compares exit status and every output byte with the expected ones.
# Usage: cpu_model_transcripts.sh QEMU MODEL PROGRAM TRANSCRIPT_DIR
set -u
qemu=$1 model=$2 program=$3 dir=$4
out=$(mktemp)
trap 'rm -f "$out"' EXIT
tab=$(printf '\t')
runs=0 failures=0
while IFS="$tab" read -r name status what; do
  [ -n "$name" ] || continue
  "$qemu" -cpu "$model" "$program" <"$dir/$name.in" >"$out"
  got=$?
  runs=$((runs + 1))
  if [ "$got" -ne "$status" ]; then
    echo "$name: status $got, not $status ($what)"
    failures=$((failures + 1))
  elif ! cmp -s "$out" "$dir/$name.out"; then
    echo "$name: output differs ($what)"
    failures=$((failures + 1))
  fi
done <"$dir/cases.tsv"
echo "$runs sessions as $model, $failures failed"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
