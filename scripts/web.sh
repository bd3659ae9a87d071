#!/usr/bin/env bash
# Sets up, builds the web page with Emscripten into build-web and serves it
# on localhost; prints its address. "scripts/web.sh build" only builds.
# The page's folder (build-web/page) works on any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# Emscripten's JavaScript optimiser finds its parser with any node.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVORDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-web
[ "${1:-}" = build ] && exit 0
port=${VORDEL_WEB_PORT:-8080}
echo "web: the page is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/page "$port"
