#!/usr/bin/env python3
"""Runs the program on a pseudo-terminal of a size of the test's choosing,
one a tmux pane cannot have: waits until it draws its picture in the form
expected, types a key, and checks that the run ends with status 0 and gives
the terminal back with its modes as found. Standard library only.

  pty_session.py VORDEL COLUMNS ROWS WIDTH_PX HEIGHT_PX FORM [MEMORY_KB] [NAME=VALUE...]

FORM is how the picture must be drawn: "symbols" (the prompt is then text
of the terminal's own) or "sixel". MEMORY_KB, when not 0, is the address
space the program may take. NAME=VALUE entries are added to its environment.
"""

import fcntl
import os
import resource
import select
import struct
import sys
import termios
import time

PROMPT = b"PRESS ANY KEY TO CONTINUE"
BEGIN_UPDATE, END_UPDATE = b"\x1b[?2026h", b"\x1b[?2026l"
SIXEL_START = b"\x1bP"
LEAVE_SCREEN = b"\x1b[?1049l"
# Each wait gives up after this long: the run takes a second or two.
PATIENCE_S = 60


def drawn(output, mark):
    """Whether the output holds a complete frame that shows mark."""
    start = output.find(BEGIN_UPDATE)
    while start >= 0:
        end = output.find(END_UPDATE, start)
        if end < 0:
            return False
        if mark in output[start:end]:
            return True
        start = output.find(BEGIN_UPDATE, end)
    return False


def rest_of_run(main_side, pid, status):
    """Ends the program if it still runs (status None), then gives what is
    left to read on the main side."""
    if status is None:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    rest = bytearray()
    while select.select([main_side], [], [], 0)[0]:
        try:
            chunk = os.read(main_side, 1 << 20)
        except OSError:
            break
        if not chunk:
            break
        rest += chunk
    return bytes(rest)


def follow_run(main_side, pid, respond, patience_s=PATIENCE_S):
    """Reads the main side while the program pid runs, for up to patience_s
    (None: as long as it runs), after each poll typing what
    respond(output, quiet) gives, if anything; quiet when nothing came.
    Gives all the output and the exit status, None when it was ended here."""
    output = bytearray()
    status = None
    until = None if patience_s is None else time.monotonic() + patience_s
    while status is None and (until is None or time.monotonic() < until):
        quiet = not select.select([main_side], [], [], 0.05)[0]
        if not quiet:
            try:
                output += os.read(main_side, 1 << 20)
            except OSError:
                pass
        typed = respond(output, quiet)
        if typed:
            os.write(main_side, typed)
        ended, wait_status = os.waitpid(pid, os.WNOHANG)
        if ended:
            status = os.waitstatus_to_exitcode(wait_status)
    output += rest_of_run(main_side, pid, status)
    return bytes(output), status


def start_program(vordel, side, memory_kb, environment, arguments=()):
    pid = os.fork()
    if pid == 0:
        try:
            os.setsid()
            fcntl.ioctl(side, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(side, fd)
            if memory_kb:
                limit = memory_kb * 1024
                resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
            os.execve(vordel, [vordel, *arguments], environment)
        finally:
            os._exit(127)
    return pid


def main():
    vordel = sys.argv[1]
    columns, rows, width_px, height_px = (int(value) for value in sys.argv[2:6])
    form = sys.argv[6]
    memory_kb = int(sys.argv[7]) if len(sys.argv) > 7 else 0
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("TMUX", "DISPLAY", "WAYLAND_DISPLAY", "COLORTERM")}
    environment["VORDEL_DISPLAY"] = "terminal"
    environment.update(entry.split("=", 1) for entry in sys.argv[8:])

    main_side, side = os.openpty()
    fcntl.ioctl(side, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, width_px, height_px))
    found = termios.tcgetattr(side)
    pid = start_program(vordel, side, memory_kb, environment)

    mark = PROMPT if form == "symbols" else SIXEL_START
    typed = False

    def respond(output, _quiet):
        nonlocal typed
        if typed or not drawn(output, mark):
            return None
        typed = True
        return b"x"

    output, status = follow_run(main_side, pid, respond)

    failures = []
    if not typed:
        failures.append(f"no {form} picture was drawn; the output ends {bytes(output[-200:])!r}")
    if status != 0:
        failures.append(f"the run ended with {status}, not status 0")
    if termios.tcgetattr(side) != found:
        failures.append("the terminal's modes were not given back")
    if not output.endswith(LEAVE_SCREEN):
        failures.append("the program's screen was not left at the end")
    for failure in failures:
        print(f"FAIL ({columns}x{rows} cells, {width_px}x{height_px} px): {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
