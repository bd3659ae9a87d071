#!/usr/bin/env bash
# The program as it is installed: cmake --install into a folder, whose binary
# runs the headless picture with the exact bytes and finds its modules in
# the installed library folder (a window on a virtual X server, a
# terminal's screen); the build tree's binary still finds its own; the
# desktop entry is valid. The distributions' packages are
# distribution_packages.sh's.
#   installed_program.sh VORDEL BUILD_DIR [EMULATOR...]
set -u
vordel=$1
build=$2
shift 2
emulator=("$@")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/expected"
headless_bytes_exact() {
    VORDEL_DISPLAY=none "${emulator[@]}" "$1" </dev/null >"$work/out" && cmp -s "$work/out" "$work/expected"
}
# A monochrome display on a terminal: the binary finds its module, takes
# the terminal's screen and says nothing. It loads the whole module, but
# draws no picture with chafa, whose threads qemu's user mode does not
# carry through.
#   terminal_module_found [EMULATOR...] PROGRAM
terminal_module_found() {
    local program=${*: -1}
    rm -f "$work/drawn"
    VORDEL_DISPLAY=mono TERM=xterm-256color python3 "$here/with_terminal.py" "$work/drawn" "$@" \
        </dev/null >/dev/null 2>"$work/err"
    [ -s "$work/err" ] && fail "$program found no terminal: $(cat "$work/err")"
    grep -qF $'\e[?1049h' "$work/drawn" || fail "$program did not take the terminal's screen"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
installed="$work/prefix/bin/vordel"
for file in bin/vordel lib/vordel/vordel-window.so lib/vordel/vordel-terminal.so share/man/man6/vordel.6.gz share/applications/vordel.desktop \
    share/metainfo/vordel.metainfo.xml share/icons/hicolor/256x256/apps/vordel.png \
    share/icons/hicolor/16x16/apps/vordel.png share/icons/hicolor/scalable/apps/vordel.svg; do
    [ -e "$work/prefix/$file" ] || fail "not installed: $file"
done
headless_bytes_exact "$installed" || fail "the installed binary's redirected bytes differ"
terminal_module_found "${emulator[@]}" "$installed"
terminal_module_found "$vordel"

# A window from the installed binary and from the build tree's: each finds
# its module (the automatic choice takes a window when there is one).
if [ ${#emulator[@]} -eq 0 ] && command -v Xvfb >/dev/null; then
    # The window system's own allocations live to the end of the process; a
    # sanitized build must not count them, nor say that it did not.
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/window_lsan.supp:print_suppressions=0"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    for program in "$installed" "$vordel"; do
        DISPLAY=":$(head -n 1 "$work/display")" VORDEL_DISPLAY=window \
            "$program" </dev/null >/dev/null 2>"$work/err"
        [ -s "$work/err" ] && fail "$program found no window: $(cat "$work/err")"
    done
fi

command -v desktop-file-validate >/dev/null &&
    { desktop-file-validate "$root/packaging/vordel.desktop" || fail "the desktop entry is not valid"; }

[ "$failures" -eq 0 ] && echo "installed program: all checks passed"
[ "$failures" -eq 0 ]
