#!/bin/sh
# The NO87= entry of the environment is echoed before the program's own
# output; entries of other names, and an empty value, change nothing.
# Usage: numeric_start_message.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run() {
    # $1: output file; the rest: environment entries
    out=$1
    shift
    env VORDEL_DISPLAY=none "$@" "$program" </dev/null >"$out"
}

expect_same() {
    # $1: what; $2, $3: files
    if ! cmp -s "$2" "$3"; then
        echo "FAIL: $1"
        od -c "$2" | head -5
        failures=$((failures + 1))
    fi
}

run "$work/plain"
if [ "$(wc -c <"$work/plain")" -ne 87 ]; then
    echo "FAIL: the program's own output is not the usual 87 bytes"
    failures=$((failures + 1))
fi

printf 'hello\r\n' >"$work/expected"
cat "$work/plain" >>"$work/expected"
run "$work/echoed" 'NO87= hello'
expect_same "NO87= hello echoes hello CR LF first" "$work/echoed" "$work/expected"

run "$work/lower" 'no87=hello'
expect_same "no87= is another name" "$work/lower" "$work/plain"
run "$work/longer" 'NO87X=hello'
expect_same "NO87X= is another name" "$work/longer" "$work/plain"
run "$work/empty" 'NO87='
expect_same "an empty NO87= echoes nothing" "$work/empty" "$work/plain"
run "$work/spaces" 'NO87=   '
expect_same "NO87= of spaces echoes nothing" "$work/spaces" "$work/plain"

exit "$failures"
