#!/usr/bin/env bash
# The whole binary under valgrind's memcheck: no invalid access and no leak,
# on a normal end and on an error end (a monochrome display refuses the
# graphics mode; it needs a terminal, so that run gets a pseudo terminal).
set -u
vordel=$1
for tool in valgrind script; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
memcheck="valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect"
memcheck+=" --show-leak-kinds=definite,indirect --log-file=$work/log"

fail() {
    echo "FAIL: $*"
    cat "$work/log"
    failures=$((failures + 1))
}

VORDEL_DISPLAY=none $memcheck "$vordel" </dev/null >"$work/out"
status=$?
[ "$status" -eq 0 ] || fail "normal end: status $status"

script -qec "VORDEL_DISPLAY=mono $memcheck $vordel </dev/null >$work/out; echo \$? >$work/status" /dev/null >/dev/null
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "error end: status $status"
grep -q "Illegal function call in module VORDEL" "$work/out" || fail "error end: no report: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "memcheck: clean"
[ "$failures" -eq 0 ]
