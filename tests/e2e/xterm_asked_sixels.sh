#!/usr/bin/env bash
# The terminal host in a real xterm on a virtual X server, with a TERM that
# promises no sixels: the picture is drawn in sixels only when the terminal
# says it has them when asked (as a VT340 does), in symbols otherwise.
set -u
vordel=$1
source "$(dirname "$0")/window_session.sh"
source "$here/xterm_session.sh"
start_x

prompt='PRESS ANY KEY'

# run_xterm ID AWAITED: the program in an xterm playing the terminal ID;
# done once the log shows AWAITED (or after 10 s).
run_xterm() {
    start_xterm "$1" 100x40
    wait_logged "$1" "$2"
    stop_xterm
}

run_xterm vt340 "$sixels_begin"
logged vt340 "$sixels_begin" || fail "a VT340 that says it has sixels got none"

run_xterm vt420 "$prompt"
logged vt420 "$sixels_begin" && fail "a VT420 without sixels got them"
logged vt420 "$prompt" || fail "a VT420 without sixels showed no prompt in symbols"

if [ "$failures" -ne 0 ]; then
    show_xterm_log
fi
[ "$failures" -eq 0 ]
