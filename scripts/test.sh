#!/usr/bin/env bash
# Sets up, builds and runs every test: a plain build (warnings as errors,
# each layer linked on its own to prove it calls nothing above it), the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, a user's plain
# Release build of every default target, and on amd64 the arm64 cross build
# with its tests under qemu and the Windows cross build with its tests and
# packages under Wine, whose pictures must be the native one.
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
    # A test that hangs fails within minutes instead of holding the run.
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORDEL_TESTS=ON -DVORDEL_BENCH=ON \
    -DVORDEL_WARNINGS_AS_ERRORS=ON -DVORDEL_LAYER_CHECK=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORDEL_SANITIZE=ON -DVORDEL_TESTS=ON -DVORDEL_BENCH=OFF \
    -DVORDEL_WARNINGS_AS_ERRORS=ON
configure_and_build build-release -DCMAKE_BUILD_TYPE=Release

if [ "$(dpkg --print-architecture)" = amd64 ]; then
    # The emulated build proves the other processor's arithmetic and picture;
    # the link-time optimisation is the native builds' to prove, and would
    # cost the emulated one its every layer compiled twice.
    run_suite build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVORDEL_TESTS=ON -DVORDEL_BENCH=OFF -DVORDEL_WARNINGS_AS_ERRORS=ON -DVORDEL_LINK_TIME_OPTIMISATION=OFF
    scripts/same_picture.sh build/app/vordel build-arm64/vordel-emulated
    # Wine's server for the build's prefix ends with the suite, passed or not.
    trap '[ -x build-windows/wine-run ] && build-windows/wine-run wineserver -k' EXIT
    run_suite build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVORDEL_TESTS=ON -DVORDEL_BENCH=OFF -DVORDEL_WARNINGS_AS_ERRORS=ON
    scripts/same_picture.sh build/app/vordel build-windows/vordel-emulated
fi
