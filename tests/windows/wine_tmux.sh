# Sourced by the scripts that run a program on Wine's own console inside tmux, in a window of 80
# by 24 on a server of their own: starting it, reading the screen back and waiting for it.
# TMUX_PROGRAM names tmux.

tmux_dir=$(mktemp -d)
tmux=("$TMUX_PROGRAM" -u -f /dev/null -S "$tmux_dir/socket")
trap '"${tmux[@]}" kill-server 2>/dev/null; rm -rf "$tmux_dir"' EXIT

# The screen as capture-pane prints it, without the empty lines under the last line written.
shown() {
  "${tmux[@]}" capture-pane -p | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'
}

screen_is() { [[ $(shown) == "$1" ]]; }
last_line_matches() { [[ $(shown | tail -n 1) == $1 ]]; }

# Waits up to 30 seconds for CHECK ARGS... (screen_is TEXT, last_line_matches PATTERN) to hold;
# false, showing the screen, otherwise.
await() {
  for ((tries = 0; tries < 300; ++tries)); do
    "$@" && return 0
    sleep 0.1
  done
  echo "the screen shows:"
  shown
  return 1
}

# Starts the shell command COMMAND in the window, the server taking this environment, Wine's
# included, and waits for the program's menu: keys typed before Wine has its console up would
# meet the terminal's own line editing.
start_on_console() {
  "${tmux[@]}" new-session -d -x 80 -y 24 "$1"
  for ((tries = 0; tries < 300; ++tries)); do
    (($(shown | wc -l) == 6)) && break
    sleep 0.1
  done
}
