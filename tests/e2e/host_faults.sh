#!/usr/bin/env bash
# The hosts when what surrounds them goes wrong, end to end: standard input
# that comes slowly, a display server that goes away or never answers, a
# terminal that reports a size no screen has. Whatever happens, the terminal
# is given back as it was found.
#   host_faults.sh VORDEL SCENARIO
set -u
vordel=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8

case $scenario in
window_*)
    # A virtual X server of the scenario's own, with the window helpers.
    source "$here/window_session.sh"
    ;;
*)
    work=$(mktemp -d)
    failures=0
    fail() { echo "FAIL ($scenario): $*"; failures=$((failures + 1)); }
    finish_session() { rm -rf "$work"; }
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/window_lsan.supp"
    ;;
esac
# What the program says on standard error is checked line by line: a leak
# checker's account of the suppressions it used is not among it.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

socket=vordel-faults-$$
fake_server_pid=
cleanup() {
    # Lets a slow writer go, so that no pipeline outlives the test.
    touch "$work/go"
    [ -n "$fake_server_pid" ] && kill "$fake_server_pid" 2>/dev/null
    tmux -L "$socket" kill-server 2>/dev/null
    finish_session
}
trap cleanup EXIT

source "$here/wait_until.sh"

# A tmux pane of a server of the scenario's own, 120 x 40.
start_pane() {
    command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
    tmux -L "$socket" -f /dev/null new-session -d -x 120 -y 40 "env -u TMUX PS1='$ ' bash --norc --noprofile" ||
        { echo "SKIP: tmux cannot start a server here"; exit 77; }
}
pane() { tmux -L "$socket" "$@"; }
type_line() { pane send-keys -l "$1" && pane send-keys Enter; }
capture() { pane capture-pane -p; }
flag() { pane display-message -p "#{$1}"; }

# Standard input that comes only when the test lets it: a line, then its end.
slow_input="(while [ ! -e $work/go ]; do sleep 0.05; done; echo) |"
let_input_come() { touch "$work/go"; }

# start_in_pane FEED ENVIRONMENT: runs the program in the pane, fed by FEED
# (empty: the terminal), with the terminal's modes written before and
# after; its pid, standard error and status land in the work folder.
start_in_pane() {
    type_line "stty -a >$work/before; $1 sh -c 'echo \$\$ >$work/pid; exec env $2 $vordel' 2>$work/err; echo status=\$? >$work/status; stty -a >$work/after"
    wait_until test -s "$work/pid" || fail "the program did not start"
}
expect_status() {
    wait_until test -s "$work/after" || { fail "the program did not end"; return; }
    [ "$(cat "$work/status")" = "status=$1" ] || fail "ended with $(cat "$work/status"), not status=$1"
}
expect_given_back() {
    [ -e "$work/after" ] || return
    cmp -s "$work/before" "$work/after" || fail "terminal modes differ: $(diff "$work/before" "$work/after" | tr '\n' ' ')"
    [ "$(flag alternate_on)" = 0 ] || fail "the alternate screen is still on"
    [ "$(flag cursor_flag)" = 1 ] || fail "the cursor is still hidden"
}
# expect_one_line TEXT: standard error is one line, and says TEXT.
expect_one_line() {
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF -- "$1" "$work/err" ||
        fail "not one line saying \"$1\" on standard error: $(cat "$work/err")"
}
program_gone() { ! kill -0 "$(cat "$work/pid")" 2>/dev/null; }

# The picture in the pane: block symbols, and the prompt drawn last as text.
# picture_in COLUMNS ROWS: within a terminal of that size, centred 4:3.
picture_in() {
    local count bottom left right
    read -r count _ bottom left right <<<"$(capture | python3 "$here/terminal_capture.py")"
    local off_centre=$(((left - 1) - ($1 - right)))
    capture | grep -qF "PRESS ANY KEY TO CONTINUE" && [ "$count" -gt 500 ] && [ "$bottom" -le "$2" ] &&
        [ "$right" -le "$1" ] && [ "${off_centre#-}" -le 1 ]
}

# start_silent_server local|tcp [welcome]: a display server that never
# answers, or one that lets a probe in and no X library; its display's name
# in $silent_display.
start_silent_server() {
    python3 "$here/silent_x_server.py" "$1" "$work/silent_display" "${@:2}" &
    fake_server_pid=$!
    # The server is the tests' own: one that does not start is a failure.
    wait_until test -s "$work/silent_display" || { echo "FAIL: the silent display server did not start"; exit 1; }
    silent_display=$(cat "$work/silent_display")
}

# In the window scenarios the program is given keys through the terminal it
# runs in, as a person started it there; the window shows the prompt once
# the picture is complete.
window_in_pane() {
    start_x
    start_pane
    start_in_pane "" "DISPLAY=$DISPLAY VORDEL_DISPLAY=window"
    wait_window || { fail "no window appeared"; return 1; }
    wait_prompt "$work/shown.xwd" || fail "the prompt never appeared"
}

case $scenario in
terminal_slow_input)
    # While the program waits on a slow pipe the picture is complete on the
    # screen and follows a resize; the line ends the wait, its end the run.
    start_pane
    start_in_pane "$slow_input" "VORDEL_DISPLAY=terminal"
    wait_until picture_in 120 40 || fail "no picture while the input is awaited: $(capture | head -3)"
    [ "$(flag alternate_on)" = 1 ] || fail "the picture is not on the alternate screen"
    pane resize-window -x 100 -y 30
    wait_until picture_in 100 30 || fail "not redrawn for 100 x 30 while the input is awaited"
    # Back to the size stty found, so that its report must be the same.
    pane resize-window -x 120 -y 40
    wait_until picture_in 120 40 || fail "not redrawn for 120 x 40 while the input is awaited"
    [ -e "$work/status" ] && fail "the program ended before its input came"
    let_input_come
    expect_status 0
    expect_given_back
    ;;
