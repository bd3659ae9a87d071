#!/usr/bin/env bash
# The hosts' modules beside the executable, damaged or not. The window
# module is loaded only when a display server is named, the terminal module
# only when there is a terminal to draw on; otherwise neither is, whatever
# is in its place. When one is wanted, a file that is no complete shared
# object is refused with one line and the next host chosen, never loaded (a
# truncated one would end the process with SIGBUS) and never waited on (a
# FIFO); a missing or foreign terminal module is said too, and so is a
# module with a reference nothing meets, refused as it loads rather than
# ending the run where it is first called. A display asked
# for that cannot open says why and where the choice goes.
#   host_module_files.sh VORDEL
set -u
vordel=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($name): $*"; failures=$((failures + 1)); }
# The build makes both modules beside the binary: one missing is a failure.
for host in window terminal; do
    [ -f "$(dirname "$vordel")/vordel-$host.so" ] || { echo "FAIL: no $host module beside $vordel"; exit 1; }
done

# SDL's and the X libraries' own allocations live to the end of the process;
# the sanitized build must not count them as the program's leaks, nor list
# them on the standard error the cases read.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/window_lsan.supp:print_suppressions=0"

printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/picture"
# A monochrome display without a terminal: the graphics mode refused.
printf '\r\nIllegal function call in module VORDEL   at address 1000:0021\r\n' >"$work/report"
# The executable finds its modules in its own folder, so a copy of it runs
# beside each kind of module.
mkdir "$work/built" "$work/bin"
cp "$(dirname "$vordel")/vordel-window.so" "$(dirname "$vordel")/vordel-terminal.so" "$work/built/"
cp "$vordel" "$work/bin/vordel"

# What is put in the module's place, made from the built one.
make_real() { cp "$built" "$1"; }
make_inside_first_segment() { head -c 1000 "$built" >"$1"; }
make_half() { head -c $(($(stat -c %s "$built") / 2)) "$built" >"$1"; }
make_all_but_last_byte() { head -c $(($(stat -c %s "$built") - 1)) "$built" >"$1"; }
make_empty() { : >"$1"; }
make_script() { printf '#!/bin/sh\necho not a module\n' >"$1"; }
make_fifo() { mkfifo "$1"; }
make_directory() { mkdir "$1"; }
make_missing() { :; }
# A complete shared object that loads but lacks the entry.
make_other_host() { cp "$work/built/vordel-$other.so" "$1"; }
# The window module with a reference no library meets: the first SDL
# function the host calls, renamed.
make_unmet_reference() { perl -pe 's/SDL_SetHint\0/SDL_SetHinx\0/g' "$built" >"$1"; }

# A display number no server answers on.
no_server=":$((200 + RANDOM % 500))"
no_window="no window: the window module $work/bin/vordel-window.so cannot be loaded"
no_terminal="no terminal: the terminal module $work/bin/vordel-terminal.so cannot be loaded"
quiet_window="-u DISPLAY -u WAYLAND_DISPLAY"

