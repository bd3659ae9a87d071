#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the tests) need
# and that are missing; says what it installs. Root uses apt-get directly,
# anyone else through sudo.
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config libpng-dev libsdl2-dev libchafa-dev)
test_packages=(libgtest-dev libbenchmark-dev libvterm-dev libmpfr-dev python3 tmux xvfb xdotool
               x11-apps openbox clang clang-tidy libclang-rt-dev valgrind bsdutils util-linux)

wanted=("${build_packages[@]}")
if [ "${1:-}" = "test" ]; then
    wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing the missing Debian packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
