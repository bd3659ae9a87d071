#!/usr/bin/env bash
# The README's picture is what its script makes from a fresh snapshot of
# the program, byte for byte: a change to the picture shows up there.
set -u
vordel=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v script >/dev/null || { echo "SKIP: script(1) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/readme_picture.sh" "$vordel" "$work/picture.png" || { echo "FAIL: the script failed"; exit 1; }
cmp -s "$work/picture.png" "$root/docs/picture.png" ||
    { echo "FAIL: docs/picture.png is not what scripts/readme_picture.sh makes now; run it again"; exit 1; }
echo "README picture: as made afresh"
