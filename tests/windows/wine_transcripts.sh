#!/usr/bin/env bash
# wine_transcripts.sh CODE_PAGE PROGRAM TRANSCRIPTS_DIR NAME=STATUS...
# Runs the scripted sessions named, with their exit statuses, of a transcript directory on a
# Windows program under Wine through pipes, with the input and the expected output recoded to
# the code page, and compares the exit status and every output byte. CODE_PAGE is "oem" for a run
# with no console (the OEM code page: 866 in a Russian locale) or the number of a console code page,
# set up by console_host. A session whose input has characters the code page lacks (a UTF-8 byte
# order mark in any but 65001) is left out; status 77 when every one named is. WINE and
# CONSOLE_HOST name the programs.
set -uo pipefail

code_page=$1 program=$2 dir=$3
shift 3
. "$(dirname "$0")/wine_common.sh"
. "$(dirname "$0")/transcript_check.sh"
charset=$(charset_of "$code_page")
run=("$WINE" "$program")
[[ $code_page == oem ]] || run=("$WINE" "$CONSOLE_HOST" "$code_page" "$(windows "$program")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 ran=0
for case in "$@"; do
  name=${case%=*} status=${case##*=}
  if ! iconv -f UTF-8 -t "$charset" "$dir/$name.in" >"$work/in" 2>/dev/null; then
    echo "$name: left out, its input has characters $charset lacks"
    continue
  fi
  ran=$((ran + 1))
  expect_output "$name" "$charset" || exit 1
  "${run[@]}" <"$work/in" >"$work/out" 2>"$work/errors"
  check_session "$name" "$charset" "$status" $? || failed=1
done
((ran != 0 || failed != 0)) || exit 77
exit $failed
