#!/usr/bin/env bash
# wine_console_ctrl_c.sh regsplit|regline PROGRAM
# Runs the program under Wine in tmux, on Wine's own console, answers the first question of an
# addition and presses Ctrl-C at the second: the program must end at once, back to the shell,
# asking nothing more. Wine gives no Windows status for it, so none is expected. TMUX_PROGRAM and
# WINE name the programs.
set -uo pipefail

variant=$1 program=$2
case $variant in
  regsplit) keys=$'1\rИванов\r' second='Введите имя:' ;;
  regline) keys=$'1\rИванов\r' second='Введите Имя:' ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac

dir=$(mktemp -d)
tmux=("$TMUX_PROGRAM" -u -f /dev/null -S "$dir/socket")
trap '"${tmux[@]}" kill-server 2>/dev/null; rm -rf "$dir"' EXIT

shown() {
  "${tmux[@]}" capture-pane -p | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'
}

# Waits up to 30 seconds for the screen's last line to match PATTERN; false, showing it, otherwise.
await() {
  for ((tries = 0; tries < 300; ++tries)); do
    [[ $(shown | tail -n 1) == $1 ]] && return 0
    sleep 0.1
  done
  echo "the screen shows:"
  shown
  return 1
}

"${tmux[@]}" new-session -d -x 80 -y 24 "\"$WINE\" \"$program\"; echo ended; sleep 60"
# Keys typed before Wine has its console up would meet the terminal's own line editing.
for ((tries = 0; tries < 300; ++tries)); do
  (($(shown | wc -l) == 6)) && break
  sleep 0.1
done
"${tmux[@]}" send-keys -l "$keys"
await "$second" || { echo "expected the second question"; exit 1; }
"${tmux[@]}" send-keys C-c
await '*ended' || { echo "expected the program to end"; exit 1; }
