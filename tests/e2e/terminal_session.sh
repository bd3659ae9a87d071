#!/usr/bin/env bash
# The built program on a real terminal (a tmux pane of a server of its own):
# the picture drawn at once, a key ending the run with status 0, and the
# terminal given back exactly as it was found on every way out.
#   terminal_session.sh VORDEL SCENARIO
set -u
vordel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d)
# The shell's and the program's working folder: what is left there is
# checked at the end.
run=$work/run
mkdir "$run"
socket=vordel-test-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($scenario): $*"; failures=$((failures + 1)); }

# Every scenario but the one without a terminal plays in a pane.
if [ "$scenario" != no_terminal ]; then
    command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
    command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
    tmux -L "$socket" -f /dev/null new-session -d -x 120 -y 40 -c "$run" \
        "ulimit -c 0; exec env -u TMUX PS1='$ ' bash --norc --noprofile" ||
        { echo "SKIP: tmux cannot start a server here"; exit 77; }
fi
pane() { tmux -L "$socket" "$@"; }
type_line() { pane send-keys -l "$1" && pane send-keys Enter; }
capture() { pane capture-pane -p; }
flag() { pane display-message -p "#{$1}"; }
# picture_box [KIND]: the count and box of the picture's symbols (all, or
# of one kind: blocks, braille) as "count top bottom left right".
picture_box() { capture | python3 "$here/terminal_capture.py" "$@"; }

source "$here/wait_until.sh"
file_has() { [ -s "$1" ]; }
screen_shows() { capture | grep -qF -- "$1"; }
screen_given_back() { [ "$(flag alternate_on)" = 0 ] && [ "$(flag cursor_flag)" = 1 ]; }
stopped() {
    local state
    read -r _ _ state _ <"/proc/$1/stat" && [ "$state" = T ]
}
# The picture is complete once the pane shows symbols and stops changing.
picture_settled() {
    local first second
    first=$(capture)
    [ "$(printf '%s\n' "$first" | python3 "$here/terminal_capture.py" | cut -d' ' -f1)" -gt 500 ] || return 1
    sleep 0.2
    second=$(capture)
    [ "$first" = "$second" ]
}

# At least so many braille patterns shown, the same twice running.
braille_count() { picture_box braille | cut -d' ' -f1; }
braille_settled() {
    local first
    first=$(braille_count)
    [ "$first" -ge "$1" ] || return 1
    sleep 0.2
    [ "$(braille_count)" = "$first" ]
}

# The command line that runs the program in the foreground with the given
# environment entries and redirections (and a launcher before it).
program_line() {
    local environment=$1 redirection=$2 launcher=${3:-}
    echo "$launcher sh -c 'echo \$\$ >$work/pid; exec env $environment $vordel $redirection'"
}
# Runs the program in the pane from a script that writes the terminal's
# modes before and after it: after, before the interactive shell could put
# back the modes it saved, as it does when a job ends by a signal.
start() {
    cat >"$work/session" <<EOF
stty -a >$work/before
$(program_line "$@")
echo status=\$? >$work/status
stty -a >$work/after
EOF
    type_line "sh $work/session"
    wait_until file_has "$work/pid" || fail "the program did not start"
}
# Runs the program as a job of the interactive shell, for its job control.
start_as_job() {
    type_line "stty -a >$work/before; $(program_line "$@"); echo status=\$? >$work/status; stty -a >$work/after"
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
    screen_shows "sh $work/session" || fail "the shell's screen did not come back"
}
expect_no_files_left() {
    [ -z "$(ls -A "$run")" ] || fail "files left in the working folder: $(ls -A "$run" | tr '\n' ' ')"
}
expect_picture() {
    wait_until picture_settled || { fail "no picture: $(capture | head -5)"; return; }
    [ "$(flag alternate_on)" = 1 ] || fail "the picture is not on the alternate screen"
    [ "$(flag cursor_flag)" = 0 ] || fail "the cursor shows over the picture"
}

# The signals that end the program from outside, by scenario: each gives
# the terminal back, then ends the program as the signal does (status 128
# and its number).
signal_cases="
sigterm TERM
sighup HUP
sigusr1 USR1
sigalrm ALRM
sigxcpu XCPU
sigrtmin1 RTMIN+1
"
signal_of() { awk -v scenario="$1" '$1 == scenario { print $2 }' <<<"$signal_cases"; }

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
paste)
    # A paste longer than one read, ending in a command: what the program
    # did not read is discarded, not left for the shell to run.
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    pane set-buffer "$(printf 'x%.0s' $(seq 600))
echo PWNED >f
"
    pane paste-buffer
    expect_status 0
    expect_given_back
    [ ! -e "$run/f" ] || fail "the rest of the paste ran in the shell"
    type_line "echo alive >$work/alive"
    wait_until file_has "$work/alive" || fail "the shell takes no command after the paste"
    ;;
