#!/usr/bin/env bash
# Alt+Enter under a real window manager (openbox, with no key bindings of
# its own): the window fills the screen with the picture still 4:3 and equal
# to the frame, and a second Alt+Enter gives the window its size back.
# Neither key reaches the program.
set -u
source "$(dirname "$0")/window_session.sh"

start_x
start_window_manager
start_vordel "$1"
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"
windowed=$(window_size)

press alt+Return
if wait_size 1280x1024; then
    press Print
    if wait_saved 1; then
        screen=$(saved_screens | head -n 1)
        frame=${screen%.png}$frame_suffix
        shows_frame "$frame" || fail "the full screen shows another picture"
    else
        fail "PrtSc saved nothing in full screen"
    fi
else
    fail "Alt+Enter did not fill the screen: the window is $(window_size)"
fi
press alt+Return
wait_size "$windowed" || fail "a second Alt+Enter left the window at $(window_size), not $windowed"
kill -0 "$vordel_pid" 2>/dev/null || fail "Alt+Enter reached the program"
press space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key press"

end_session && echo "window full screen: all checks passed"
