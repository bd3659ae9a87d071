#!/usr/bin/env bash
# Makes the README's picture from a fresh snapshot of the built program: the
# screen at the end of a run on a terminal (so the caption and the prompt
# are on it), enlarged 4:3 as the window shows it.
#   scripts/readme_picture.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/picture.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A pseudo-terminal as the console; the end of script's input ends the wait.
script -qec "env VORDEL_DISPLAY=none VORDEL_SNAPSHOT=$work/snapshot.png $build/app/vordel" /dev/null </dev/null >/dev/null
python3 "$root/packaging/make_pictures.py" "$work/snapshot.png" --picture "$out" 640