window_slow_input)
    # The window shows the whole picture while the program waits on a slow
    # pipe, and its close request ends the run in order, the input still
    # to come.
    start_x
    (
        cd "$work" &&
            VORDEL_DISPLAY=window VORDEL_SNAPSHOT="$work/snapshot.png" \
                timeout 60 script -qec "$slow_input sh -c 'echo \$\$ >$work/pid; exec $(printf '%q' "$vordel")'" \
                /dev/null >"$work/terminal.log" 2>&1
    ) &
    vordel_pid=$!
    wait_window || { fail "no window appeared"; end_session; exit; }
    wait_prompt "$work/shown.xwd" || fail "the window did not show the prompt while the input was awaited"
    python3 "$here/window_close_request.py" "$window" || fail "the close request was not sent"
    wait_until program_gone || fail "the close request did not end the run while the input was awaited"
    let_input_come
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the close request"
    python3 "$check" compare "$work/shown.xwd" "$work/snapshot.png" >/dev/null ||
        fail "the window showed another picture than the last while the input was awaited"
    ;;
window_slow_key)
    # The window shows the whole picture while the program waits on a slow
    # pipe, and the line that comes at last is the key that ends the run.
    start_x
    (
        cd "$work" &&
            VORDEL_DISPLAY=window timeout 60 script -qec "$slow_input sh -c 'echo \$\$ >$work/pid; exec $(printf '%q' "$vordel")'" \
                /dev/null >"$work/terminal.log" 2>&1
    ) &
    vordel_pid=$!
    wait_window || { fail "no window appeared"; end_session; exit; }
    wait_prompt "$work/shown.xwd" || fail "the window did not show the prompt while the input was awaited"
    program_gone && fail "the run ended before its input came"
    let_input_come
    wait_until program_gone || fail "the line that came did not end the run"
    wait_exit
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the line came"
    ;;
window_lost_server | window_killed | window_destroyed)
    # The window goes from under the program: its server ends, the server
    # cuts its connection (xkill), another client destroys it. The run ends
    # with one line and status 1, the terminal as it was found.
    window_in_pane || exit 1
    case $scenario in
    window_lost_server)
        kill "$xvfb_pid"
        xvfb_pid=
        said="the connection to its display server broke"
        ;;
    window_killed)
        xdotool windowkill "$window"
        said="the connection to its display server broke"
        ;;
    window_destroyed)
        python3 "$here/window_destroy.py" "$window" || fail "the window was not destroyed"
        said="its display server refused a request"
        ;;
    esac
    expect_status 1
    expect_given_back
    expect_one_line "vordel: the window is lost: $said"
    ;;
silent_server_window)
    # A window asked for on a server that never answers: one line says so
    # within the deadline, and the run goes on without the window.
    start_silent_server local
    DISPLAY=$silent_display setsid -w env VORDEL_DISPLAY=window timeout 30 "$vordel" </dev/null \
        >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "status $status"
    expect_one_line "vordel: VORDEL_DISPLAY=window: no window: the display server $silent_display does not answer; choosing the display automatically"
    grep -q "PRESS ANY KEY TO CONTINUE" "$work/out" || fail "the run did not go on"
    ;;
welcoming_server_window)
    # A server that lets the probe in starts the window system beside the
    # program; when it then gives no window after all, one line says so and
    # the run goes on, its output intact, to its end at the first key look.
    start_silent_server local welcome
    DISPLAY=$silent_display setsid -w env VORDEL_DISPLAY=window timeout 30 "$vordel" </dev/null \
        >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "status $status"
    expect_one_line "vordel: no window: the window system gives none ("
    grep -q "PRESS ANY KEY TO CONTINUE" "$work/out" || fail "the run did not go on"
    ;;
silent_server_automatic)
    # The automatic choice goes on from a server that never answers (here
    # over TCP) to the terminal, after one line that says so.
    start_silent_server tcp
    start_pane
    start_in_pane "" "-u VORDEL_DISPLAY -u WAYLAND_DISPLAY DISPLAY=$silent_display"
    wait_until picture_in 120 40 || fail "no picture on the terminal: $(capture | head -3)"
    pane send-keys x
    expect_status 0
    expect_given_back
    expect_one_line "vordel: no window: the display server $silent_display does not answer"
    ;;
terminal_absurd_size)
    # Sizes no screen has, as a terminal may report them: the largest of
    # all, and pixels for sixels far beyond their bound. The picture is
    # drawn within bounded memory, a key ends the run with status 0, and
    # the modes are given back. The sanitizers reserve more address space
    # than any bound.
    memory_kb=2000000
    ldd "$vordel" | grep -q libasan && memory_kb=0
    while read -r columns rows width_px height_px form environment; do
        # shellcheck disable=SC2086 # the environment is words
        python3 "$here/pty_session.py" "$vordel" "$columns" "$rows" "$width_px" "$height_px" "$form" \
            "$memory_kb" $environment || fail "$columns x $rows cells, $width_px x $height_px px"
    done <<'CASES'
65535 65535 65535 65535 symbols TERM=xterm-256color COLORTERM=truecolor
1000 1000 16000 16000 sixel TERM=foot
CASES
    ;;
*)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] && echo "host faults, $scenario: all checks passed"
[ "$failures" -eq 0 ]
