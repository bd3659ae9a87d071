#!/usr/bin/env bash
# The terminal host inside a real GNU screen that keeps no alternate screen
# for a program (altscreen off, as Debian's screenrc has it): once a key
# ends the run, nothing the program drew is left on screen's window, whether
# screen is told by TERM or, with another TERM, by STY alone.
#   gnu_screen_session.sh VORDEL
set -u
vordel=$1
command -v screen >/dev/null || { echo "SKIP: screen is not installed"; exit 77; }
source "$(dirname "$0")/wait_until.sh"
work=$(mktemp -d)
export SCREENDIR=$work/sockets
mkdir -m 700 "$SCREENDIR"
session=vordel-test-$$
trap 'screen -S "$session" -X quit >/dev/null 2>&1; rm -rf "$work"' EXIT
printf 'altscreen off\nstartup_message off\nterm screen-256color\n' >"$work/screenrc"
TERM=xterm-256color screen -dmS "$session" -c "$work/screenrc" env -u TMUX bash --norc --noprofile
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

window_text() {
    rm -f "$work/window"
    screen -S "$session" -p 0 -X hardcopy "$work/window" && wait_until test -e "$work/window" && tr -d '\000' <"$work/window"
}
window_shows() { window_text | grep -aqF -- "$1"; }

# run_case NAME [NAME=VALUE...]: the program in screen's window, with these
# entries added to its environment; a key once it shows its prompt.
run_case() {
    local name=$1
    shift
    rm -f "$work/status"
    screen -S "$session" -X stuff "clear; echo the shell before; env VORDEL_DISPLAY=terminal $* $(printf %q "$vordel"); echo \$? >$work/status"$'\n'
    if ! wait_until window_shows "PRESS ANY KEY"; then
        fail "$name: no prompt: $(window_text | grep -v '^$' | tail -3)"
        return
    fi
    screen -S "$session" -X stuff x
    wait_until test -s "$work/status" || { fail "$name: a key did not end the run"; return; }
    [ "$(cat "$work/status")" = 0 ] || fail "$name: status $(cat "$work/status")"
    local left
    left=$(window_text)
    if grep -aqF -e "PRESS ANY KEY" -e "lOOK FOR" <<<"$left"; then
        fail "$name: the picture stays after the end: $(grep -av "^$" <<<"$left" | head -3)"
    fi
}

run_case "TERM of screen's own"
run_case "STY alone" TERM=xterm-256color

[ "$failures" -eq 0 ] && echo "GNU screen without an alternate screen: nothing drawn is left"
[ "$failures" -eq 0 ]
