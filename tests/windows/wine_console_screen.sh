#!/usr/bin/env bash
# wine_console_screen.sh regsplit|regline PROGRAM
# Runs the program under Wine in tmux, on Wine's own console in a window of 80 by 24, types the
# keys of the kept listing (three additions and the listing choice), and expects the kept listing
# screen (the one the program shows on a Linux terminal); then leaves the pause, chooses 0 and
# expects status 0. TMUX_PROGRAM and WINE name the programs.
set -uo pipefail

variant=$1 program=$2
case $variant in
  regsplit) leave=$'x\r0\r' ;;
  regline) leave=$'\r0\r' ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac

. "$(dirname "$0")/wine_common.sh"
. "$(dirname "$0")/wine_tmux.sh"
screen=$(listing_screen "$variant")
file_text keys "$(listing_keys "$variant")" || exit 1
# tmux's keys send Enter as a carriage return.
keys=${keys//$'\n'/$'\r'}

start_on_console "\"$WINE\" \"$program\"; echo \"status=\$?\"; sleep 60"
menu=$(shown)
"${tmux[@]}" send-keys -l "$keys"
await screen_is "$(cat "$screen")" || { echo "expected the listing of $screen"; exit 1; }
"${tmux[@]}" send-keys -l "$leave"
await screen_is "$menu"$'\n0\nstatus=0' || { echo "expected the menu, the choice 0 and status 0"; exit 1; }
