#!/usr/bin/env bash
# Two builds of the program give the same picture: the snapshot PNGs, the
# redirected bytes and the refused mode's error report, byte for byte.
#   scripts/same_picture.sh PROGRAM OTHER_PROGRAM   (a program may be a wrapper that runs it under an emulator)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in 1 2; do
    program=${!side}
    VORDEL_DISPLAY=none VORDEL_SNAPSHOT="$work/picture$side.png" "$program" </dev/null >"$work/out$side"
    VORDEL_DISPLAY=mono "$program" </dev/null >"$work/mono$side" 2>/dev/null
done
cmp "$work/picture1.png" "$work/picture2.png"
cmp "$work/out1" "$work/out2"
cmp "$work/mono1" "$work/mono2"
grep -q 'Illegal function call in module VORDEL   at address 1000:0021' "$work/mono2"
echo "same picture: $1 and $2 agree byte for byte"
