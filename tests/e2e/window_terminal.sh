#!/usr/bin/env bash
# The window host started from a real terminal (tmux) on a virtual X
# server: a key in the window ends the run, an interrupt from outside does
# not, a termination does; each way the terminal is given back exactly as
# it was found.
set -u
vordel=$1
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/tmux_session.sh"
trap 'tmux_stop; finish_session' EXIT
start_x
tmux_cmd new-session -d -s main -x 120 -y 40 "env -u TMUX DISPLAY=$DISPLAY bash --norc --noprofile"

run_in_terminal() {
    rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
    tmux_run "stty -a > $work/before; VORDEL_DISPLAY=window $vordel & echo \$! > $work/pid; fg; echo \$? > $work/status; stty -a > $work/after"
    tmux_wait_for "$work/pid" || return 1
    wait_window
}

finish_case() {
    local name=$1 expected=$2
    tmux_wait_for "$work/after" || { fail "$name: did not end"; return; }
    sleep 0.1
    [ "$(cat "$work/status")" = "$expected" ] || fail "$name: status $(cat "$work/status"), expected $expected"
    diff -q "$work/before" "$work/after" >/dev/null || fail "$name: stty -a differs"
}

if run_in_terminal; then
    kill -INT "$(cat "$work/pid")"
    sleep 0.3
    [ -e "$work/status" ] && fail "SIGINT ended the program"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers space
    finish_case "a key in the window" 0
else
    fail "no window appeared"
fi

if run_in_terminal; then
    kill -TERM "$(cat "$work/pid")"
    finish_case "SIGTERM" 143
else
    fail "no window appeared for SIGTERM"
fi

end_session && echo "window from a terminal: all checks passed"
