#!/usr/bin/env bash
# The end of the run's snapshot (VORDEL_SNAPSHOT) against the files it may
# meet: it replaces a regular file whole or not at all, follows a symbolic
# link to the file it names, leaves the other hard links of the old file
# alone, refuses what is not a regular file without waiting on it, and a
# snapshot not written is one line on standard error and exit status 1.
# Each case runs in a folder of its own, on the headless host with
# redirected streams, so its standard output must stay the usual bytes.
#   snapshot_files.sh VORDEL
set -u
vordel=$1
here=$(cd "$(dirname "$0")" && pwd)
reference="$here/../fixtures/picture.png"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($name): $*"; failures=$((failures + 1)); }

printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/expected"
printf 'an old picture\n' >"$work/old"

# What a case's folder is made of before the run, each a shell command run in it.
setup_new=':'
setup_old='cp "$work/old" snap.png'
setup_folder_missing=':'
setup_fifo='mkfifo snap.png'
setup_directory='mkdir snap.png'
setup_device='ln -s /dev/full snap.png'
setup_symlink='cp "$work/old" target.png && ln -s target.png snap.png'
setup_dangling='mkdir sub && ln -s sub/target.png snap.png'
setup_hard_link='cp "$work/old" snap.png && ln snap.png other.png'

# What must hold after it, run in the folder.
is_picture() { python3 "$here/png_same_pixels.py" "$reference" "$1" >/dev/null; }
same_as_old() { cmp -s "$work/old" "$1"; }
files_are() { [ "$(ls -A | tr '\n' ' ')" = "$1" ]; }
check_picture() { is_picture snap.png && files_are "snap.png "; }
check_kept() { same_as_old snap.png && files_are "snap.png "; }
check_folder_missing() { files_are ""; }
check_fifo() { [ -p snap.png ] && files_are "snap.png "; }
check_directory() { [ -d snap.png ] && files_are "snap.png "; }
check_device() { [ "$(readlink snap.png)" = /dev/full ] && files_are "snap.png "; }
check_symlink() { [ "$(readlink snap.png)" = target.png ] && is_picture target.png && files_are "snap.png target.png "; }
check_dangling() { [ "$(readlink snap.png)" = sub/target.png ] && is_picture sub/target.png && files_are "snap.png sub "; }
check_hard_link() { is_picture snap.png && same_as_old other.png && files_are "other.png snap.png "; }

# name | setup | snapshot path | largest file in KB (a full disk) | status | what standard error says | check
cases=(
    "a new file|new|snap.png|unlimited|0||check_picture"
    "a good file is replaced|old|snap.png|unlimited|0||check_picture"
    "a full disk keeps the good file|old|snap.png|4|1|snapshot snap.png not written: File too large|check_kept"
    "a missing folder|folder_missing|none/snap.png|unlimited|1|snapshot none/snap.png not written: No such file or directory|check_folder_missing"
    "a FIFO is refused, not waited on|fifo|snap.png|unlimited|1|snapshot snap.png not written: not a regular file|check_fifo"
    "a directory is refused|directory|snap.png|unlimited|1|snapshot snap.png not written: not a regular file|check_directory"
    "a link to a device is refused|device|snap.png|unlimited|1|snapshot snap.png not written: not a regular file|check_device"
    "a symbolic link stays, its file is replaced|symlink|snap.png|unlimited|0||check_symlink"
    "a dangling link makes its file|dangling|snap.png|unlimited|0||check_dangling"
    "another hard link keeps the old file|hard_link|snap.png|unlimited|0||check_hard_link"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name setup path file_limit_kb want_status want_said check <<<"$entry"
    folder=$(mktemp -d "$work/case.XXXXXX")
    setup_command="setup_$setup"
    (cd "$folder" && eval "${!setup_command}") || { fail "setup failed"; continue; }
    # A full disk is a file size limit: writing past it fails with EFBIG
    # once SIGXFSZ is ignored.
    (
        cd "$folder" && trap '' XFSZ && ulimit -f "$file_limit_kb" &&
            VORDEL_DISPLAY=none VORDEL_SNAPSHOT="$path" exec timeout 20 "$vordel" \
                </dev/null >"$work/out" 2>"$work/err"
    )
    status=$?
    [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status"
    cmp -s "$work/out" "$work/expected" || fail "standard output differs: $(od -c "$work/out" | head -3)"
    if [ -z "$want_said" ]; then
        [ -s "$work/err" ] && fail "standard error said: $(cat "$work/err")"
    else
        [ "$(cat "$work/err")" = "vordel: $want_said" ] || fail "standard error said: $(cat "$work/err")"
    fi
    (cd "$folder" && "$check") || fail "the folder holds: $(cd "$folder" && ls -lA)"
done

# An error report's run ends with status 0; a snapshot not written makes it
# 1, and the report stays as it was.
name="an error report with a snapshot refused"
mkfifo "$work/fifo.png"
setsid -w env VORDEL_DISPLAY=mono VORDEL_SNAPSHOT="$work/fifo.png" timeout 20 "$vordel" </dev/null >"$work/mono" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1"
cmp -s "$work/mono" <(printf '\r\nIllegal function call in module VORDEL   at address 1000:0021\r\n') ||
    fail "the report differs: $(od -c "$work/mono" | head -5)"
[ "$(grep -c "snapshot" "$work/err")" -eq 1 ] || fail "standard error said: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "snapshot files: all ${#cases[@]} cases and the error report passed"
[ "$failures" -eq 0 ]
