#!/usr/bin/env bash
# Text from outside (what was typed, an entry's value, a path, the folder
# the program lies in) shown in a message never drives the terminal: every
# message that shows it, on every way to standard error, shows its control
# bytes escaped, and the rest of the message is as it always was.
#   message_escaping.sh VORDEL
set -u
vordel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_session.sh"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# A title set, and the clipboard of the terminal outside tmux written through
# tmux's passthrough.
title=$'\e]0;PWNED\a'
title_shown='\033]0;PWNED\a'
clipboard=$'\ePtmux;\e\e]52;c;UFdORUQ=\a\e\\'
clipboard_shown='\033Ptmux;\033\033]52;c;UFdORUQ=\a\033\'
# The C1 control that stands for CSI, in UTF-8 and as a byte alone.
c1=$'\xc2\x9b2J\x9b2J'
c1_shown='\302\2332J\2332J'

# A copy of the program in a folder of that name, beside no module of its own.
odd_folder="$work/bin$title"
mkdir -p "$odd_folder" "$work/shots$title"
cp "$vordel" "$odd_folder/vordel"
missing_folder="$work/none$clipboard"

start_x
window_ready=$DISPLAY

# name | how it runs (plain, in a terminal, in a window with PrtSc) | program | environment | arguments | what the message must show
cases=(
    "--display=|plain|$vordel||--display=$title|vordel: --display=$title_shown is none of window"
    "--picture=|plain|$vordel||--picture=$clipboard|vordel: --picture=$clipboard_shown is none of kitty"
    "an unknown option|plain|$vordel||--$title|vordel: unknown option '--$title_shown'"
    "a stray argument|plain|$vordel||$clipboard|vordel: unexpected argument '$clipboard_shown'"
    "an unknown option of C1 controls|plain|$vordel||--$c1|vordel: unknown option '--$c1_shown'"
    "VORDEL_DISPLAY|plain|$vordel|VORDEL_DISPLAY=$title||vordel: VORDEL_DISPLAY=$title_shown is none of window"
    "VORDEL_PICTURE|plain|$vordel|VORDEL_PICTURE=$c1||vordel: VORDEL_PICTURE=$c1_shown is none of kitty"
    "the end's snapshot not written|plain|$vordel|VORDEL_SNAPSHOT=/x/$clipboard.png|--display=none|vordel: snapshot /x/$clipboard_shown.png not written"
    "the window module missing|plain|$odd_folder/vordel|DISPLAY=$window_ready|--display=window|the window module $work/bin$title_shown/"
    "the terminal module missing|terminal|$odd_folder/vordel||--display=terminal|the terminal module $work/bin$title_shown/"
    "PrtSc's snapshot saved|window|$vordel||--snapshot-folder=$work/shots$title|vordel: the screen is saved as $work/shots$title_shown/vordel-"
    "PrtSc's snapshot not written|window|$vordel||--snapshot-folder=$missing_folder|vordel: snapshot $work/none$clipboard_shown/vordel-"
)

# Any byte that would act on a terminal: the C0 controls but the line end,
# DEL, and the C1 controls (alone or in UTF-8).
raw_control() { LC_ALL=C grep -qaP '[\x00-\x09\x0b-\x1f\x7f\x80-\x9f]' "$1"; }

for entry in "${cases[@]}"; do
    IFS='|' read -r name how program environment argument want <<<"$entry"
    arguments=()
    [ -n "$argument" ] && arguments=("$argument")
    environments=()
    [ -n "$environment" ] && environments=("$environment")
    case $how in
    plain)
        timeout 20 setsid -w env -u VORDEL_DISPLAY "${environments[@]}" "$program" "${arguments[@]}" \
            </dev/null >"$work/out" 2>"$work/err"
        ;;
    terminal)
        timeout 20 python3 "$here/with_terminal.py" "$work/drawn" env -u VORDEL_DISPLAY -u DISPLAY \
            "${environments[@]}" TERM=xterm-256color "$program" "${arguments[@]}" </dev/null >"$work/out" 2>"$work/err"
        ;;
    window)
        (cd "$work" && exec timeout 60 env -u VORDEL_SNAPSHOT "$program" --display=window --keys-from-window \
            "${arguments[@]}" </dev/null >"$work/out" 2>"$work/err") &
        vordel_pid=$!
        if wait_window && wait_prompt "$work/shown.xwd"; then
            xdotool windowfocus --sync "$window" key Print
            for _ in $(seq 100); do
                grep -q "$(printf '%s' "${want:0:20}")" "$work/err" && break
                sleep 0.1
            done
            xdotool key space
        else
            fail "$name: no window with its prompt"
        fi
        wait_exit
        ;;
    esac
    [ -s "$work/err" ] || { fail "$name: nothing said"; continue; }
    raw_control "$work/err" && fail "$name: a raw control byte on standard error: $(od -c "$work/err" | head -5)"
    grep -qF -- "$want" "$work/err" || fail "$name: standard error was: $(cat -v "$work/err")"
done

# Standard output is the program's own: redirected, it keeps its bytes.
NO87="$title" "$vordel" --display=none </dev/null >"$work/out" 2>"$work/err"
grep -qF -- "$title" "$work/out" || fail "NO87's bytes were changed on a redirected standard output"

[ "$failures" -eq 0 ] && echo "message escaping: all ${#cases[@]} messages shown escaped"
end_session
