#!/usr/bin/env bash
# Sets up, builds and runs every test: a plain build (warnings as errors,
# each layer linked on its own to prove it calls nothing above it), the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a user's
# plain Release build of every default target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

run_suite() {
    configure_and_build "$@"
    ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORDEL_TESTS=ON -DVORDEL_BENCH=ON \
    -DVORDEL_WARNINGS_AS_ERRORS=ON -DVORDEL_LAYER_CHECK=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORDEL_SANITIZE=ON -DVORDEL_TESTS=ON -DVORDEL_BENCH=OFF \
    -DVORDEL_WARNINGS_AS_ERRORS=ON
configure_and_build build-release -DCMAKE_BUILD_TYPE=Release
