#!/usr/bin/env bash
# The window module beside the executable, damaged or not: with no display
# server named it is never loaded, whatever is in its place; when a window
# is wanted, a file that is no complete shared object is refused with one
# line and the next host chosen, never loaded (a truncated one would end
# the process with SIGBUS) and never waited on (a FIFO). VORDEL_DISPLAY=window
# that cannot open says why and makes the automatic choice.
#   window_module_files.sh VORDEL
set -u
vordel=$1
module="$(dirname "$vordel")/vordel-window.so"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($name): $*"; failures=$((failures + 1)); }
[ -f "$module" ] || { echo "SKIP: no window module beside $vordel"; exit 77; }

# SDL's and the X libraries' own allocations live to the end of the process;
# the sanitized build must not count them as the program's leaks, nor list
# them on the standard error the cases read.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/window_lsan.supp:print_suppressions=0"

printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/expected"
# The executable finds its module in its own folder, so a copy of it runs
# beside each kind of module.
mkdir "$work/bin"
cp "$vordel" "$work/bin/vordel"
size=$(stat -c %s "$module")

# What is put in the module's place.
make_real() { cp "$module" "$1"; }
make_inside_first_segment() { head -c 1000 "$module" >"$1"; }
make_half() { head -c $((size / 2)) "$module" >"$1"; }
make_all_but_last_byte() { head -c $((size - 1)) "$module" >"$1"; }
make_empty() { : >"$1"; }
make_script() { printf '#!/bin/sh\necho not a module\n' >"$1"; }
make_fifo() { mkfifo "$1"; }
make_directory() { mkdir "$1"; }

# A display number no server answers on.
no_server=":$((200 + RANDOM % 500))"
refused="no window: the window module $work/bin/vordel-window.so cannot be loaded"

# name | module | environment | standard error's one line (a prefix), or nothing
cases=(
    "no server, a module cut inside its first segment|inside_first_segment|-u DISPLAY -u WAYLAND_DISPLAY|"
    "no server, a FIFO|fifo|-u DISPLAY -u WAYLAND_DISPLAY|"
    "no server, the real module|real|-u DISPLAY -u WAYLAND_DISPLAY|"
    "a server named, the real module but no server there|real|DISPLAY=$no_server|"
    "a server named, a module cut inside its first segment|inside_first_segment|DISPLAY=$no_server|vordel: $refused: truncated"
    "a server named, half a module|half|DISPLAY=$no_server|vordel: $refused: truncated"
    "a server named, all but the last byte|all_but_last_byte|DISPLAY=$no_server|vordel: $refused: truncated"
    "a server named, an empty file|empty|DISPLAY=$no_server|vordel: $refused: empty"
    "a server named, a script|script|DISPLAY=$no_server|vordel: $refused: not an ELF file"
    "a server named, a FIFO|fifo|DISPLAY=$no_server|vordel: $refused: not a regular file"
    "a server named, a directory|directory|DISPLAY=$no_server|vordel: $refused: not a regular file"
    "window asked for, no server named|real|-u DISPLAY -u WAYLAND_DISPLAY VORDEL_DISPLAY=window|vordel: VORDEL_DISPLAY=window: no window: no display server"
    "window asked for, no server there|real|DISPLAY=$no_server VORDEL_DISPLAY=window|vordel: VORDEL_DISPLAY=window: no window: the window system gives none"
    "window asked for, a FIFO|fifo|DISPLAY=$no_server VORDEL_DISPLAY=window|vordel: VORDEL_DISPLAY=window: $refused: not a regular file"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name kind environment want_said <<<"$entry"
    rm -rf "$work/bin/vordel-window.so"
    "make_$kind" "$work/bin/vordel-window.so"
    # No terminal either: the automatic choice ends with no display.
    # shellcheck disable=SC2086
    timeout 20 setsid -w env -u VORDEL_DISPLAY -u SDL_VIDEODRIVER $environment "$work/bin/vordel" \
        </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "status $status"
    cmp -s "$work/out" "$work/expected" || fail "standard output differs: $(od -c "$work/out" | head -3)"
    if [ -z "$want_said" ]; then
        [ -s "$work/err" ] && fail "standard error said: $(cat "$work/err")"
    else
        [ "$(wc -l <"$work/err")" -eq 1 ] && [[ $(cat "$work/err") == "$want_said"* ]] ||
            fail "standard error said: $(cat "$work/err")"
        # An explicit window that cannot open says where the choice goes.
        [[ $environment == *VORDEL_DISPLAY=window* ]] && ! grep -q "; choosing the display automatically$" "$work/err" &&
            fail "the line does not say the display is chosen automatically"
    fi
done

[ "$failures" -eq 0 ] && echo "window module files: all ${#cases[@]} cases passed"
[ "$failures" -eq 0 ]
