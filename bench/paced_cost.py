#!/usr/bin/env python3
"""The CPU a paced drawing costs beside an unpaced one, on a terminal (a
pseudo-terminal of 120 x 40, braille symbols) and with no display, each
pair run in turn in one run of this script. For each run: CPU seconds
(user and system), voluntary wake-ups, the frames the terminal was sent
(synchronised updates) and their bytes. The aim: a paced run's CPU within
1.5 x the unpaced run's plus what its frames cost, a frame's cost taken
from the unpaced run, which draws the screen once.

  paced_cost.py VORDEL [MACHINE:N]   (default 8088:4, about 12 s)"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

VORDEL = os.path.abspath(sys.argv[1])
PACE = sys.argv[2] if len(sys.argv) > 2 else "8088:4"
PROMPT = b"PRESS ANY KEY TO CONTINUE"
FRAME = b"\x1b[?2026h"


def run_on_terminal(pace):
    """The program on a pseudo-terminal, a key once the prompt is shown."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm-256color", VORDEL_PICTURE="braille", COLUMNS="120", LINES="40")
        arguments = [VORDEL, "--display=terminal"] + ([f"--pace={pace}"] if pace else [])
        os.execv(VORDEL, arguments)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 120, 0, 0))
    output = b""
    sent = False
    while True:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                break
            if not data:
                break
            output += data
        if not sent and PROMPT in output:
            time.sleep(0.2)
            os.write(fd, b"x")
            sent = True
    _, _, usage = os.wait4(pid, 0)
    os.close(fd)
    return usage, output.count(FRAME), len(output)


def run_headless(pace):
    pid = os.fork()
    if pid == 0:
        null = os.open(os.devnull, os.O_RDWR)
        for stream in (0, 1):
            os.dup2(null, stream)
        os.environ["VORDEL_DISPLAY"] = "none"
        os.execv(VORDEL, [VORDEL] + ([f"--pace={pace}"] if pace else []))
    _, _, usage = os.wait4(pid, 0)
    return usage, 0, 0


def cpu(usage):
    return usage.ru_utime + usage.ru_stime


def main():
    print(f"pace {PACE}")
    for name, runner in (("terminal", run_on_terminal), ("no display", run_headless)):
        started = time.monotonic()
        unpaced, unpaced_frames, unpaced_bytes = runner(None)
        unpaced_wall = time.monotonic() - started
        started = time.monotonic()
        paced, frames, sent = runner(PACE)
        paced_wall = time.monotonic() - started
        frame_cpu = cpu(unpaced) / max(unpaced_frames, 1) if unpaced_frames else 0.0
        allowed = 1.5 * (cpu(unpaced) + frames * frame_cpu)
        print(f"{name}:")
        print(f"  unpaced  {unpaced_wall:6.2f} s wall, {cpu(unpaced) * 1000:7.1f} ms CPU, "
              f"{unpaced.ru_nvcsw:5d} wake-ups, {unpaced_frames:4d} frames, {unpaced_bytes:8d} bytes")
        print(f"  paced    {paced_wall:6.2f} s wall, {cpu(paced) * 1000:7.1f} ms CPU, "
              f"{paced.ru_nvcsw:5d} wake-ups, {frames:4d} frames, {sent:8d} bytes")
        print(f"  paced CPU / (unpaced CPU + its frames) = {cpu(paced) / (allowed / 1.5):.2f} (aim 1.5); "
              f"{frames / paced_wall:.1f} frames a second")


if __name__ == "__main__":
    main()
