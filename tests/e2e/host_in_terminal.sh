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

run_case() {
    local name=$1 action=$2
    rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
    tmux_run "stty -a > $work/before; VORDEL_DISPLAY=$display $vordel > $work/out & echo \$! > $work/pid; fg; echo \$? > $work/status; stty -a > $work/after"
    tmux_wait_for "$work/pid" || { fail "$name: did not start"; return; }
    sleep 0.3
    case $action in
    key) tmux_cmd send-keys -t main x ;;
    interrupt-then-key)
        kill -INT "$(cat "$work/pid")"
        sleep 0.3
        [ -e "$work/status" ] && fail "$name: ended by SIGINT"
        tmux_cmd send-keys -t main C-c ;;
    term) kill -TERM "$(cat "$work/pid")" ;;
    hangup) kill -HUP "$(cat "$work/pid")" ;;
    esac
    tmux_wait_for "$work/after" || { fail "$name: did not end"; return; }
    sleep 0.1
    diff -q "$work/before" "$work/after" >/dev/null || fail "$name: stty -a differs: $(diff "$work/before" "$work/after")"
    echo "$name: status $(cat "$work/status")"
}

run_case "a key ends it" key
[ "$(cat "$work/status")" = 0 ] || fail "key: status $(cat "$work/status")"
cmp -s "$work/out" <(printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n') \
    || fail "key: redirected output differs"
run_case "SIGINT is ignored, Ctrl+C is a key" interrupt-then-key
[ "$(cat "$work/status")" = 0 ] || fail "interrupt: status $(cat "$work/status")"
run_case "SIGTERM" term
[ "$(cat "$work/status")" = 143 ] || fail "term: status $(cat "$work/status")"
run_case "SIGHUP" hangup
[ "$(cat "$work/status")" = 129 ] || fail "hangup: status $(cat "$work/status")"

[ "$failures" -eq 0 ] && echo "$display host in a terminal: all checks passed"
[ "$failures" -eq 0 ]
