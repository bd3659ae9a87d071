#!/usr/bin/env bash
# Text from the environment that the program shows on a terminal never
# drives it: NO87's echo is shown as the PC shows text (escape and the
# other controls as their pictures), the whole of it there before the
# program takes the terminal over; an unknown VORDEL_DISPLAY is said with
# its controls escaped, as every message shows outside text.
# A redirected standard output still gets NO87's bytes exactly. An
# explicit VORDEL_DISPLAY=window that cannot open says so and takes the
# terminal.
#   environment_text.sh VORDEL
set -u
vordel=$1
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d)
socket=vordel-text-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($name): $*"; failures=$((failures + 1)); }

expected_output='lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n'

# Redirected, the bytes are the program's to give: none is changed.
name="NO87 to a redirected output"
env VORDEL_DISPLAY=none NO87=$'\e[?1000h\x9b\xff\x01x\a' "$vordel" </dev/null >"$work/out"
cmp -s "$work/out" <(printf "\e[?1000h\x9b\xff\x01x\a\r\n$expected_output") ||
    fail "the bytes differ: $(od -c "$work/out" | head -3)"

name="an unknown VORDEL_DISPLAY on standard error"
env VORDEL_DISPLAY=$'\e[?1000h\x9b' "$vordel" </dev/null >/dev/null 2>"$work/err"
[ "$(cat "$work/err")" = 'vordel: VORDEL_DISPLAY=\033[?1000h\233 is none of window, terminal, mono, none; choosing the display automatically' ] ||
    fail "standard error said: $(od -c "$work/err" | head -3)"

command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
# A shell without line editing leaves the terminal's modes alone at its
# prompt, so the program's own raw input shows in them.
tmux -L "$socket" -f /dev/null new-session -d -x 120 -y 40 \
    "env -u TMUX -u DISPLAY -u WAYLAND_DISPLAY PS1='$ ' bash --norc --noprofile --noediting" ||
    { echo "SKIP: tmux cannot start a server here"; exit 77; }
pane() { tmux -L "$socket" "$@"; }
flag() { pane display-message -p "#{$1}"; }
tty=$(flag pane_tty)
title=$(flag pane_title)

source "$here/wait_until.sh"
file_has() { [ -s "$1" ]; }
reading_keys() { stty -F "$tty" -a | grep -q -- '-icanon'; }

# run_case ENVIRONMENT: runs the program in the pane, ends it with a key
# once it reads keys, and leaves the terminal's modes before and after and
# the screen (lines joined) in the work folder.
run_case() {
    rm -f "$work/before" "$work/after" "$work/status"
    pane send-keys -l "clear; stty -a >$work/before; env $1 $vordel; echo status=\$? >$work/status; stty -a >$work/after"
    pane send-keys Enter
    wait_until reading_keys || { fail "the program never read keys"; return 1; }
    alternate=$(flag alternate_on)
    pane send-keys x
    wait_until file_has "$work/after" || { fail "the program did not end"; return 1; }
    pane capture-pane -p -J >"$work/screen"
    [ "$(cat "$work/status")" = status=0 ] || fail "ended with $(cat "$work/status")"
    diff -q "$work/before" "$work/after" >/dev/null || fail "stty -a differs: $(diff "$work/before" "$work/after")"
    [ "$(flag mouse_any_flag)" = 0 ] || fail "a mouse mode was left on"
    [ "$(flag pane_title)" = "$title" ] || fail "the pane's title became $(flag pane_title)"
}
screen_shows() { grep -qF -- "$1" "$work/screen" || fail "the screen does not show $1: $(cat "$work/screen")"; }

# Longer than a line, and than anything a refresh of 256 characters would
# leave: its end must be on the screen too.
long=$(printf 'x%.0s' $(seq 1 300))
for host in none terminal; do
    name="NO87 echoed by the $host host"
    run_case "VORDEL_DISPLAY=$host NO87=\$'\\e[?1000h\\e]2;from NO87\\a${long}END-OF-NO87'" || continue
    screen_shows "←[?1000h←]2;from NO87${long}END-OF-NO87"
    # Without a display, the screen's own text stays in memory.
    [ "$host" = none ] && grep -qF "PRESS ANY KEY" "$work/screen" && fail "the screen's text reached the terminal"
done

name="an unknown VORDEL_DISPLAY in the terminal"
if run_case "VORDEL_DISPLAY=\$'\\e[?1000h\\e]2;from VORDEL_DISPLAY\\a'"; then
    screen_shows 'vordel: VORDEL_DISPLAY=\033[?1000h\033]2;from VORDEL_DISPLAY\a is none of window, terminal, mono, none'
fi

name="VORDEL_DISPLAY=window without a display server"
if run_case "VORDEL_DISPLAY=window"; then
    [ "$alternate" = 1 ] || fail "the automatic choice did not take the terminal"
    screen_shows "vordel: VORDEL_DISPLAY=window: no window: no display server (neither DISPLAY nor WAYLAND_DISPLAY is set); choosing the display automatically"
fi

[ "$failures" -eq 0 ] && echo "environment text: all cases passed"
[ "$failures" -eq 0 ]
