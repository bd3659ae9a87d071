# Helpers for end-to-end tests inside a private tmux server. Sourced.
# tmux_start NAME starts a detached server and session; tmux_run CMD types a
# command into the pane; tmux_wait_for FILE waits until FILE exists.
command -v tmux >/dev/null || { echo "no tmux: skipped"; exit 77; }

tmux_socket="vordel-test-$$-$RANDOM"
tmux_cmd() { tmux -L "$tmux_socket" -f /dev/null "$@"; }
tmux_stop() { tmux_cmd kill-server 2>/dev/null || true; }

tmux_start() {
    trap 'tmux_stop; rm -rf "$work"' EXIT
    tmux_cmd new-session -d -s main -x 120 -y 40 "env -u TMUX bash --norc --noprofile"
    tmux_cmd set-option -g status off >/dev/null
}

tmux_run() { tmux_cmd send-keys -t main -l "$1"; tmux_cmd send-keys -t main Enter; }

tmux_wait_for() {
    local file=$1 tries=${2:-200}
    while [ ! -e "$file" ] && [ "$tries" -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    [ -e "$file" ]
}

tmux_screen() { tmux_cmd capture-pane -p -t main; }

tmux_wait_for_text() {
    local text=$1 tries=${2:-200}
    while ! tmux_screen | grep -qF -- "$text" && [ "$tries" -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    tmux_screen | grep -qF -- "$text"
}
