#!/usr/bin/env bash
# The program as it is installed: cmake --install into a folder, whose binary
# runs the headless picture with the exact bytes and finds its modules in
# the installed library folder (a window on a virtual X server, a
# terminal's screen); the build tree's binary still finds its own. Then the
# .deb: its fields and files, lintian without errors, the desktop entry
# valid, and its binary, unpacked into a folder, runs the headless picture
# with the exact bytes and finds its terminal module.
#   install_and_package.sh VORDEL BUILD_DIR [EMULATOR...]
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
for tool in cpack dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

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
    share/icons/hicolor/16x16/apps/vordel.png share/doc/vordel/copyright; do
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

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { fail "cpack failed: $(tail -5 "$work/cpack.log")"; }
deb=$(find "$build" -maxdepth 1 -name 'vordel_*.deb' -newer "$work/expected" | head -n 1)
if [ -n "$deb" ]; then
    dpkg-deb --info "$deb" >"$work/info"
    for field in 'Package: vordel' 'Section: graphics' 'Depends: .*libc6' 'Depends: .*libpng16-16' \
        'Depends: .*libchafa0'; do
        grep -q "^ $field" "$work/info" || fail "the package has no '$field': $(cat "$work/info")"
    done
    dpkg-deb --contents "$deb" >"$work/contents"
    for file in ./usr/bin/vordel ./usr/lib/vordel/vordel-window.so ./usr/lib/vordel/vordel-terminal.so \
        ./usr/share/man/man6/vordel.6.gz \
        ./usr/share/doc/vordel/copyright ./usr/share/doc/vordel/changelog.Debian.gz \
        ./usr/share/applications/vordel.desktop ./usr/share/icons/hicolor/48x48/apps/vordel.png; do
        grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
    done
    if command -v lintian >/dev/null; then
        lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(grep '^E:' "$work/lintian")"
    fi
    dpkg-deb -x "$deb" "$work/unpacked"
    file "$work/unpacked/usr/bin/vordel" 2>/dev/null | grep -q 'not stripped' && fail "the packaged binary is not stripped"
    headless_bytes_exact "$work/unpacked/usr/bin/vordel" || fail "the packaged binary's redirected bytes differ"
    terminal_module_found "${emulator[@]}" "$work/unpacked/usr/bin/vordel"
else
    fail "cpack made no .deb"
fi

[ "$failures" -eq 0 ] && echo "install and package: all checks passed"
[ "$failures" -eq 0 ]
