#!/usr/bin/env bash
# wine_console_ctrl_c.sh regsplit|regline PROGRAM
# Runs the program under Wine in tmux, on Wine's own console, answers the first question of an
# addition and presses Ctrl-C at the second: the program must end at once, back to the shell,
# asking nothing more. Wine gives no Windows status for it, so none is expected. TMUX_PROGRAM and
# WINE name the programs.
set -uo pipefail

variant=$1 program=$2
keys=$'1\rИванов\r'
. "$(dirname "$0")/wine_common.sh"
dialogue_text second "$variant" kAskName || exit 1
# The screen shows no blank at the end of a line.
second=${second% }

. "$(dirname "$0")/wine_tmux.sh"

start_on_console "\"$WINE\" \"$program\"; echo ended; sleep 60"
"${tmux[@]}" send-keys -l "$keys"
await last_line_matches "$second" || { echo "expected the second question"; exit 1; }
"${tmux[@]}" send-keys C-c
await last_line_matches '*ended' || { echo "expected the program to end"; exit 1; }
