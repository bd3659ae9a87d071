#!/usr/bin/env bash
# The program in a desktop window, driven with real X key presses: the
# picture on the screen is the frame the program drew, 4:3 and letterboxed
# at any window size; PrtSc saves it; the window's own keys do not reach
# the program; a key press ends it with status 0.
set -u
source "$(dirname "$0")/window_session.sh"

start_x
start_vordel "$1"
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"

# The snapshot is written only at the end; the screenshots are held until then.
xdotool windowsize "$window" 1000 700
sleep 0.5
xwd -silent -id "$window" -out "$work/letterboxed.xwd"

xdotool windowfocus --sync "$window"
xdotool key Print
sleep 0.3
xdotool key Print
xdotool key alt+Return
xdotool key alt+Return
sleep 0.5
kill -0 "$vordel_pid" 2>/dev/null || fail "PrtSc or Alt+Enter reached the program"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key press"
xdotool search --onlyvisible --name '^vordel$' >/dev/null && fail "the window stayed"

if [ -s "$work/snapshot.png" ]; then
    python3 "$check" compare "$work/shown.xwd" "$work/snapshot.png" || fail "the window at 960x720 shows another picture"
    python3 "$check" compare "$work/letterboxed.xwd" "$work/snapshot.png" \
        || fail "the window at 1000x700 shows another picture"
    saved=("$work"/vordel-*.png)
    [ "${#saved[@]}" -eq 2 ] || fail "two PrtSc presses saved ${#saved[@]} files: ${saved[*]}"
    for file in "${saved[@]}"; do
        cmp -s "$file" "$work/snapshot.png" || fail "$(basename "$file") is not the frame"
        [[ $(basename "$file") =~ ^vordel-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "PrtSc file named $file"
    done
else
    fail "no snapshot was written"
fi

end_session && echo "window picture: all checks passed"
