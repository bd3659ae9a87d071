#!/usr/bin/env bash
# The whole binary under valgrind's memcheck: no invalid access and no leak,
# on a normal end and on an error end.
set -u
vordel=$1
command -v valgrind >/dev/null || { echo "no valgrind: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
    local name=$1
    shift
    env "$@" valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
        --show-leak-kinds=definite,indirect "$vordel" </dev/null >"$work/out" 2>"$work/log"
    local status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $name: status $status"
        cat "$work/log"
        failures=$((failures + 1))
    fi
}
check "normal end" VORDEL_DISPLAY=none
check "error end" VORDEL_DISPLAY=mono
[ "$failures" -eq 0 ] && echo "memcheck: clean"
[ "$failures" -eq 0 ]
