#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the tests) need
# and that are missing; says what it installs. Root uses apt-get directly,
# anyone else through sudo. On an amd64 machine the tests also cross-build
# for arm64 and run that build under qemu, with Debian's multiarch packages,
# and for Windows, run under Wine.
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config python3 libpng-dev libsdl2-dev libchafa-dev libncurses-dev)
test_packages=(libgtest-dev libbenchmark-dev libvterm-dev libmpfr-dev tmux screen xvfb xdotool xterm
               x11-apps openbox clang clang-tidy libclang-rt-dev valgrind bsdutils util-linux
               dpkg-dev debhelper lintian rpm rpmlint desktop-file-utils emscripten chromium firefox-esr python3-websocket)
# The Windows build: MinGW-w64, GoogleTest's sources to build for it, zlib
# for it, NSIS for its installer, and Wine to run it all.
windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest nsis wine)
cross_packages=(crossbuild-essential-arm64 qemu-user libpng-dev:arm64 libsdl2-dev:arm64 libchafa-dev:arm64
                libgtest-dev:arm64 libvterm-dev:arm64 libmpfr-dev:arm64 libncurses-dev:arm64)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

wanted=("${build_packages[@]}")
if [ "${1:-}" = "test" ]; then
    wanted+=("${test_packages[@]}")
    if [ "$(dpkg --print-architecture)" = amd64 ]; then
        wanted+=("${cross_packages[@]}" "${windows_packages[@]}")
        if ! dpkg --print-foreign-architectures | grep -qx arm64; then
            echo "setup: adding the arm64 architecture for the cross build"
            "${as_root[@]}" dpkg --add-architecture arm64
        fi
    fi
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing the missing Debian packages: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
