#!/usr/bin/env python3
"""How quietly each host waits for a key: the program is started, left to
draw and reach its wait, then watched for a while. The wake-ups are the
voluntary context switches of all its threads (/proc/PID/task/*/status),
the cost its CPU time (/proc/PID/stat); given a second binary, the two run
in turn, scenario by scenario, and their ratios are shown.

  silent_wait.py VORDEL [OTHER_VORDEL] [--seconds=10]
  silent_wait.py --wine=WINE_RUN VORDEL.EXE [OTHER.EXE] [--seconds=10]

The hosts: without a display (keys from the console terminal), without a
display with standard input a pipe that stays silent (the console
redirected), the terminal host (keys from the terminal), the terminal host
with standard input such a pipe, and the window (keys from the window) and
the window with standard input such a pipe, on an X server of the script's
own (Xvfb, no window manager: no key is sent).

With --wine (the build's wine-run, build-windows/wine-run) the programs are
Windows builds run under Wine, and the hosts are the Windows ones: without a
display (keys from the console, which Wine's conhost.exe makes of the
pseudo-terminal), the same with standard input a silent pipe, and the window
(keys from the window) and the window with standard input a silent pipe, on
an X server of the script's own (Xvfb, no window manager: no key is sent).
The program's own process is the Linux process Wine runs it in, all its
threads counted. Wine's other processes of the prefix are counted apart,
after the table, in three groups: the server (wineserver); the console's
conhost.exe and the desktop's explorer.exe; the prefix's services. Every
wait a Windows program makes goes through the server, which wakes about
once for each of the program's wake-ups: measured here, a program polling
every 10 ms (285 wake-ups a second) had the server at 285 a second, against
62 with the program asleep. Those 62 a second, and the services' 880 or so
(3.5 to 4.5 % of a core, nearly all of it one winedevice.exe), are Wine's
own with any program or none: no program can take them away.
"""

import os
import re
import signal
import subprocess
import sys
import time

SETTLE_S = 2.0
# Wine starts its server and the prefix's services first, and loads more.
WINE_SETTLE_S = 8.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# (name, display, standard input redirected)
SCENARIOS = [
    ("none, keys from the terminal", "none", False),
    ("none, standard input redirected", "none", True),
    ("terminal, keys from the terminal", "terminal", False),
    ("terminal, standard input redirected", "terminal", True),
    ("window, keys from the window", "window", False),
    ("window, standard input redirected", "window", True),
]
WINDOWS_SCENARIOS = [
    ("none, keys from the console", "none", False),
    ("none, standard input redirected", "none", True),
    ("window, keys from the window", "window", False),
    ("window, standard input redirected", "window", True),
]


def wake_ups(pid):
    total = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return 0
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except FileNotFoundError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def drain(fd):
    try:
        while os.read(fd, 1 << 16):
            pass
    except (BlockingIOError, OSError):
        pass


def wine_prefix(wine_run):
    with open(wine_run) as script:
        return re.search(r"WINEPREFIX='([^']*)'", script.read()).group(1)


# Wine's other processes of the prefix, by what they do for the program.
WINE_GROUPS = [
    ("server", lambda name: name.startswith("wineserver")),
    ("console, desktop", lambda name: name in ("conhost.exe", "explorer.exe")),
    ("services", lambda name: True),
]


def wine_processes(prefix, program):
    """The processes of the prefix but the program itself, by group."""
    entry = f"WINEPREFIX={prefix}".encode()
    groups = {group: [] for group, _ in WINE_GROUPS}
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) == program:
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as environ:
                if entry not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{name}/comm") as comm:
                command = comm.read().strip()
        except OSError:
            continue
        group = next(group for group, holds in WINE_GROUPS if holds(command))
        groups[group].append(int(name))
    return [groups[group] for group, _ in WINE_GROUPS]


