#!/usr/bin/env bash
# Closing the program's window, as the window manager's close button asks,
# ends the program in order with status 0, like the end of its input.
set -u
source "$(dirname "$0")/window_session.sh"

start_x
start_vordel "$1"
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"
python3 "$here/window_close_request.py" "$window" || fail "the close request was not sent"
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
[ -s "$work/snapshot.png" ] || fail "the orderly end wrote no snapshot"

end_session && echo "window close: all checks passed"
