#!/usr/bin/env bash
# wine_console_screen.sh regsplit|regline PROGRAM SCREEN
# Runs the program under Wine in tmux, on Wine's own console in a window of 80 by 24, types three
# additions and the listing choice, and expects the listing screen SCREEN (the one the program
# shows on a Linux terminal); then leaves the pause, chooses 0 and expects status 0. TMUX_PROGRAM
# and WINE name the programs.
set -uo pipefail

variant=$1 program=$2 screen=$3
case $variant in
  regsplit)
    keys=$'1 Иванов Иван Иванович 5 мая 1990\r1 Петрова Анна Сергеевна 28 октября 1985\r'
    keys+=$'1 Преображенская Александра Константиновна 30 Мая 2001\r3\r'
    leave=$'x\r0\r' ;;
  regline)
    keys=$'1\rИванов\rИван\rИванович\r5 мая 1990\r1\rПетрова\rАнна\rСергеевна\r'
    keys+=$'28 октября 1985 г.\r1\rСалтыков-Щедрин\rМария-Елизавета\rАлександровна-Кюри\r'
    keys+=$'28 сентября 1985 года\r3\r'
    leave=$'\r0\r' ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac

. "$(dirname "$0")/wine_tmux.sh"

start_on_console "\"$WINE\" \"$program\"; echo \"status=\$?\"; sleep 60"
menu=$(shown)
"${tmux[@]}" send-keys -l "$keys"
await screen_is "$(cat "$screen")" || { echo "expected the listing of $screen"; exit 1; }
"${tmux[@]}" send-keys -l "$leave"
await screen_is "$menu"$'\n0\nstatus=0' || { echo "expected the menu, the choice 0 and status 0"; exit 1; }