class Counted:
    """The wake-ups and CPU of a set of processes from now on."""

    def __init__(self, pids):
        self.pids = pids
        self.start = {pid: (wake_ups(pid), cpu_seconds(pid)) for pid in pids}

    def since(self):
        switches = sum(wake_ups(pid) - self.start[pid][0] for pid in self.pids if os.path.exists(f"/proc/{pid}"))
        cpu = sum(cpu_seconds(pid) - self.start[pid][1] for pid in self.pids if os.path.exists(f"/proc/{pid}"))
        return switches, cpu


def measure(command, display, redirected, seconds, x_display, wine=None):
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
        if display == "window":
            environment.update(DISPLAY=x_display)
        os.execve(command[0], command, environment)
    os.close(silent_read)
    until = time.monotonic() + (WINE_SETTLE_S if wine else SETTLE_S)
    while time.monotonic() < until:
        drain(main_side)
        time.sleep(0.05)
    counted = [Counted([pid])] + ([Counted(pids) for pids in wine_processes(wine["prefix"], pid)] if wine else [])
    start = time.monotonic()
    # The terminal's output is read now and then, as a terminal would.
    while time.monotonic() < start + seconds:
        drain(main_side)
        time.sleep(0.5)
    elapsed = time.monotonic() - start
    results = [group.since() for group in counted]
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    for fd in (main_side, side, silent_write):
        os.close(fd)
    return [(switches / elapsed, 100 * cpu / elapsed) for switches, cpu in results]


class XServer:
    """An X server of the script's own for the window."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            self.display = ":" + display.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class WineSession:
    """Wine's desktop serves the prefix's windows on the X server it was
    started with: the prefix's server is ended before and after, and the X
    server is started after it."""

    def __init__(self, wine_run):
        self.wine_run = wine_run
        self.prefix = wine_prefix(wine_run)
        self.end_server()
        self.x_server = XServer()

    def end_server(self):
        subprocess.run([self.wine_run, "wineserver", "-k"], stderr=subprocess.DEVNULL)

    def close(self):
        self.end_server()
        self.x_server.close()


def main():
    options = {argument.split("=", 1)[0]: argument.split("=", 1)[1] for argument in sys.argv[1:]
               if argument.startswith("--") and "=" in argument}
    arguments = [argument for argument in sys.argv[1:] if not argument.startswith("--")]
    seconds = float(options.get("--seconds", 10.0))
    if not arguments:
        print(__doc__)
        return 2
    session = WineSession(os.path.abspath(options["--wine"])) if "--wine" in options else None
    x_server = session.x_server if session else XServer()
    wine = {"prefix": session.prefix} if session else None
    commands = [[session.wine_run, os.path.abspath(vordel)] if session else [vordel] for vordel in arguments]
    scenarios = WINDOWS_SCENARIOS if session else SCENARIOS
    cell = "{0:9.1f} wake-ups/s {1:5.2f} %"
    wine_lines = []
    try:
        print(f"{'host':40} " + "".join(f"{'binary ' + str(i + 1):>26}" for i in range(len(arguments)))
              + ("     ratio 2/1" if len(arguments) == 2 else ""))
        for name, display, redirected in scenarios:
            results = [measure(command, display, redirected, seconds, x_server.display, wine)
                       for command in commands]
            cells = "".join(cell.format(*result[0]) for result in results)
            ratio = ""
            if len(results) == 2:
                ratio = f"   {results[1][0][0] / results[0][0][0]:.4f}" if results[0][0][0] else "   -"
            print(f"{name:40} {cells}{ratio}", flush=True)
            for index, result in enumerate(results):
                for (group, _), figures in zip(WINE_GROUPS, result[1:]):
                    wine_lines.append(f"{name + ', binary ' + str(index + 1):50} {group:18} {cell.format(*figures)}")
        if wine_lines:
            print("\nWine's other processes meanwhile:")
            print("\n".join(wine_lines))
    finally:
        if session:
            session.close()
        else:
            x_server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