# name | module | what is in its place | run with a terminal | environment | output | the start of standard error's one line (a pattern), or nothing
cases=(
    "no server, a module cut inside its first segment|window|inside_first_segment|no|$quiet_window|picture|"
    "no server, a FIFO|window|fifo|no|$quiet_window|picture|"
    "no server, the real module|window|real|no|$quiet_window|picture|"
    "a server named, the real module but no server there|window|real|no|DISPLAY=$no_server|picture|"
    "a server named, a module cut inside its first segment|window|inside_first_segment|no|DISPLAY=$no_server|picture|vordel: $no_window: truncated"
    "a server named, half a module|window|half|no|DISPLAY=$no_server|picture|vordel: $no_window: truncated"
    "a server named, all but the last byte|window|all_but_last_byte|no|DISPLAY=$no_server|picture|vordel: $no_window: truncated"
    "a server named, an empty file|window|empty|no|DISPLAY=$no_server|picture|vordel: $no_window: empty"
    "a server named, a script|window|script|no|DISPLAY=$no_server|picture|vordel: $no_window: not an ELF file"
    "a server named, a FIFO|window|fifo|no|DISPLAY=$no_server|picture|vordel: $no_window: not a regular file"
    "a server named, a directory|window|directory|no|DISPLAY=$no_server|picture|vordel: $no_window: not a regular file"
    "window asked for, no server named|window|real|no|$quiet_window VORDEL_DISPLAY=window|picture|vordel: VORDEL_DISPLAY=window: no window: no display server"
    "window asked for, no server there|window|real|no|DISPLAY=$no_server VORDEL_DISPLAY=window|picture|vordel: VORDEL_DISPLAY=window: no window: the window system gives none"
    "window asked for, a module with a reference nothing meets|window|unmet_reference|no|DISPLAY=$no_server VORDEL_DISPLAY=window|picture|vordel: VORDEL_DISPLAY=window: no window: $work/bin/vordel-window.so: undefined symbol: SDL_SetHinx"
    "window asked for, a FIFO|window|fifo|no|DISPLAY=$no_server VORDEL_DISPLAY=window|picture|vordel: VORDEL_DISPLAY=window: $no_window: not a regular file"
    "no terminal, a module cut inside its first segment|terminal|inside_first_segment|no|$quiet_window|picture|"
    "no terminal, a FIFO|terminal|fifo|no|$quiet_window|picture|"
    "no terminal, no module|terminal|missing|no|$quiet_window|picture|"
    "a terminal, the real module|terminal|real|yes|$quiet_window|picture|"
    "a terminal, a module cut inside its first segment|terminal|inside_first_segment|yes|$quiet_window|picture|vordel: $no_terminal: truncated"
    "a terminal, half a module|terminal|half|yes|$quiet_window|picture|vordel: $no_terminal: truncated"
    "a terminal, all but the last byte|terminal|all_but_last_byte|yes|$quiet_window|picture|vordel: $no_terminal: truncated"
    "a terminal, an empty file|terminal|empty|yes|$quiet_window|picture|vordel: $no_terminal: empty"
    "a terminal, a script|terminal|script|yes|$quiet_window|picture|vordel: $no_terminal: not an ELF file"
    "a terminal, a FIFO|terminal|fifo|yes|$quiet_window|picture|vordel: $no_terminal: not a regular file"
    "a terminal, a directory|terminal|directory|yes|$quiet_window|picture|vordel: $no_terminal: not a regular file"
    "a terminal, no module|terminal|missing|yes|$quiet_window|picture|vordel: no terminal: the terminal module $work/bin/*/vordel-terminal.so is missing"
    "a terminal, the window module in its place|terminal|other_host|yes|$quiet_window|picture|vordel: no terminal: $work/bin/vordel-terminal.so: undefined symbol: vordel_create_terminal_host"
    "terminal asked for, no terminal|terminal|real|no|$quiet_window VORDEL_DISPLAY=terminal|picture|vordel: VORDEL_DISPLAY=terminal: no terminal to show the screen on"
    "terminal asked for, half a module|terminal|half|yes|$quiet_window VORDEL_DISPLAY=terminal|picture|vordel: VORDEL_DISPLAY=terminal: $no_terminal: truncated"
    "mono asked for, a script|terminal|script|yes|$quiet_window VORDEL_DISPLAY=mono|report|vordel: VORDEL_DISPLAY=mono: $no_terminal: not an ELF file"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name module kind with_terminal environment output want_said <<<"$entry"
    built="$work/built/vordel-$module.so"
    other=$([ "$module" = window ] && echo terminal || echo window)
    rm -rf "$work/bin/vordel-window.so" "$work/bin/vordel-terminal.so" "$work/drawn"
    cp "$work/built/vordel-$other.so" "$work/bin/"
    "make_$kind" "$work/bin/vordel-$module.so"
    # Standard input is empty, so a run ends at its first key poll; with a
    # terminal, only its controlling one, so the picture goes there.
    launcher=(setsid -w)
    [ "$with_terminal" = yes ] && launcher=(python3 "$here/with_terminal.py" "$work/drawn")
    # shellcheck disable=SC2086
    timeout 20 "${launcher[@]}" env -u VORDEL_DISPLAY -u SDL_VIDEODRIVER $environment TERM=xterm-256color \
        "$work/bin/vordel" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "status $status"
    cmp -s "$work/out" "$work/$output" || fail "standard output differs: $(od -c "$work/out" | head -3)"
    # The terminal's own screen is taken only by the terminal host.
    took_screen=no
    grep -qF $'\e[?1049h' "$work/drawn" 2>/dev/null && took_screen=yes
    [ "$took_screen" = "$([ "$kind" = real ] && echo "$with_terminal" || echo no)" ] ||
        fail "the terminal's screen taken: $took_screen"
    if [ -z "$want_said" ]; then
        [ -s "$work/err" ] && fail "standard error said: $(cat "$work/err")"
    else
        [ "$(wc -l <"$work/err")" -eq 1 ] && [[ $(cat "$work/err") == $want_said* ]] ||
            fail "standard error said: $(cat "$work/err")"
        # A display asked for that cannot open says where the choice goes,
        # and a terminal not had says that no display is left.
        [[ $environment == *VORDEL_DISPLAY=window* ]] && ! grep -q "; choosing the display automatically$" "$work/err" &&
            fail "the line does not say the display is chosen automatically"
        [ "$module" = terminal ] && ! grep -q "; running without a display$" "$work/err" &&
            fail "the line does not say the program runs without a display"
    fi
done

[ "$failures" -eq 0 ] && echo "host module files: all ${#cases[@]} cases passed"
[ "$failures" -eq 0 ]
