#!/usr/bin/env bash
# Makes the README's picture from a fresh snapshot of the built program: the
# screen at the end of a run on a terminal (so the caption and the prompt
# are on it), enlarged 4:3 as the window shows it.
#   scripts/readme_picture.sh [PROGRAM] [OUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/app/vordel}")
out=${2:-$root/docs/picture.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A pseudo-terminal as the console; the end of script's input ends the wait.
script -qec "env VORDEL_DISPLAY=none VORDEL_SNAPSHOT=$work/snapshot.png $(printf '%q' "$program")" /dev/null \
    </dev/null >/dev/null
python3 "$root/packaging/make_pictures.py" "$work/snapshot.png" --picture "$out" 640
