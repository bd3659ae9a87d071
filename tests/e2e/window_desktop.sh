#!/usr/bin/env bash
# The program as a desktop launcher starts it, under a window manager: the
# desktop entry's command, standard input nothing and standard output a
# journal. The window is the console then: it shows the caption and the
# prompt, and the journal gets none of them. Snapshots go to the user's
# pictures folder. Alt+Backspace saves the screen like PrtSc, says where,
# and never reaches the program; a key sent to the window ends the run with
# status 0.
set -u
source "$(dirname "$0")/window_session.sh"
entry="$here/../../packaging/vordel.desktop"

# The entry's command, with the program under test in place of the
# installed one.
read -ra options <<<"$(sed -n 's/^Exec=vordel //p' "$entry" | head -n 1)"
[ "${#options[@]}" -gt 0 ] || { echo "FAIL: no command in $entry"; exit 1; }

screen_with_text "$1" "$work/reference.png" || { fail "no snapshot from a run without a display"; exit 1; }
start_x
start_window_manager
home="$work/home"
mkdir -p "$home/.config" "$home/Bilder"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$home/.config/user-dirs.dirs"
(
    cd "$work" &&
        HOME=$home XDG_CONFIG_HOME= VORDEL_SNAPSHOT="$work/snapshot.png" \
            timeout 60 setsid "$1" "${options[@]}" </dev/null >"$work/journal" 2>"$work/err"
) &
vordel_pid=$!
wait_window || { fail "no window appeared: $(cat "$work/err")"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"
python3 "$check" compare "$work/shown.xwd" "$work/reference.png" ||
    fail "the window does not show the picture with its caption and prompt"

timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key alt+BackSpace
for _ in $(seq 100); do
    saved=$(saved_screens "$home/Bilder" | head -n 1)
    [ -n "$saved" ] && grep -qF "vordel: the screen is saved as $saved" "$work/err" && break
    sleep 0.1
done
[ -n "$saved" ] || fail "Alt+Backspace saved nothing in the pictures folder"
grep -qF "vordel: the screen is saved as $saved" "$work/err" || fail "where it went was not said: $(cat "$work/err")"
[ -z "$(find "$work" -maxdepth 1 -name 'vordel-*.png')" ] || fail "a snapshot went to the working folder"
# Had the chord reached the program, it would have ended the wait; PrtSc
# after it is handled in order and proves the program still polls.
xdotool key Print
for _ in $(seq 100); do
    [ "$(saved_screens "$home/Bilder" | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(saved_screens "$home/Bilder" | wc -l)" -eq 2 ] || fail "the chord reached the program"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key sent to the window"
[ -n "$saved" ] && check_saved "$saved" "$work/snapshot.png"
python3 "$here/png_same_pixels.py" "$work/reference.png" "$work/snapshot.png" ||
    fail "the end's snapshot is not the screen with its caption and prompt"
[ -s "$work/journal" ] && fail "the screen's text went to standard output: $(od -c "$work/journal" | head -3)"

end_session && echo "window from the desktop: all checks passed"
