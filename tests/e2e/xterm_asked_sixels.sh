#!/usr/bin/env bash
# The terminal host in a real xterm on a virtual X server, with a TERM that
# promises no sixels: the picture is drawn in sixels only when the terminal
# says it has them when asked (as a VT340 does), in symbols otherwise.
set -u
vordel=$1
source "$(dirname "$0")/window_session.sh"
if ! command -v xterm >/dev/null; then
    echo "SKIP: xterm is not installed"
    exit 77
fi
xterm_pid=
trap '[ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null; finish_session' EXIT
start_x

sixels_begin=$'\eP'
prompt='PRESS ANY KEY'

# run_xterm NAME AWAITED XTERM_OPTIONS...: the program in an xterm, all it
# writes logged; done once the log shows AWAITED (or after 10 s).
run_xterm() {
    local name=$1 awaited=$2
    shift 2
    rm -f "$work/$name.log"
    xterm "$@" -geometry 100x40 -l -lf "$work/$name.log" \
        -e env TERM=xterm-256color VORDEL_DISPLAY=terminal "$vordel" 2>>"$work/xterm.log" &
    xterm_pid=$!
    for _ in $(seq 200); do
        grep -aq -e "$awaited" "$work/$name.log" 2>/dev/null && break
        sleep 0.05
    done
    kill "$xterm_pid" 2>/dev/null
    wait "$xterm_pid" 2>/dev/null
    xterm_pid=
}

run_xterm vt340 "$sixels_begin" -ti vt340
grep -aq "$sixels_begin" "$work/vt340.log" || fail "a VT340 that says it has sixels got none"

run_xterm vt420 "$prompt" -ti vt420
grep -aq "$sixels_begin" "$work/vt420.log" && fail "a VT420 without sixels got them"
grep -aq "$prompt" "$work/vt420.log" || fail "a VT420 without sixels showed no prompt in symbols"

if [ "$failures" -ne 0 ]; then
    cat "$work/xterm.log"
fi
[ "$failures" -eq 0 ]
