#!/usr/bin/env bash
# regenerate.sh PROGRAM=DIR... [-- LAUNCHER...]
# Writes the NAME.out of every case in each DIR/cases.tsv anew: the standard output of PROGRAM,
# started through LAUNCHER when one is given (the emulator of a cross build), with NAME.in as
# standard input, both pipes, in a UTF-8 locale. Says which cases end with another exit status
# than cases.tsv gives, and fails when any does; what changed is for review with git diff.
set -uo pipefail

pairs=()
while (($# != 0)) && [[ $1 != -- ]]; do
  pairs+=("$1")
  shift
done
(($# == 0)) || shift
# The C locale would do as well: the programs take its codeset as UTF-8.
export LC_ALL=C.UTF-8
failed=0
for pair in "${pairs[@]}"; do
  program=${pair%%=*} dir=${pair#*=} written=0
  while IFS=$'\t' read -r name status _; do
    "$@" "$program" <"$dir/$name.in" >"$dir/$name.out"
    got=$?
    written=$((written + 1))
    if [[ $got != "$status" ]]; then
      echo "$name: exit status $got, cases.tsv gives $status"
      failed=1
    fi
  done <"$dir/cases.tsv"
  echo "${program##*/}: $written transcripts written in $dir"
done
exit $failed
