#!/usr/bin/env bash
# The window host on a virtual X server: the time from the start of the
# process to the first frame on the screen (the caption drawn) and to the
# complete frame (the prompt drawn, the program waiting), as the median of
# several runs, and the share of one core the program takes while it waits.
# Usage: bench/window_host_measure.sh [BUILD_DIR] [RUNS] [WAIT_SECONDS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
wait_seconds=${3:-5}
work=$(mktemp -d)
Xvfb -displayfd 3 -br -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
python3 - "$build/app/vordel" "$runs" "$wait_seconds" <<'PY'
import ctypes, ctypes.util, os, pty, select, statistics, subprocess, sys, time

program, runs, wait_seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
display = xlib.XOpenDisplay(None)
root = xlib.XDefaultRootWindow(display)
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2

# The default window, 960 x 720, centred on the 1280 x 1024 screen; a frame
# pixel row is 3.6 screen rows. The caption is on frame row 3, the prompt on
# frame row 180.
left, top, width = 160, 152, 960
caption_y, prompt_y = top + int(3.5 * 3.6), top + int(180.5 * 3.6)

def lit(y):
    image = xlib.XGetImage(display, root, left, y, width, 1, ALL_PLANES, Z_PIXMAP)
    try:
        return any(xlib.XGetPixel(image, x, 0) & 0xFFFFFF for x in range(0, width, 2))
    finally:
        xlib.XDestroyImage(image)

def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

def run(measure_wait):
    env = dict(os.environ, VORDEL_DISPLAY="window")
    start = time.perf_counter()
    pid, terminal = pty.fork()
    if pid == 0:
        os.execve(program, [program], env)
    first = complete = None
    while complete is None and time.perf_counter() - start < 10:
        now = time.perf_counter() - start
        if first is None and lit(caption_y):
            first = now
        if lit(prompt_y):
            complete = now
        select.select([], [], [], 0.001)
        while select.select([terminal], [], [], 0)[0]:
            os.read(terminal, 4096)
    share = None
    if measure_wait:
        before = cpu_seconds(pid)
        time.sleep(wait_seconds)
        share = (cpu_seconds(pid) - before) / wait_seconds * 100
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^vordel$"],
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "space"], check=True)
    _, status = os.waitpid(pid, 0)
    os.close(terminal)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"vordel ended with {status}")
    return first * 1000, complete * 1000, share

results = [run(measure_wait=(i == 0)) for i in range(runs)]
print(f"start to first frame on screen: median {statistics.median(r[0] for r in results):.1f} ms, "
      f"start to complete frame: median {statistics.median(r[1] for r in results):.1f} ms "
      f"(max {max(r[1] for r in results):.1f} ms, {runs} runs)")
print(f"CPU while waiting for a key: {results[0][2]:.2f} % of one core over {wait_seconds:g} s")
PY
