#!/usr/bin/env bash
# A host run from a real terminal (tmux), the headless one by default or
# the one named: keys come from the terminal, the run ends on one, and the
# terminal is given back exactly as found, also when the program is ended by
# a signal. An interrupt from outside does not end it.
set -u
vordel=$1
display=${2:-none}
work=$(mktemp -d)
source "$(dirname "$0")/tmux_session.sh"
tmux_start
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The prompt goes to the redirected output once start-up is over and the
# program waits for its key.
prompt_written() { grep -q "PRESS ANY KEY TO CONTINUE" "$work/out" 2>/dev/null; }
wait_for_prompt() {
    for _ in $(seq 1 200); do
        prompt_written && return 0
        sleep 0.05
    done
    return 1
}

# The program runs in the foreground from a script that writes the
# terminal's modes before and after it: after, before the interactive shell
# could put back the modes it saved, as it does when a job ends by a signal.
run_case() {
    local name=$1 action=$2 expected=$3
    rm -f "$work/before" "$work/after" "$work/status" "$work/pid" "$work/out" "$work/done"
    cat >"$work/session" <<EOF
stty -a >$work/before
sh -c 'echo \$\$ >$work/pid; exec env VORDEL_DISPLAY=$display $vordel >$work/out'
echo \$? >$work/status
stty -a >$work/after
: >$work/done
EOF
    tmux_run "sh $work/session"
    wait_for_prompt || { fail "$name: no prompt"; return; }
    case $action in
    key) tmux_cmd send-keys -t main x ;;
    interrupt-then-key)
        # An interrupt that ended the run would leave status 130; the key
        # after it ends the run with 0.
        kill -INT "$(cat "$work/pid")"
        tmux_cmd send-keys -t main C-c ;;
    term) kill -TERM "$(cat "$work/pid")" ;;
    hangup) kill -HUP "$(cat "$work/pid")" ;;
    esac
    tmux_wait_for "$work/done" || { fail "$name: did not end"; return; }
    [ "$(cat "$work/status")" = "$expected" ] || fail "$name: status $(cat "$work/status"), expected $expected"
    diff -q "$work/before" "$work/after" >/dev/null || fail "$name: stty -a differs: $(diff "$work/before" "$work/after")"
    echo "$name: status $(cat "$work/status")"
}

run_case "a key ends it" key 0
cmp -s "$work/out" <(printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n') \
    || fail "key: redirected output differs"
run_case "SIGINT is ignored, Ctrl+C is a key" interrupt-then-key 0
run_case "SIGTERM" term 143
run_case "SIGHUP" hangup 129

[ "$failures" -eq 0 ] && echo "$display host in a terminal: all checks passed"
[ "$failures" -eq 0 ]
