#!/usr/bin/env bash
# The window host on a virtual X server beside the least an SDL program does
# to show a frame (vordel_minimal_sdl_window, SDL's software renderer too),
# run in turn: the time from the start of the process to the first frame on
# the screen (the caption's rows lit) and to the complete frame (the prompt's
# row lit, the program waiting), as medians, and their ratio; then what each
# costs while it waits for a key: the share of one core and the wake-ups a
# second of all its threads, counted as bench/silent_wait.py counts them.
# Usage: bench/window_host_measure.sh [BUILD_DIR] [RUNS] [WAIT_SECONDS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
wait_seconds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
Xvfb -displayfd 3 -br -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
PYTHONPATH=$here python3 - "$build/app/vordel" "$build/bench/vordel_minimal_sdl_window" "$runs" "$wait_seconds" <<'PY'
import ctypes, ctypes.util, os, pty, select, statistics, subprocess, sys, time

from silent_wait import cpu_seconds, wake_ups

program, minimal, runs, wait_seconds = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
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

# Both windows are 960 x 720, centred on the 1280 x 1024 screen; a frame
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


def idle_cost(pid, seconds):
    """The share of one core the process takes while it waits, and its
    threads' wake-ups a second."""
    cpu, switches, start = cpu_seconds(pid), wake_ups(pid), time.monotonic()
    time.sleep(seconds)
    spent = time.monotonic() - start
    return (cpu_seconds(pid) - cpu) / spent * 100, (wake_ups(pid) - switches) / spent


def run(command, title, measure_wait):
    """Start to first and to complete frame, in ms, and when asked what the
    wait for a key costs. The program runs on a pseudo-terminal, as from a
    shell: it reads keys from its window only then."""
    env = dict(os.environ, VORDEL_DISPLAY="window")
    # The last run's window must be gone, or its picture would be taken
    # for this one's.
    deadline = time.perf_counter() + 5
    while (lit(caption_y) or lit(prompt_y)) and time.perf_counter() < deadline:
        time.sleep(0.01)
    start = time.perf_counter()
    pid, terminal = pty.fork()
    if pid == 0:
        os.execve(command, [command], env)
    first = complete = None
    while complete is None and time.perf_counter() - start < 10:
        now = time.perf_counter() - start
        if first is None and lit(caption_y):
            first = now
        if lit(prompt_y):
            complete = now
            first = first if first is not None else now
        select.select([], [], [], 0.001)
        while select.select([terminal], [], [], 0)[0]:
            os.read(terminal, 4096)
    if complete is None:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        os.close(terminal)
        return None
    waiting = idle_cost(pid, wait_seconds) if measure_wait else None
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "space"], check=True)
    _, status = os.waitpid(pid, 0)
    os.close(terminal)
    if os.waitstatus_to_exitcode(status) != 0:
        return None
    return first * 1000, complete * 1000, waiting


def run_until_done(command, title, measure_wait):
    """A virtual X server shared with other users of the machine now and then
    refuses a connection; such a run is made again."""
    for _ in range(3):
        result = run(command, title, measure_wait)
        if result is not None:
            return result
        print(f"{command}: a run failed to show its frame; made again", file=sys.stderr)
    sys.exit(f"{command}: three runs in a row failed")


sides = {"vordel": (program, "vordel"), "minimal SDL": (minimal, "minimal")}
results = {name: [] for name in sides}
for i in range(runs):
    for name, (command, title) in sides.items():
        results[name].append(run_until_done(command, title, measure_wait=(i == 0)))

medians = {}
for name, rows in results.items():
    medians[name] = statistics.median(r[1] for r in rows)
    print(f"{name}: start to first frame on screen: median {statistics.median(r[0] for r in rows):.1f} ms, "
          f"start to complete frame: median {medians[name]:.1f} ms (max {max(r[1] for r in rows):.1f} ms, "
          f"{runs} runs)")
print(f"complete frame, vordel / minimal SDL: {medians['vordel'] / medians['minimal SDL']:.2f}")
for name, rows in results.items():
    share, wakeups = rows[0][2]
    print(f"{name} waiting for a key: {share:.3f} % of one core, {wakeups:.1f} wake-ups a second "
          f"over {wait_seconds:g} s")
PY
