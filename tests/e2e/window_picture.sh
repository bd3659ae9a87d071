#!/usr/bin/env bash
# The program in a desktop window, driven with real X key presses: the
# picture on the screen is the frame the program drew, 4:3 and letterboxed
# at any window size; PrtSc saves that frame; the window's own keys do not
# reach the program; a key press ends it with status 0.
set -u
source "$(dirname "$0")/window_session.sh"

start_x
start_vordel "$1"
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"

xdotool windowfocus --sync "$window"
xdotool key Print
if wait_saved 1; then
    frame=$(find "$work" -maxdepth 1 -name 'vordel-*.png' | head -n 1)
    python3 "$check" compare "$work/shown.xwd" "$frame" || fail "the window at 960x720 shows another picture"
    xdotool windowsize "$window" 1000 700
    shows_frame "$frame" || fail "the window at 1000x700 shows another picture"
else
    fail "PrtSc saved nothing"
fi
xdotool key Print
wait_saved 2 || fail "a second PrtSc saved no second file"
# The window's keys are handled in order, and a key that reached the program
# would end it at the poll that handled it: a PrtSc saved after Alt+Enter,
# and one more saved after that, show it still polls for keys.
xdotool key alt+Return
xdotool key alt+Return
xdotool key Print
wait_saved 3 && xdotool key Print && wait_saved 4 || fail "PrtSc or Alt+Enter reached the program"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key press"
xdotool search --onlyvisible --name '^vordel$' >/dev/null && fail "the window stayed"

# The saved frames are the frame the program ends with, under fresh names.
for file in "$work"/vordel-*.png; do
    cmp -s "$file" "$work/snapshot.png" || fail "$(basename "$file") is not the last frame"
    [[ $(basename "$file") =~ ^vordel-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "PrtSc file named $file"
done

end_session && echo "window picture: all checks passed"
