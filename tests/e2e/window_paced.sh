#!/usr/bin/env bash
# A paced drawing in a desktop window (ten times the 8088's speed: 4.7 s),
# driven with real X key presses. Part way the window shows part of the
# picture: fewer lit pixels than at the end, every one of them the
# picture's. Then, by SCENARIO:
#   drawn   the whole picture at the end, the same as the end's snapshot;
#           a key ends the run with status 0;
#   finish  Alt+End finishes the drawing at once, long before its modelled
#           end;
#   close   closing the window ends the run in order, at once.
#   window_paced.sh VORDEL SCENARIO
set -u
scenario=$2
source "$(dirname "$0")/window_session.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# since_ms START: milliseconds since then.
since_ms() { echo $(($(now_ms) - $1)); }

start_x
export VORDEL_PACE=8088:10
start_vordel "$1"
wait_window || { fail "no window appeared"; end_session; exit; }
started=$(now_ms)
sleep 1.5
xwd -silent -id "$window" -out "$work/part.xwd" || fail "no screenshot part way"

case $scenario in
drawn)
    sleep 4.5
    xwd -silent -id "$window" -out "$work/shown.xwd" || fail "no screenshot at the end"
    xdotool key space
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after a key press"
    python3 "$check" compare "$work/shown.xwd" "$work/snapshot.png" || fail "the end shows another picture"
    ;;
finish)
    xdotool windowfocus --sync "$window"
    xdotool key alt+End
    sleep 1
    # 2.5 s in, half of the drawing's time: the whole picture only if it
    # was finished at once.
    xwd -silent -id "$window" -out "$work/shown.xwd" || fail "no screenshot after Alt+End"
    xdotool key space
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after a key press"
    python3 "$check" compare "$work/shown.xwd" "$work/snapshot.png" || fail "Alt+End did not finish the drawing at once"
    ;;
close)
    python3 "$here/window_close_request.py" "$window" || fail "the close request was not sent"
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
    [ "$(since_ms "$started")" -lt 3500 ] || fail "closing the window did not end the paced run at once"
    ;;
esac
[ -s "$work/snapshot.png" ] || fail "the orderly end wrote no snapshot"
python3 "$check" part "$work/part.xwd" "$work/snapshot.png" || fail "part way the window is not part of the picture"

end_session && echo "window paced ($scenario): all checks passed"
