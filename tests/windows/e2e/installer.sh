#!/usr/bin/env bash
# The Windows packages under Wine: the zip's exe runs the headless picture;
# the installer installs silently into the prefix (the exe, the Start-menu
# shortcut, the uninstaller registered for Apps & features), the installed
# exe runs the headless picture, and the uninstaller removes everything.
#   installer.sh WINE_RUN PREFIX ZIP INSTALLER
set -u
wine_run=$1
prefix=$2
zip=$3
installer=$4
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/../../fixtures/picture.png"
same_pixels="$here/../../e2e/png_same_pixels.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

installed="$prefix/drive_c/Program Files/vordel"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/vordel.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vordel'
printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/expected"

# headless_picture NAME EXE: the exe's redirected bytes and snapshot.
headless_picture() {
    (cd "$work" && "$wine_run" "$2" --display=none --snapshot="$1.png" </dev/null >"$work/$1.out")
    local status=$?
    [ "$status" -eq 0 ] || fail "$1: status $status"
    cmp -s "$work/$1.out" "$work/expected" || fail "$1: output differs: $(od -c "$work/$1.out" | head -3)"
    python3 "$same_pixels" "$fixture" "$work/$1.png" || fail "$1: the snapshot is not the reference picture"
}

(cd "$work" && unzip -q "$zip") || fail "the zip does not unpack"
unpacked=$(find "$work" -name vordel.exe | head -n 1)
for file in README.txt LICENSE.txt; do
    [ -s "$(dirname "$unpacked")/$file" ] || fail "the zip has no $file"
done
headless_picture zip "$unpacked"

# The installer ends when it has installed.
"$wine_run" "$installer" /S
[ -x "$installed/vordel.exe" ] || fail "nothing installed in Program Files"
[ -s "$shortcut" ] || fail "no Start-menu shortcut"
"$wine_run" reg query "$key" >"$work/registered" 2>/dev/null || fail "no uninstaller registered"
grep -q 'UninstallString' "$work/registered" || fail "the registration has no uninstall command: $(cat "$work/registered")"
headless_picture installed 'C:\Program Files\vordel\vordel.exe'

# The uninstaller runs a copy of itself and returns at once: its work is
# waited for.
"$wine_run" 'C:\Program Files\vordel\uninstall.exe' /S
for _ in $(seq 100); do
    [ -e "$installed" ] || break
    sleep 0.1
done
[ -e "$installed" ] && fail "the uninstaller left $(ls "$installed")"
[ -e "$shortcut" ] && fail "the uninstaller left the shortcut"
"$wine_run" reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left its registration"

[ "$failures" -eq 0 ] && echo "windows packages: all checks passed"
[ "$failures" -eq 0 ]
