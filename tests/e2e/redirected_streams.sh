#!/usr/bin/env bash
# The built program with redirected standard streams: the exact bytes, the
# exit status, the snapshot, and the bad cases that must change neither.
set -u
vordel=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected="$work/expected"
printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$expected"

# An empty input ends the program at the first poll; status 0.
env -u VORDEL_DISPLAY VORDEL_DISPLAY=none "$vordel" </dev/null >"$work/out"
status=$?
[ "$status" -eq 0 ] || fail "empty input: status $status"
cmp -s "$work/out" "$expected" || fail "empty input: output differs: $(od -c "$work/out" | head -3)"

# The first byte of the input ends the wait.
printf 'xyz' | VORDEL_DISPLAY=none "$vordel" >"$work/out2"
status=$?
[ "$status" -eq 0 ] || fail "one byte: status $status"
cmp -s "$work/out2" "$expected" || fail "one byte: output differs"

# Paced, the same bytes: only the screen keeps the machine's time.
VORDEL_DISPLAY=none "$vordel" --pace=8088:50 </dev/null >"$work/paced"
status=$?
[ "$status" -eq 0 ] || fail "paced: status $status"
cmp -s "$work/paced" "$expected" || fail "paced: output differs"

# The snapshot holds the picture: 10752 white pixels, the rest black, each
# where the reference has it.
VORDEL_DISPLAY=none VORDEL_SNAPSHOT="$work/snap.png" "$vordel" </dev/null >/dev/null
colours=$(python3 "$here/png_colours.py" "$work/snap.png")
want=$'320 200\n000000 53248\nFFFFFF 10752'
[ "$colours" = "$want" ] || fail "snapshot colours: $colours"
python3 "$here/png_same_pixels.py" "$here/../fixtures/picture.png" "$work/snap.png" ||
    fail "the snapshot is not the reference picture"

# A snapshot that cannot be written: one line on standard error and status
# 1; the output does not change.
VORDEL_DISPLAY=none VORDEL_SNAPSHOT="$work/missing/dir/snap.png" "$vordel" </dev/null >"$work/out3" 2>"$work/err3"
status=$?
[ "$status" -eq 1 ] || fail "unwritable snapshot: status $status"
cmp -s "$work/out3" "$expected" || fail "unwritable snapshot: output differs"
[ "$(wc -l <"$work/err3")" -eq 1 ] || fail "unwritable snapshot: stderr was: $(cat "$work/err3")"
grep -q "snapshot" "$work/err3" || fail "unwritable snapshot: unclear message: $(cat "$work/err3")"

# A snapshot to a device is refused: the same single line. (The full disk
# itself is in snapshot_files.sh.)
if [ -w /dev/full ]; then
    VORDEL_DISPLAY=none VORDEL_SNAPSHOT=/dev/full "$vordel" </dev/null >/dev/null 2>"$work/err5"
    status=$?
    [ "$status" -eq 1 ] || fail "snapshot to /dev/full: status $status"
    [ "$(wc -l <"$work/err5")" -eq 1 ] || fail "snapshot to /dev/full: stderr was: $(cat "$work/err5")"
fi

# A reader that goes away, a full disk and a closed output change nothing.
VORDEL_DISPLAY=none "$vordel" </dev/null | head -c 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "closed pipe: status $status"
if [ -w /dev/full ]; then
    VORDEL_DISPLAY=none "$vordel" </dev/null >/dev/full
    status=$?
    [ "$status" -eq 0 ] || fail "full disk: status $status"
fi
VORDEL_DISPLAY=none "$vordel" </dev/null >&-
status=$?
[ "$status" -eq 0 ] || fail "closed output: status $status"
VORDEL_DISPLAY=none "$vordel" <&- >"$work/out4"
status=$?
[ "$status" -eq 0 ] || fail "closed input: status $status"
cmp -s "$work/out4" "$expected" || fail "closed input: output differs"

# A display without colour graphics refuses the program's mode selection:
# the report alone goes to the stream, with no pause, and the status is 0.
setsid env VORDEL_DISPLAY=mono "$vordel" </dev/null >"$work/mono" 2>/dev/null
status=$?
[ "$status" -eq 0 ] || fail "mono: status $status"
cmp -s "$work/mono" <(printf '\r\nIllegal function call in module VORDEL   at address 1000:0021\r\n') \
    || fail "mono: report differs: $(od -c "$work/mono" | head -5)"

if [ "$failures" -eq 0 ]; then
    echo "redirected streams: all checks passed"
fi
[ "$failures" -eq 0 ]
