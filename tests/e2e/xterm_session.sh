# Sourced by the xterm tests after window_session.sh: the terminal host in a
# real xterm on the virtual X server, with a TERM that promises no sixels,
# so that the picture is drawn in sixels only when the terminal says it has
# them when asked; all the program writes is logged.
# shellcheck shell=bash

if ! command -v xterm >/dev/null; then
    echo "SKIP: xterm is not installed"
    exit 77
fi
xterm_pid=
trap '[ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null; finish_session' EXIT

# A background of a colour no picture has, so that a picture's edges show
# in a screenshot whatever its own colours.
xterm_background='#3c5a78'
xterm_border_px=2
sixels_begin=$'\eP'
# Where a sixel image ends, and the frame it is drawn in.
sixels_end=$'\e\\\e[?2026l'

# start_xterm ID GEOMETRY [NAME=VALUE...]: the program in an xterm playing
# the terminal ID, of GEOMETRY cells, titled vordel-ID, with these entries
# added to its environment; all it writes logged in $work/ID.log.
start_xterm() {
    local id=$1 geometry=$2
    shift 2
    rm -f "$work/$id.log"
    xterm -ti "$id" -geometry "$geometry" -b "$xterm_border_px" -bg "$xterm_background" -title "vordel-$id" \
        -l -lf "$work/$id.log" -e env TERM=xterm-256color VORDEL_DISPLAY=terminal "$@" "$vordel" \
        2>>"$work/xterm.log" &
    xterm_pid=$!
}

# logged ID TEXT: the program wrote TEXT in the xterm ID.
logged() { grep -aqF -e "$2" "$work/$1.log" 2>/dev/null; }

# wait_logged ID TEXT: until the program wrote TEXT, 10 s at most.
wait_logged() {
    for _ in $(seq 200); do
        logged "$@" && return 0
        sleep 0.05
    done
    return 1
}

# wait_xterm_end: until the xterm ends by itself, as it does when the
# program does, 10 s at most.
wait_xterm_end() {
    for _ in $(seq 200); do
        if ! kill -0 "$xterm_pid" 2>/dev/null; then
            wait "$xterm_pid" 2>/dev/null
            xterm_pid=
            return 0
        fi
        sleep 0.05
    done
    return 1
}

stop_xterm() {
    kill "$xterm_pid" 2>/dev/null
    wait "$xterm_pid" 2>/dev/null
    xterm_pid=
}

show_xterm_log() {
    [ -s "$work/xterm.log" ] && cat "$work/xterm.log"
}
