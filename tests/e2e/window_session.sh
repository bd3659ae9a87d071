# Sourced by the window tests: a virtual X server of their own, the program
# in a window on it, and the steps of driving it as a person would. The
# program reads keys from its window only when standard input is the
# console, so it runs in a pseudo terminal (util-linux script).
# shellcheck shell=bash

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/window_frame_check.py"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in Xvfb xdotool xwd script python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
vordel_pid=
finish_session() {
    [ -n "$vordel_pid" ] && kill "$vordel_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish_session EXIT

# SDL's and the X libraries' own allocations live to the end of the process;
# the sanitized build must not count them as the program's leaks.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/window_lsan.supp"

# The server picks a free display number itself and writes it out, so
# tests running side by side never meet.
start_x() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    # Xvfb is there (checked above): one that does not start is a failure.
    if ! [ -s "$work/display" ]; then
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# screen_with_text PROGRAM FILE.png: the screen the program ends with, from
# a run without a display on a pseudo-terminal (the caption and the prompt
# are then on the screen, not in a redirected output); the end of the input
# ends its wait for a key.
screen_with_text() {
    script -qec "env VORDEL_DISPLAY=none VORDEL_SNAPSHOT=$(printf '%q' "$2") $(printf '%q' "$1")" /dev/null \
        </dev/null >/dev/null
    [ -s "$2" ]
}

# start_window_manager: openbox on the server, with no key bindings of its
# own, as a desktop runs the program; it ends with the session.
start_window_manager() {
    command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
    printf '<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/></openbox_config>\n' >"$work/openbox.xml"
    openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
    window_manager_pid=$!
    trap 'kill "$window_manager_pid" 2>/dev/null; finish_session' EXIT
    sleep 0.5
}

# start_vordel PROGRAM: runs it in a window, in the work folder, with a
# snapshot of its last frame in $work/snapshot.png.
start_vordel() {
    local command
    command=$(printf '%q' "$1")
    (
        cd "$work" &&
            VORDEL_DISPLAY=window VORDEL_SNAPSHOT="$work/snapshot.png" \
                timeout 60 script -qec "$command" /dev/null >"$work/terminal.log" 2>&1
    ) &
    vordel_pid=$!
}

# The window's size as WxH, and wait_size WxH: waits until it has that size.
window_size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
wait_size() {
    for _ in $(seq 50); do
        [ "$(window_size)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# press KEY: a key to the program's window, which has the focus first.
press() {
    timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$1"
}

# Sets $window to the program's window once it is on the screen.
wait_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^vordel$' | head -n 1)
    [ -n "$window" ]
}

# wait_prompt DUMP: waits until the window shows the prompt (the frame is
# complete then) and leaves that screenshot in DUMP.
wait_prompt() {
    for _ in $(seq 100); do
        xwd -silent -id "$window" -out "$1" 2>/dev/null && python3 "$check" prompt "$1" && return 0
        sleep 0.1
    done
    return 1
}

# wait_exit: the program's exit status, or 124 when it does not end.
wait_exit() {
    local status
    for _ in $(seq 100); do
        if ! kill -0 "$vordel_pid" 2>/dev/null; then
            wait "$vordel_pid"
            status=$?
            vordel_pid=
            return "$status"
        fi
        sleep 0.1
    done
    return 124
}

# PrtSc saves the screen at 4:3 as vordel-TIME.png, and its raw frame
# beside it as vordel-TIME-320x200.png.
frame_suffix=-320x200.png

# saved_screens [FOLDER]: the 4:3 screens PrtSc saved in the folder (the
# work folder when not given), one a line.
saved_screens() { find "${1:-$work}" -maxdepth 1 -name 'vordel-*.png' ! -name "*$frame_suffix"; }

# saved_count: how many screens PrtSc saved in the work folder.
saved_count() { saved_screens | wc -l; }

# check_saved SCREEN.png FRAME.png: the saved pair is that frame, raw and at
# 4:3, and the frame is where its name says.
check_saved() {
    [ -f "${1%.png}$frame_suffix" ] || { fail "$(basename "$1") has no frame beside it"; return; }
    cmp -s "${1%.png}$frame_suffix" "$2" || fail "$(basename "${1%.png}$frame_suffix") is not the frame"
    python3 "$check" saved "$1" "$2" >"$work/saved.log" || fail "$(cat "$work/saved.log")"
}

# wait_saved N: waits until PrtSc has saved N files.
wait_saved() {
    for _ in $(seq 100); do
        [ "$(saved_count)" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# shows_frame FRAME.png: the window shows that frame at its present size,
# once it has redrawn after a change.
shows_frame() {
    for _ in $(seq 50); do
        xwd -silent -id "$window" -out "$work/now.xwd" &&
            python3 "$check" compare "$work/now.xwd" "$1" >"$work/compare.log" && return 0
        sleep 0.1
    done
    cat "$work/compare.log"
    return 1
}

end_session() {
    if [ "$failures" -ne 0 ]; then
        echo "--- terminal:"
        cat "$work/terminal.log"
    fi
    [ "$failures" -eq 0 ]
}
