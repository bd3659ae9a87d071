#!/usr/bin/env bash
# The Windows program's command line under Wine: --help and --version on
# standard output as exact bytes (no CR added), bad options refused with
# status 2 and nothing drawn, the terminal display said in one line to be
# unavailable with the run going on without it.
#   command_line.sh PROGRAM   (a wrapper that runs the exe under Wine)
set -u
vordel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$vordel" --help >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--help: status $status"
head -1 "$work/out" | cmp -s - <(printf 'Usage: vordel [OPTION]...\n') || fail "--help: $(head -1 "$work/out" | od -c)"
grep -q $'\r' "$work/out" && fail "--help has CR bytes"
[ -s "$work/err" ] && fail "--help wrote to standard error"

"$vordel" --version >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--version: status $status"
grep -qx 'vordel [0-9][0-9.]*' "$work/out" || fail "--version: $(od -c "$work/out")"

# No terminal is drawn on, so none is looked into.
"$vordel" --detect >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--detect: status $status"
printf 'no terminal: the terminal display is not available on Windows\n' | cmp -s - "$work/out" ||
    fail "--detect: $(cat "$work/out" "$work/err")"

for arguments in --bogus "--display=tv" "--picture=png" "--display=none stray"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    "$vordel" $arguments </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "$arguments: status $status"
    [ -s "$work/out" ] && fail "$arguments: drew on standard output"
    [ "$(tail -1 "$work/err")" = "Try 'vordel --help' for more information." ] ||
        fail "$arguments: standard error was: $(cat "$work/err")"
done

# No X server: the automatic choice finds no window and runs without one.
unset DISPLAY
printf 'lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n' >"$work/expected"
for named_by in --display=terminal VORDEL_DISPLAY=terminal; do
    if [ "$named_by" = --display=terminal ]; then
        "$vordel" --display=terminal </dev/null >"$work/out" 2>"$work/err"
    else
        VORDEL_DISPLAY=terminal "$vordel" </dev/null >"$work/out" 2>"$work/err"
    fi
    status=$?
    [ "$status" -eq 0 ] || fail "$named_by: status $status"
    cmp -s "$work/out" "$work/expected" || fail "$named_by: output differs: $(od -c "$work/out" | head -3)"
    printf 'vordel: %s: the terminal display is not available on Windows; choosing the display automatically\n' \
        "$named_by" | cmp -s - "$work/err" || fail "$named_by: standard error was: $(cat "$work/err")"
done

[ "$failures" -eq 0 ] && echo "windows command line: all checks passed"
[ "$failures" -eq 0 ]
