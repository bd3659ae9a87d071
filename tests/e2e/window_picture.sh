#!/usr/bin/env bash
# The program in a desktop window, driven with real X key presses: the
# picture on the screen is the frame the program drew, 4:3 and letterboxed
# at any window size; PrtSc saves the screen at 4:3 and that frame beside
# it, and says where in the title for a few seconds; the window's own keys
# do not reach the program; a key press ends it with status 0.
set -u
source "$(dirname "$0")/window_session.sh"

start_x
start_vordel "$1"
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"

xdotool windowfocus --sync "$window"
xdotool key Print
if wait_saved 1; then
    screen=$(saved_screens | head -n 1)
    frame=${screen%.png}$frame_suffix
    python3 "$check" compare "$work/shown.xwd" "$frame" || fail "the window at 960x720 shows another picture"
    title=$(xdotool getwindowname "$window")
    [ "$title" = "vordel: the screen is saved as $(basename "$screen")" ] || fail "the title said: $title"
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
# The title's message goes after a few seconds.
for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$window")" = vordel ] && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$window")" = vordel ] || fail "the title still says: $(xdotool getwindowname "$window")"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key press"
xdotool search --onlyvisible --name '^vordel' >/dev/null && fail "the window stayed"

# The saved screens are the frame the program ends with, under fresh names.
for file in $(saved_screens); do
    check_saved "$file" "$work/snapshot.png"
    [[ $(basename "$file") =~ ^vordel-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "PrtSc file named $file"
done
[ "$(find "$work" -maxdepth 1 -name 'vordel-*.png' | wc -l)" -eq 8 ] || fail "not two files a PrtSc: $(ls "$work")"

end_session && echo "window picture: all checks passed"
