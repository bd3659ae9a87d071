#!/usr/bin/env bash
# The window host started from a real terminal (tmux) on a virtual X
# server: a key in the window ends the run, an interrupt from outside does
# not, a termination does, and what is typed in the terminal goes nowhere;
# each way the terminal is given back exactly as it was found.
set -u
vordel=$1
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/tmux_session.sh"
trap 'tmux_stop; finish_session' EXIT
start_x
tmux_cmd new-session -d -s main -x 120 -y 40 "env -u TMUX DISPLAY=$DISPLAY bash --norc --noprofile"

# The program runs in the foreground from a script that writes the
# terminal's modes before and after it: after, before the interactive shell
# could put back the modes it saved, as it does when a job ends by a signal.
# It is ready once its window shows the prompt: start-up is over then.
run_in_terminal() {
    rm -f "$work/before" "$work/after" "$work/status" "$work/pid" "$work/done"
    cat >"$work/session" <<EOF
stty -a >$work/before
sh -c 'echo \$\$ >$work/pid; exec env VORDEL_DISPLAY=window $vordel'
echo \$? >$work/status
stty -a >$work/after
: >$work/done
EOF
    tmux_run "sh $work/session"
    tmux_wait_for "$work/pid" || return 1
    wait_window && wait_prompt "$work/prompt.xwd"
}

# The server takes a window away once it sees its client gone; the next
# case must not find this one.
window_gone() { ! xdotool search --onlyvisible --name '^vordel$' >/dev/null 2>&1; }
wait_window_gone() {
    for _ in $(seq 100); do
        window_gone && return 0
        sleep 0.1
    done
    return 1
}

finish_case() {
    local name=$1 expected=$2
    tmux_wait_for "$work/done" || { fail "$name: did not end"; return; }
    wait_window_gone || fail "$name: the window stayed after the end"
    [ "$(cat "$work/status")" = "$expected" ] || fail "$name: status $(cat "$work/status"), expected $expected"
    diff -q "$work/before" "$work/after" >/dev/null || fail "$name: stty -a differs"
}

if run_in_terminal; then
    # An interrupt that ended the run would leave status 130; the key after
    # it ends the run with 0.
    kill -INT "$(cat "$work/pid")"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers space
    finish_case "a key in the window" 0
else
    fail "no window showed the prompt: $(tmux_screen | grep -v '^$' | tail -5)"
fi

if run_in_terminal; then
    # Typed in the terminal while the keys come from the window: a command
    # line and Ctrl+C. Neither shows, signals or reaches the shell after
    # the run.
    tmux_cmd send-keys -t main -l "echo LEFT FOR THE SHELL"
    tmux_cmd send-keys -t main Enter C-c
    sleep 0.5
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers space
    finish_case "typed in the terminal" 0
    tmux_run "echo SHELL READS AGAIN"
    tmux_wait_for_text "SHELL READS AGAIN" || fail "typed in the terminal: the shell did not read again"
    if tmux_screen | grep -qF -e "LEFT FOR THE SHELL" -e "^C"; then
        fail "typed in the terminal: it showed or reached the shell: $(tmux_screen | grep -v '^$' | tail -5)"
    fi
else
    fail "no window showed the prompt for typing in the terminal: $(tmux_screen | grep -v '^$' | tail -5)"
fi

if run_in_terminal; then
    kill -TERM "$(cat "$work/pid")"
    finish_case "SIGTERM" 143
else
    fail "no window showed the prompt for SIGTERM: $(tmux_screen | grep -v '^$' | tail -5)"
fi

end_session && echo "window from a terminal: all checks passed"
