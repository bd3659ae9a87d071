#!/usr/bin/env bash
# The sixel picture as a real xterm shows it, pixel by pixel: an xterm
# playing a VT340 (asked, it says it has sixels) of GEOMETRY cells shows the
# screen the program ends with, each pixel of it in its own colour on a
# whole block of the terminal's pixels, on the cells the program chose;
# with LIMIT (WIDTHxHEIGHT), the xterm is set to draw no image larger (its
# maxGraphicSize), and the picture is the largest within it.
#   xterm_sixel_picture.sh VORDEL GEOMETRY [LIMIT]
set -u
vordel=$1
geometry=$2
limit=${3:-}
source "$(dirname "$0")/window_session.sh"
source "$here/xterm_session.sh"
start_x
if [ -n "$limit" ]; then
    printf 'XTerm*maxGraphicSize: %s\n' "$limit" >"$work/resources"
    export XENVIRONMENT=$work/resources
fi

screen_with_text "$vordel" "$work/reference.png" || { fail "no snapshot from a run without a display"; exit 1; }

# shows_picture: the xterm shows the reference screen, once it has drawn it.
shows_picture() {
    for _ in $(seq 50); do
        xwd -silent -nobdrs -id "$window" -out "$work/shown.xwd" &&
            python3 "$here/xterm_sixel_check.py" "$work/shown.xwd" "$work/reference.png" "$work/vt340.log" \
                "$geometry" "$xterm_border_px" "$xterm_background" $limit >"$work/check.log" && return 0
        sleep 0.1
    done
    cat "$work/check.log"
    return 1
}

start_xterm vt340 "$geometry" VORDEL_SNAPSHOT="$work/snapshot.png"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^vordel-vt340$' | head -n 1)
if [ -z "$window" ]; then
    fail "no xterm window appeared"
elif ! wait_logged vt340 "$sixels_end"; then
    fail "no sixel picture was drawn"
else
    shows_picture || fail "the xterm does not show the screen the program ends with"
    xdotool windowfocus --sync "$window" && xdotool key x
    if wait_xterm_end; then
        # The screen shown was the last: the same one the run's snapshot holds.
        python3 "$here/png_same_pixels.py" "$work/reference.png" "$work/snapshot.png" ||
            fail "the run's snapshot is not the screen shown"
    else
        fail "a key did not end the program"
    fi
fi

if [ "$failures" -ne 0 ]; then
    show_xterm_log
fi
[ "$failures" -eq 0 ] && echo "xterm sixel picture, $geometry cells: as the snapshot, pixel by pixel"
[ "$failures" -eq 0 ]
