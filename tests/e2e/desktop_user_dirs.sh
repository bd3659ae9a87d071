#!/usr/bin/env bash
# Started as the desktop entry starts it, the program reads the user-dirs
# file for its pictures folder only when that is a small regular file: a
# FIFO, a link to /dev/zero or a huge file in its place neither hangs the
# start nor grows the program, and its snapshots go to ~/Pictures.
#   desktop_user_dirs.sh VORDEL
set -u
vordel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "$0")/window_session.sh"

# The most the program may hold, far past what it needs and far short of
# what reading /dev/zero whole takes within the time allowed.
most_kb=$((400 * 1024))

make_fifo() { mkfifo "$1"; }
make_zero() { ln -s /dev/zero "$1"; }
make_huge() { printf 'XDG_PICTURES_DIR="$HOME/Elsewhere"\n' >"$1" && truncate -s 3G "$1"; }

# peak_kb COMMAND...: runs it and says its status and its largest resident size.
peak_kb() {
    python3 -c '
import resource, subprocess, sys
status = subprocess.run(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL).returncode
print(status, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}

start_x
kinds=(fifo zero huge)
for kind in "${kinds[@]}"; do
    home="$work/home-$kind"
    mkdir -p "$home/.config" "$home/Pictures" "$home/Elsewhere"
    "make_$kind" "$home/.config/user-dirs.dirs"

    # Without a window: the start alone.
    read -r status peak < <(peak_kb env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME= \
        timeout 10 "$vordel" --keys-from-window --display=none)
    [ "$status" -eq 0 ] || fail "$kind: status $status (124: it hung)"
    [ "$peak" -lt "$most_kb" ] || fail "$kind: the program grew to $peak kB"

    # In a window: PrtSc saves to ~/Pictures.
    (
        cd "$work" && HOME=$home XDG_CONFIG_HOME="$home/.config" VORDEL_SNAPSHOT= \
            timeout 60 setsid "$vordel" --display=window --keys-from-window </dev/null >/dev/null 2>"$work/err"
    ) &
    vordel_pid=$!
    if wait_window && wait_prompt "$work/shown.xwd"; then
        xdotool windowfocus --sync "$window" key Print
        for _ in $(seq 100); do
            [ -n "$(find "$home/Pictures" -name 'vordel-*.png')" ] && break
            sleep 0.1
        done
        [ -n "$(find "$home/Pictures" -name 'vordel-*.png')" ] ||
            fail "$kind: PrtSc saved nothing in ~/Pictures: $(cat "$work/err")"
        xdotool key space
    else
        fail "$kind: no window with its prompt: $(cat "$work/err")"
    fi
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "$kind: the window's run ended with status $status"
    [ -z "$(find "$home/Elsewhere" "$work" -maxdepth 1 -name 'vordel-*.png')" ] || fail "$kind: a snapshot went elsewhere"
done

end_session && echo "desktop user-dirs: all ${#kinds[@]} kinds of file passed"
