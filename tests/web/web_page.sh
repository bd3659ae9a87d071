#!/usr/bin/env bash
# The web page end to end in one browser (chromium or firefox): builds it
# with Emscripten into WEB_BUILD, then loads it headless (page_session.py)
# and compares its screen with the native program's snapshot of a console
# run, made here on a pseudo-terminal (script). Skipped (77) without
# Emscripten, the browser or Debian's python3-websocket.
#   web_page.sh BROWSER SOURCE_DIR WEB_BUILD VORDEL
set -u
browser=$1
source_dir=$2
web_build=$3
vordel=$4
here=$(cd "$(dirname "$0")" && pwd)
declare -A browser_command=([chromium]=chromium [firefox]=firefox-esr)
for tool in emcmake "${browser_command[$browser]}" script; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import websocket' 2>/dev/null || { echo "no python3-websocket: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Emscripten's JavaScript optimiser finds its parser with any node.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source_dir" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DVORDEL_WARNINGS_AS_ERRORS=ON -DVORDEL_LAYER_CHECK=ON >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$web_build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }

# The native screen on a console, with a colour display and a monochrome
# one: a key ends the run after the picture (or the report), and the
# snapshot is the screen as the end leaves it. The report's pause throws
# away keys typed before it, so a key is typed again and again until the
# run has ended.
for display in none mono; do
    (while printf ' ' 2>/dev/null; do sleep 0.2; done) |
        env -u NO87 VORDEL_DISPLAY=$display VORDEL_SNAPSHOT="$work/$display.png" \
            script -qec "$vordel" /dev/null >/dev/null
    status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: the native console run ($display) ended with status $status"; exit 1; }
    [ -s "$work/$display.png" ] || { echo "FAIL: the native console run ($display) left no snapshot"; exit 1; }
done
# What the program writes when its output is redirected: the caption and
# the prompt, which the page's picture is named by.
env -u NO87 VORDEL_DISPLAY=none "$vordel" </dev/null >"$work/output.txt"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the native redirected run ended with status $status"; exit 1; }

/usr/bin/python3 "$here/page_session.py" "$browser" "$web_build/page" "$work/none.png" "$work/mono.png" \
    "$here/../fixtures/picture.png" "$work/output.txt"
