#!/usr/bin/env bash
# The built program on a real terminal (a tmux pane of a server of its own):
# the picture drawn at once, a key ending the run with status 0, and the
# terminal given back exactly as it was found on every way out.
#   terminal_session.sh VORDEL SCENARIO
set -u
vordel=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d)
socket=vordel-test-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($scenario): $*"; failures=$((failures + 1)); }

# Every scenario but the one without a terminal plays in a pane.
if [ "$scenario" != no_terminal ]; then
    command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
    command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
    tmux -L "$socket" -f /dev/null new-session -d -x 120 -y 40 "env -u TMUX PS1='$ ' bash --norc --noprofile" ||
        { echo "SKIP: tmux cannot start a server here"; exit 77; }
fi
pane() { tmux -L "$socket" "$@"; }
type_line() { pane send-keys -l "$1" && pane send-keys Enter; }
capture() { pane capture-pane -p; }
flag() { pane display-message -p "#{$1}"; }
picture_box() { capture | python3 "$here/terminal_capture.py"; }

# Polls for up to 10 s.
wait_until() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
file_has() { [ -s "$1" ]; }
screen_shows() { capture | grep -qF -- "$1"; }
# The picture is complete once the pane shows symbols and stops changing.
picture_settled() {
    local first second
    first=$(capture)
    [ "$(printf '%s\n' "$first" | python3 "$here/terminal_capture.py" | cut -d' ' -f1)" -gt 500 ] || return 1
    sleep 0.2
    second=$(capture)
    [ "$first" = "$second" ]
}

# Runs the program in the pane with the given environment entries and
# redirections, with the terminal's modes written before and after.
start() {
    local environment=$1 redirection=$2
    type_line "stty -a >$work/before; sh -c 'echo \$\$ >$work/pid; exec env $environment $vordel $redirection'; echo status=\$? >$work/status; stty -a >$work/after"
    wait_until file_has "$work/pid" || fail "the program did not start"
}
expect_status() {
    wait_until file_has "$work/after" || { fail "the program did not end"; return; }
    [ "$(cat "$work/status")" = "status=$1" ] || fail "ended with $(cat "$work/status"), not status=$1"
}
expect_given_back() {
    cmp -s "$work/before" "$work/after" || fail "terminal modes differ: $(diff "$work/before" "$work/after" | tr '\n' ' ')"
    [ "$(flag alternate_on)" = 0 ] || fail "the alternate screen is still on"
    [ "$(flag cursor_flag)" = 1 ] || fail "the cursor is still hidden"
    screen_shows "stty -a >$work/before" || fail "the shell's screen did not come back"
}
expect_picture() {
    wait_until picture_settled || { fail "no picture: $(capture | head -5)"; return; }
    [ "$(flag alternate_on)" = 1 ] || fail "the picture is not on the alternate screen"
    [ "$(flag cursor_flag)" = 0 ] || fail "the cursor shows over the picture"
}

case $scenario in
key)
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    read -r count top bottom left right <<<"$(picture_box)"
    # 40 rows of cells twice as high as wide: 107 columns of 4:3, from column 7.
    [ "$left" -ge 7 ] && [ "$right" -le 113 ] && [ "$right" -gt 100 ] ||
        fail "the picture is not the centred 4:3 area: $count symbols in rows $top-$bottom, columns $left-$right"
    pane send-keys x
    expect_status 0
    expect_given_back
    ;;
ctrl_c)
    # Ctrl+C is a key press for the program, as on the PC.
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    pane send-keys C-c
    expect_status 0
    expect_given_back
    ;;
sigterm | sighup)
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    if [ "$scenario" = sigterm ]; then
        kill -TERM "$(cat "$work/pid")"
        expect_status 143
    else
        kill -HUP "$(cat "$work/pid")"
        expect_status 129
    fi
    expect_given_back
    ;;
redirected_output)
    # The picture still shows, on the controlling terminal; the caption and
    # the prompt go to the file.
    start VORDEL_DISPLAY=terminal ">$work/out"
    expect_picture
    pane send-keys x
    expect_status 0
    expect_given_back
    grep -q "PRESS ANY KEY TO CONTINUE" "$work/out" || fail "the prompt did not go to standard output"
    ;;
resize)
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    pane resize-window -x 100 -y 30
    wait_until picture_settled || fail "no picture after the resize"
    read -r count top bottom left right <<<"$(picture_box)"
    # 30 rows make 80 columns, from column 11.
    [ "$bottom" -le 30 ] && [ "$left" -ge 11 ] && [ "$right" -le 90 ] && [ "$right" -gt 80 ] ||
        fail "not redrawn for 100 x 30: $count symbols in rows $top-$bottom, columns $left-$right"
    pane send-keys x
    expect_status 0
    ;;
stop_continue)
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    kill -TSTP "$(cat "$work/pid")"
    wait_until file_has "$work/status" || fail "the program did not stop"
    [ "$(flag alternate_on)" = 0 ] || fail "stopped, but the alternate screen is still on"
    [ "$(flag cursor_flag)" = 1 ] || fail "stopped, but the cursor is still hidden"
    rm -f "$work/after"
    type_line "fg; echo status=\$? >$work/status; stty -a >$work/after"
    expect_picture
    # A key ends the run only if the program took its raw input again.
    pane send-keys x
    expect_status 0
    cmp -s "$work/before" "$work/after" || fail "terminal modes differ after the continue"
    [ "$(flag alternate_on)" = 0 ] || fail "the alternate screen is still on"
    ;;
mono)
    # A monochrome display refuses the graphics mode: the report and the
    # pause are readable text.
    start VORDEL_DISPLAY=mono ""
    wait_until screen_shows "Illegal function call in module VORDEL   at address" ||
        fail "no error report: $(capture | grep -v '^$' | head -5)"
    wait_until screen_shows "Hit any key to return to system" || fail "no pause after the report"
    [ "$(flag alternate_on)" = 1 ] || fail "the report is not on the alternate screen"
    pane send-keys x
    expect_status 0
    expect_given_back
    ;;
dumb)
    # A terminal without control sequences gets the report as plain lines.
    start "TERM=dumb VORDEL_DISPLAY=terminal" ""
    wait_until screen_shows "Illegal function call in module VORDEL   at address" ||
        fail "no error report: $(capture | grep -v '^$' | head -5)"
    [ "$(flag alternate_on)" = 0 ] || fail "a dumb terminal was sent to the alternate screen"
    pane send-keys x
    expect_status 0
    cmp -s "$work/before" "$work/after" || fail "terminal modes differ"
    ;;
unknown_display)
    # One line says so, and the automatic choice finds the terminal.
    start VORDEL_DISPLAY=bogus "2>$work/err"
    expect_picture
    pane send-keys x
    expect_status 0
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "VORDEL_DISPLAY=bogus" "$work/err" ||
        fail "not one clear line on standard error: $(cat "$work/err")"
    ;;
no_terminal)
    # Without a terminal to draw on, one line says so and the program runs
    # without a display.
    setsid -w env VORDEL_DISPLAY=terminal "$vordel" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no terminal" "$work/err" ||
        fail "not one clear line on standard error: $(cat "$work/err")"
    grep -q "PRESS ANY KEY TO CONTINUE" "$work/out" || fail "the prompt did not go to standard output"
    ;;
*)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] && echo "terminal session, $scenario: all checks passed"
[ "$failures" -eq 0 ]
