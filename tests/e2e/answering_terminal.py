#!/usr/bin/env python3
"""Runs the program on a pseudo-terminal that plays a terminal answering the
program's questions (device attributes, kitty graphics, pixel sizes) in
each case's way: the picture must come in the form the answer says, a key
typed inside the answer must reach the program (it then ends by itself), and
the run must end with status 0. A form the user named, and a run inside a
multiplexer, ask nothing. Standard library only.

  answering_terminal.py VORDEL
"""

import os
import select
import sys
import time

from pty_session import PROMPT, drawn, rest_of_run, start_program

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
MARKS = {"sixel": b"\x1bP", "kitty": b"\x1b_G", "symbols": PROMPT}
PATIENCE_S = 30

CASES = [
    # name, answer, form, whether the answer holds a key, environment added
    ("sixel", b"\x1b[4;480;800t\x1b[6;20;10t\x1b[?63;1;2;4;6c", "sixel", False),
    ("kitty", b"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "kitty", False),
    ("neither", b"\x1b[4;480;800t\x1b[6;20;10t\x1b[?62;22c", "symbols", False),
    ("never", b"", "symbols", False),
    ("garbage", b"\x1b[?;;4;c\x1b_Gi=31;OK\x1b[6;9999999;99999999t", "symbols", False),
    ("1 MB answer", b"\x1b_G" + b"A" * (1 << 20) + b"\x1b\\", "symbols", False),
    ("a key inside the answer", b"\x1b_Gi=31;OK\x1b\\x\x1b[?62c", "kitty", True),
]
KITTY_ANSWER = b"\x1b_Gi=31;OK\x1b\\\x1b[?62c"
UNASKED = [
    ("a form named", {"VORDEL_PICTURE": "symbols"}),
    ("inside tmux", {"TMUX": "/tmp/tmux-0/default,1,0"}),
]


def run(vordel, answer, form, key_inside, added=None):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("TMUX", "DISPLAY", "WAYLAND_DISPLAY", "COLORTERM", "VORDEL_PICTURE")}
    environment.update(VORDEL_DISPLAY="terminal", TERM="xterm-256color")
    environment.update(added or {})
    main_side, side = os.openpty()
    # A blocking write of the answer would wait for the program to read it
    # while the program waits for its frame to be read: a terminal buffers.
    os.set_blocking(main_side, False)
    pid = start_program(vordel, side, 0, environment)
    output = bytearray()
    pending = None  # the answer, once asked, as far as not yet written
    status = None
    typed = False
    until = time.monotonic() + PATIENCE_S
    while status is None and time.monotonic() < until:
        writing = [main_side] if pending else []
        ready, can_write, _ = select.select([main_side], writing, [], 0.05)
        if ready:
            try:
                output += os.read(main_side, 1 << 20)
            except OSError:
                pass
        if pending is None and DEVICE_ATTRIBUTES_QUERY in output:
            pending = answer
        if can_write:
            try:
                pending = pending[os.write(main_side, pending[:4096]):]
            except BlockingIOError:
                pass
        # The key comes after the whole answer: typed into the middle of
        # it, it would be part of the answer, not a key.
        if not typed and not pending and drawn(output, MARKS[form]):
            typed = True
            if not key_inside:
                pending = b"x"
        ended, wait_status = os.waitpid(pid, os.WNOHANG)
        if ended:
            status = os.waitstatus_to_exitcode(wait_status)
    output += rest_of_run(main_side, pid, status)
    typed = typed or drawn(output, MARKS[form])
    os.close(main_side)
    os.close(side)
    failures = []
    if not typed:
        failures.append(f"no {form} picture was drawn; the output ends {bytes(output[-200:])!r}")
    if status != 0:
        failures.append(f"the run ended with {status}, not status 0")
    if added and DEVICE_ATTRIBUTES_QUERY in output:
        failures.append("the terminal was asked")
    return failures


def main():
    failed = False
    for name, answer, form, key_inside in CASES:
        for failure in run(sys.argv[1], answer, form, key_inside):
            print(f"FAIL ({name}): {failure}")
            failed = True
    for name, added in UNASKED:
        for failure in run(sys.argv[1], KITTY_ANSWER, "symbols", False, added):
            print(f"FAIL ({name}): {failure}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
