#!/usr/bin/env bash
# The program as a desktop launcher starts it: standard input and output
# are nothing, keys come from the window (the desktop entry's option), and
# snapshots go to the user's pictures folder. Alt+Backspace saves the screen
# like PrtSc, says where, and never reaches the program; a key sent to the
# window ends the run with status 0.
set -u
source "$(dirname "$0")/window_session.sh"

start_x
home="$work/home"
mkdir -p "$home/.config" "$home/Bilder"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$home/.config/user-dirs.dirs"
(
    cd "$work" &&
        HOME=$home XDG_CONFIG_HOME= VORDEL_SNAPSHOT="$work/snapshot.png" \
            timeout 60 setsid "$1" --display=window --keys-from-window </dev/null >/dev/null 2>"$work/err"
) &
vordel_pid=$!
wait_window || { fail "no window appeared: $(cat "$work/err")"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"

xdotool windowfocus --sync "$window"
xdotool key alt+BackSpace
for _ in $(seq 100); do
    saved=$(find "$home/Bilder" -name 'vordel-*.png' | head -n 1)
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
    [ "$(find "$home/Bilder" -name 'vordel-*.png' | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(find "$home/Bilder" -name 'vordel-*.png' | wc -l)" -eq 2 ] || fail "the chord reached the program"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key sent to the window"
[ -n "$saved" ] && { cmp -s "$saved" "$work/snapshot.png" || fail "the saved picture is not the screen"; }

end_session && echo "window from the desktop: all checks passed"
