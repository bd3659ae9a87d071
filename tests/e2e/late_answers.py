#!/usr/bin/env python3
"""Runs the program on a pseudo-terminal whose answers to its questions come
late, as over a slow link: whole, after a key typed ahead has ended the run,
or split by a pause while the program waits for a key. Nothing of an answer
may be left for the shell afterwards (nor echoed by the terminal), and no
part of one may be taken as a key. Standard library only.

  late_answers.py VORDEL
"""

import os
import select
import sys
import termios
import time

from pty_session import PROMPT, drawn, rest_of_run, start_program

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
ANSWER = b"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c"
HEAD, TAIL = b"\x1b[?6", b"2;22c"
# A split answer pauses this long between its head and its tail.
PAUSE_S = 0.3
PATIENCE_S = 30

# name, the delay of the answer's end after the question, split or whole
CASES = [(f"{kind} at {delay_ms} ms", delay_ms / 1000, kind == "split")
         for kind in ("late", "split") for delay_ms in (150, 400, 900)]


def left_for_the_shell(side):
    """What the next reader of the terminal would read: its input queue,
    complete lines or not."""
    modes = termios.tcgetattr(side)
    modes[3] &= ~(termios.ICANON | termios.ECHO)
    modes[6][termios.VMIN], modes[6][termios.VTIME] = 0, 0
    termios.tcsetattr(side, termios.TCSANOW, modes)
    left = bytearray()
    while select.select([side], [], [], 0.1)[0]:
        chunk = os.read(side, 4096)
        if not chunk:
            break
        left += chunk
    return bytes(left)


def run(vordel, delay_s, split):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("TMUX", "STY", "DISPLAY", "WAYLAND_DISPLAY", "COLORTERM", "VORDEL_PICTURE")}
    environment.update(VORDEL_DISPLAY="terminal", TERM="xterm-256color")
    main_side, side = os.openpty()
    pid = start_program(vordel, side, 0, environment)
    # What is still to be written, as (time after the question, bytes).
    writes = ([(max(0.0, delay_s - PAUSE_S), HEAD), (delay_s, TAIL)] if split
              else [(0.0, b"x"), (delay_s, ANSWER)])
    output = bytearray()
    asked_at = None
    typed = False
    status = None
    ended_early = False
    until = time.monotonic() + PATIENCE_S
    while status is None and time.monotonic() < until:
        if select.select([main_side], [], [], 0.01)[0]:
            try:
                output += os.read(main_side, 1 << 20)
            except OSError:
                pass
        now = time.monotonic()
        if asked_at is None and DEVICE_ATTRIBUTES_QUERY in output:
            asked_at = now
        while asked_at is not None and writes and now >= asked_at + writes[0][0]:
            os.write(main_side, writes.pop(0)[1])
        # The split answer's tail is in and the picture shown: a key then
        # ends the run, a little later, so that a tail taken for a key
        # would have ended it first.
        if (split and not typed and not writes and now >= asked_at + delay_s + PAUSE_S
                and drawn(output, PROMPT)):
            typed = True
            os.write(main_side, b"x")
        ended, wait_status = os.waitpid(pid, os.WNOHANG)
        if ended:
            status = os.waitstatus_to_exitcode(wait_status)
            ended_early = split and not typed
    # The terminal answers when it answers, whether the run is over or not.
    for due, data in writes if asked_at is not None else []:
        time.sleep(max(0.0, asked_at + due - time.monotonic()))
        os.write(main_side, data)
    time.sleep(0.1)
    output += rest_of_run(main_side, pid, status)
    failures = []
    if asked_at is None:
        failures.append("the terminal was not asked")
    if ended_early:
        failures.append("the run ended before a key was typed: the answer's tail was taken for keys")
    if status != 0:
        failures.append(f"the run ended with {status}, not status 0")
    left = left_for_the_shell(side)
    if left:
        failures.append(f"left for the shell: {left!r}")
    after_end = output[output.rfind(b"\x1b[?1049l") + len(b"\x1b[?1049l"):]
    if b"\x1b[?1049l" in output and after_end:
        failures.append(f"echoed after the end: {bytes(after_end)!r}")
    os.close(main_side)
    os.close(side)
    return failures


def main():
    failed = False
    for name, delay_s, split in CASES:
        for failure in run(sys.argv[1], delay_s, split):
            print(f"FAIL ({name}): {failure}")
            failed = True
    if not failed:
        print("late and split answers: all checks passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