dev_tty)
    # Standard input the terminal opened for reading only, as `xargs -o`
    # gives it: the screen is still left where it was drawn.
    start VORDEL_DISPLAY=terminal "</dev/tty"
    expect_picture
    pane send-keys x
    expect_status 0
    expect_given_back
    ;;
setsid_stop)
    # Started in a session of its own, out of the shell's job control: a
    # stop still stops the program with the terminal given back, and the
    # continue takes it again, raw, so that a key ends the run.
    start VORDEL_DISPLAY=terminal "" "setsid -w"
    expect_picture
    kill -TSTP "$(cat "$work/pid")"
    wait_until stopped "$(cat "$work/pid")" || fail "the program did not stop"
    wait_until screen_given_back || fail "stopped, but the screen is not given back"
    kill -CONT "$(cat "$work/pid")"
    expect_picture
    pane send-keys x
    expect_status 0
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
    start_as_job VORDEL_DISPLAY=terminal ""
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
    # The report goes with the program's screen, and is said again on the
    # terminal's own, where the user is left; the pause is not.
    [ "$(capture | grep -cF "Illegal function call in module VORDEL   at address 1000:0021")" -eq 1 ] ||
        fail "the report is not on the terminal after the end: $(capture | grep -v '^$' | tail -5)"
    screen_shows "Hit any key to return to system" && fail "the pause was said again after the end"
    ;;
snapshot_refused)
    # A snapshot that cannot be written is said after the terminal is given
    # back: on the program's own screen the line would go with it.
    mkdir "$work/folder.png"
    start "VORDEL_DISPLAY=terminal VORDEL_SNAPSHOT=$work/folder.png" ""
    expect_picture
    pane send-keys x
    expect_status 1
    expect_given_back
    [ "$(capture | grep -cF "vordel: snapshot $work/folder.png not written: not a regular file")" -eq 1 ] ||
        fail "the failure is not on the terminal after the end: $(capture | grep -v '^$' | tail -5)"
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
    # Its lines stay where they were written: nothing to say again.
    [ "$(capture | grep -cF "Illegal function call in module VORDEL   at address")" -eq 1 ] ||
        fail "the report is said more than once: $(capture | grep -v '^$' | tail -5)"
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
    (cd "$run" && setsid -w env VORDEL_DISPLAY=terminal "$vordel" </dev/null >"$work/out" 2>"$work/err")
    status=$?
    [ "$status" -eq 0 ] || fail "status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no terminal" "$work/err" ||
        fail "not one clear line on standard error: $(cat "$work/err")"
    grep -q "PRESS ANY KEY TO CONTINUE" "$work/out" || fail "the prompt did not go to standard output"
    ;;
braille_every_pixel)
    # On 160 x 60 cells each pixel is braille dots of its own, 4:3: every
    # cell of the terminal is a pattern but for the caption's and prompt's
    # letters.
    pane resize-window -x 160 -y 60
    start VORDEL_DISPLAY=terminal ""
    wait_until braille_settled 9500 || fail "no braille picture: $(capture | head -3)"
    [ "$(picture_box blocks | cut -d' ' -f1)" -eq 0 ] || fail "block symbols beside the braille"
    screen_shows "PRESS ANY KEY TO CONTINUE" || fail "the prompt is not text"
    pane send-keys x
    expect_status 0
    expect_given_back
    ;;
picture_option)
    # The form asked for wins over the terminal's own best.
    start "VORDEL_DISPLAY=terminal VORDEL_PICTURE=symbols" "--picture=braille"
    wait_until braille_settled 500 || fail "no braille picture: $(capture | head -3)"
    [ "$(picture_box blocks | cut -d' ' -f1)" -eq 0 ] || fail "block symbols beside the braille"
    pane send-keys x
    expect_status 0
    expect_given_back
    ;;
*)
    signal=$(signal_of "$scenario")
    [ -n "$signal" ] || { echo "unknown scenario $scenario"; exit 2; }
    start VORDEL_DISPLAY=terminal ""
    expect_picture
    kill -s "$signal" "$(cat "$work/pid")"
    expect_status $((128 + $(kill -l "$signal")))
    expect_given_back
    ;;
esac
expect_no_files_left

[ "$failures" -eq 0 ] && echo "terminal session, $scenario: all checks passed"
[ "$failures" -eq 0 ]
