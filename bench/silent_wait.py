#!/usr/bin/env python3
"""How quietly each host waits for a key: the program is started, left to
draw and reach its wait, then watched for a while. The wake-ups are the
voluntary context switches of all its threads (/proc/PID/task/*/status),
the cost its CPU time (/proc/PID/stat); given a second binary, the two run
in turn, scenario by scenario, and their ratios are shown.

  silent_wait.py VORDEL [OTHER_VORDEL] [--seconds=10]

The hosts: without a display (keys from the console terminal), without a
display with standard input a pipe that stays silent (the console
redirected), the terminal host (keys from the terminal), and the terminal
host with standard input such a pipe.
"""

import os
import signal
import sys
import time

SETTLE_S = 2.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

SCENARIOS = [
    ("none, keys from the terminal", "none", False),
    ("none, standard input redirected", "none", True),
    ("terminal, keys from the terminal", "terminal", False),
    ("terminal, standard input redirected", "terminal", True),
]


def wake_ups(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def drain(fd):
    try:
        while os.read(fd, 1 << 16):
            pass
    except (BlockingIOError, OSError):
        pass


def measure(vordel, display, redirected, seconds):
    main_side, side = os.openpty()
    os.set_blocking(main_side, False)
    silent_read, silent_write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        import fcntl
        import termios
        fcntl.ioctl(side, termios.TIOCSCTTY, 0)
        os.dup2(silent_read if redirected else side, 0)
        os.dup2(side, 1)
        os.dup2(side, 2)
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("TMUX", "STY", "DISPLAY", "WAYLAND_DISPLAY")}
        environment.update(VORDEL_DISPLAY=display, TERM="xterm-256color", VORDEL_PICTURE="symbols")
        os.execve(vordel, [vordel], environment)
    os.close(silent_read)
    until = time.monotonic() + SETTLE_S
    while time.monotonic() < until:
        drain(main_side)
        time.sleep(0.05)
    switches, cpu = wake_ups(pid), cpu_seconds(pid)
    start = time.monotonic()
    # The terminal's output is read now and then, as a terminal would.
    while time.monotonic() < start + seconds:
        drain(main_side)
        time.sleep(0.5)
    elapsed = time.monotonic() - start
    switches, cpu = wake_ups(pid) - switches, cpu_seconds(pid) - cpu
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    for fd in (main_side, side, silent_write):
        os.close(fd)
    return switches / elapsed, 100 * cpu / elapsed


def main():
    arguments = [argument for argument in sys.argv[1:] if not argument.startswith("--seconds=")]
    seconds = next((float(argument.split("=", 1)[1]) for argument in sys.argv[1:]
                    if argument.startswith("--seconds=")), 10.0)
    if not arguments:
        print(__doc__)
        return 2
    print(f"{'host':40} " + "".join(f"{'binary ' + str(i + 1):>26}" for i in range(len(arguments)))
          + ("     ratio 2/1" if len(arguments) == 2 else ""))
    for name, display, redirected in SCENARIOS:
        results = [measure(vordel, display, redirected, seconds) for vordel in arguments]
        cells = "".join(f"{rate:9.1f} wake-ups/s {share:5.2f} %" for rate, share in results)
        ratio = ""
        if len(results) == 2:
            ratio = f"   {results[1][0] / results[0][0]:.4f}" if results[0][0] else "   -"
        print(f"{name:40} {cells}{ratio}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
