#!/usr/bin/env bash
# The Win32 window under Wine, on a virtual X server with a window manager
# (openbox, with no key bindings of its own: a Wine window gets keys only
# when one runs and has activated it), driven with real X key presses.
#   window.sh PROGRAM keys WINE_RUN
#                             the window shows the frame at every pixel
#                             centre, at its first size, resized and full
#                             screen; Alt+Backspace and PrtSc save that
#                             frame; the window's keys do not reach the
#                             program; a key ends it with status 0
#   window.sh PROGRAM close WINE_RUN
#                             the window manager's close ends it in order
#   window.sh PROGRAM close_reading WINE_RUN
#                             the same while its keys come from a pipe that
#                             stays silent: the window lives on as it waits
# Wine's desktop process serves the prefix's windows on the X server it was
# started with, or on none: the prefix's server is ended before the test,
# so that the desktop is started afresh on this test's X server, and after
# it, so that it does not outlive that server.
set -u
wine_run=$3
source "$(dirname "$0")/../../e2e/window_session.sh"

"$wine_run" wineserver -k 2>/dev/null
start_x
start_window_manager
trap 'kill "$window_manager_pid" 2>/dev/null; finish_session; "$wine_run" wineserver -k 2>/dev/null' EXIT
if [ "$2" = close_reading ]; then
    # The pipe is held open by the test, so that the read finds no end.
    mkfifo "$work/silent"
    exec 7<>"$work/silent"
    printf '#!/bin/sh\nexec %q <%q\n' "$1" "$work/silent" >"$work/reading"
    chmod +x "$work/reading"
    start_vordel "$work/reading"
else
    start_vordel "$1"
fi
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"

case $2 in
keys)
    press alt+BackSpace
    if wait_saved 1; then
        frame=$(find "$work" -maxdepth 1 -name 'vordel-*.png' | head -n 1)
        python3 "$check" compare "$work/shown.xwd" "$frame" || fail "the window at 960x720 shows another picture"
        xdotool windowsize "$window" 1000 700
        shows_frame "$frame" || fail "the window at 1000x700 shows another picture"
        windowed=$(window_size)
        press alt+Return
        if wait_size 1280x1024; then
            shows_frame "$frame" || fail "the full screen shows another picture"
        else
            fail "Alt+Enter did not fill the screen: the window is $(window_size)"
        fi
        press alt+Return
        wait_size "$windowed" || fail "a second Alt+Enter left the window at $(window_size), not $windowed"
    else
        fail "Alt+Backspace saved nothing"
    fi
    press Print
    wait_saved 2 || fail "PrtSc saved no second file"
    kill -0 "$vordel_pid" 2>/dev/null || fail "a window key reached the program"
    press space
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after a key press"
    for file in "$work"/vordel-*.png; do
        cmp -s "$file" "$work/snapshot.png" || fail "$(basename "$file") is not the last frame"
    done
    ;;
close | close_reading)
    python3 "$here/window_close_request.py" "$window" || fail "the close request was not sent"
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
    [ -s "$work/snapshot.png" ] || fail "the orderly end wrote no snapshot"
    ;;
esac

end_session && echo "windows window $2: all checks passed"
