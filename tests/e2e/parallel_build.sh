#!/usr/bin/env bash
# A parallel Makefile build of the files the install carries beside the
# binary, from a fresh build folder, as a distribution's build tools run it:
# no rule may count on another having made its folder first.
#   parallel_build.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v make >/dev/null || { echo "SKIP: make is not installed"; exit 77; }

cmake -S "$source_dir" -B "$work/build" -G "Unix Makefiles" -DVORDEL_TESTS=OFF -DVORDEL_BENCH=OFF \
    >"$work/configure.log" 2>&1 || { echo "FAIL: configure: $(tail -5 "$work/configure.log")"; exit 1; }
grep -q '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' "$work/build/CMakeCache.txt" ||
    { echo "FAIL: a configure with no build type does not build RelWithDebInfo"; exit 1; }
make -C "$work/build" -j8 vordel_man_page >"$work/build.log" 2>&1 ||
    { echo "FAIL: the parallel build: $(grep -i 'error\|cannot' "$work/build.log" | head -5)"; exit 1; }
echo "parallel build: passed"
