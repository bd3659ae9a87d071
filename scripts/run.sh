#!/usr/bin/env bash
# Sets up, builds and runs the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORDEL_TESTS=OFF -DVORDEL_BENCH=OFF \
    -DVORDEL_WARNINGS_AS_ERRORS=OFF -DVORDEL_LAYER_CHECK=OFF >/dev/null
cmake --build build --target vordel
exec build/app/vordel "$@"
