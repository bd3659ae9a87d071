#!/usr/bin/env bash
# PrtSc in a desktop window against the files it meets: it never touches
# an existing file but takes the next name for the screen and its frame, and
# on a full disk it says so at once, while the program runs, and leaves no
# file, empty or partial; the end of the run's snapshot on that disk keeps
# the old file and makes the exit status 1.
#   window_snapshot_files.sh VORDEL
set -u
source "$(dirname "$0")/window_session.sh"
vordel=$1

# start_limited LIMIT_KB: the program in a window as start_vordel has it,
# with files no larger than LIMIT_KB (a full disk: writing past it fails
# with EFBIG once SIGXFSZ is ignored).
start_limited() {
    local command
    command=$(printf 'trap "" XFSZ; ulimit -f %q; exec %q' "$1" "$vordel")
    (
        cd "$work" &&
            VORDEL_DISPLAY=window VORDEL_SNAPSHOT="$work/snapshot.png" \
                timeout 60 script -qec "bash -c $(printf '%q' "$command")" /dev/null >"$work/terminal.log" 2>&1
    ) &
    vordel_pid=$!
}
new_file_count() { find "$work" -maxdepth 1 \( -name 'vordel-*.png' -o -name '.vordel-*' -o -name '.snapshot.png.*' \) -newer "$work/mark" | wc -l; }
said() { grep -q "$1" "$work/terminal.log"; }
wait_said() {
    for _ in $(seq 100); do
        said "$1" && return 0
        sleep 0.1
    done
    return 1
}

start_x

# Every name of the next minute is taken already: PrtSc takes the second
# name of its second and changes none of them. The clock is read once, so
# that no second is left out when the loop runs past the turn of one.
now=$(date +%s)
for second in $(seq 0 60); do
    printf 'keep\n' >"$work/vordel-$(date -d "@$((now + second))" +%Y%m%d-%H%M%S).png"
done
start_vordel "$vordel"
wait_window || { fail "no window appeared"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"
xdotool windowfocus --sync "$window"
xdotool key Print
for _ in $(seq 100); do
    saved=$(saved_screens | grep -- '-2\.png$')
    [ -n "$saved" ] && break
    sleep 0.1
done
[ -n "$saved" ] || fail "PrtSc saved nothing beside the taken names"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after a key press"
for file in "$work"/vordel-*.png; do
    [ "$file" = "$saved" ] || [ "$file" = "${saved%.png}$frame_suffix" ] && continue
    [ "$(cat "$file")" = keep ] || fail "$(basename "$file") was changed"
done
[ -n "$saved" ] && check_saved "$saved" "$work/snapshot.png"
[ -z "$(find "$work" -maxdepth 1 -name '.*.png.*')" ] || fail "a new file was left: $(ls -A "$work")"
rm -f "$work"/vordel-*.png

# A full disk: PrtSc says so at once, the window goes on, and no file is
# left; the end keeps the old snapshot and ends with status 1.
printf 'the old snapshot\n' >"$work/snapshot.png"
cp "$work/snapshot.png" "$work/old-snapshot"
touch "$work/mark"
start_limited 4
wait_window || { fail "no window appeared on the full disk"; end_session; exit; }
wait_prompt "$work/shown.xwd" || fail "the prompt never appeared on the full disk"
xdotool windowfocus --sync "$window"
xdotool key Print
wait_said "vordel: snapshot vordel-[0-9-]*\.png not written: File too large" ||
    fail "PrtSc on a full disk said nothing while the program ran"
kill -0 "$vordel_pid" 2>/dev/null || fail "the program ended with PrtSc"
[ "$(new_file_count)" -eq 0 ] || fail "PrtSc on a full disk left files: $(ls -A "$work")"
xdotool key space
wait_exit
status=$?
[ "$status" -eq 1 ] || fail "exit status $status on a full disk, not 1"
cmp -s "$work/snapshot.png" "$work/old-snapshot" || fail "the old snapshot was changed"
said "vordel: snapshot $work/snapshot.png not written: File too large" || fail "the end's snapshot failure was not said"
[ "$(grep -c "not written" "$work/terminal.log")" -eq 2 ] || fail "not one line per snapshot: $(cat "$work/terminal.log")"
[ "$(new_file_count)" -eq 0 ] || fail "files were left: $(ls -A "$work")"

end_session && echo "window snapshot files: all checks passed"
