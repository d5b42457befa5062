#!/bin/sh
# Runs the scripted sessions named, with their exit statuses, of a program under qemu-user as the
# processor model given, and compares exit status and every output byte with the expected ones.
# Usage: cpu_model_transcripts.sh QEMU MODEL PROGRAM TRANSCRIPT_DIR NAME=STATUS...
set -u
qemu=$1 model=$2 program=$3 dir=$4
shift 4
out=$(mktemp)
trap 'rm -f "$out"' EXIT
runs=0 failures=0
for case in "$@"; do
  name=${case%=*} status=${case##*=}
  "$qemu" -cpu "$model" "$program" <"$dir/$name.in" >"$out"
  got=$?
  runs=$((runs + 1))
  if [ "$got" -ne "$status" ]; then
    echo "$name: status $got, not $status"
    failures=$((failures + 1))
  elif ! cmp -s "$out" "$dir/$name.out"; then
    echo "$name: output differs"
    failures=$((failures + 1))
  fi
done
echo "$runs sessions as $model, $failures failed"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
