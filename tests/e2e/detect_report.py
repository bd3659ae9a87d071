#!/usr/bin/env python3
"""`vordel --detect` on a pseudo-terminal that plays terminals answering
the program's questions in different ways, or not at all: the report on
standard output says what was answered, what terminfo and the environment
promise, and the picture form chosen and why; the run ends with status 0
and gives the terminal's modes back; an environment value is shown as the
PC shows text, never raw. Standard library only.

  detect_report.py VORDEL
"""

import fcntl
import os
import struct
import sys
import termios

from pty_session import follow_run, start_program

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
KITTY_OK = b"\x1b_Gi=31;OK\x1b\\"
CELL_10_BY_20 = b"\x1b[6;20;10t"
SIXEL_ATTRIBUTES = b"\x1b[?62;4;22c"
PLAIN_ATTRIBUTES = b"\x1b[?62;22c"
# The current limit of a sixel image, then the most it can be set to.
SIXEL_GEOMETRY = b"\x1b[?2;0;800;600S\x1b[?2;0;1600;1200S"
PATIENCE_S = 20

CASES = [
    # name, environment entries, the terminal's answer (None: it never answers), lines the report must have
    ("kitty", {"TERM": "xterm-256color"}, KITTY_OK + CELL_10_BY_20 + PLAIN_ATTRIBUTES,
     ["answered: sixels no, kitty graphics yes, cell 10 x 20 pixels", "picture: kitty, in the screen's own colours",
      "because: the terminal answered the kitty graphics query"]),
    ("sixels", {"TERM": "xterm-256color"}, CELL_10_BY_20 + SIXEL_GEOMETRY + SIXEL_ATTRIBUTES,
     ["answered: sixels yes, kitty graphics no, cell 10 x 20 pixels", "sixel images: up to 800 x 600 pixels",
      "picture: sixel, in the screen's own colours"]),
    ("silent", {"TERM": "xterm-256color"}, None,
     ["terminfo: 256 colours, places the cursor", "answered: sixels no, kitty graphics no, cell size not told",
      "sixel images: up to 1000 x 1000 pixels",
      "picture: braille, in 256 colours", "because: in the colours its terminfo description promises"]),
    ("8 colours", {"TERM": "xterm"}, PLAIN_ATTRIBUTES,
     ["terminfo: 8 colours, places the cursor", "picture: braille, in 8 colours"]),
    ("tmux", {"TERM": "tmux-256color", "TMUX": "/tmp/tmux-0/default,1,0"}, None,
     ["multiplexer: inside one", "answered: not asked, inside a multiplexer, whose answers would be its own"]),
    ("form asked for", {"TERM": "xterm-256color", "VORDEL_PICTURE": "sixel"}, None,
     ["answered: not asked, a form was asked for", "picture: sixel, in the screen's own colours",
      "because: the form was asked for"]),
    ("a value that would drive the terminal", {"TERM": "xterm-256color", "COLORTERM": "\x1b]0;PWNED\x1b\\"},
     PLAIN_ATTRIBUTES, ["environment: TERM=xterm-256color COLORTERM=\u2190]0;PWNED\u2190\\ LANG=C.UTF-8 (UTF-8)"]),
]


def run(vordel, entries, answer):
    environment = {"PATH": os.environ.get("PATH", ""), "LANG": "C.UTF-8"}
    environment.update((key, value) for key, value in os.environ.items() if key.endswith("SAN_OPTIONS"))
    environment.update(entries)
    main_side, side = os.openpty()
    fcntl.ioctl(side, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 120, 0, 0))
    found = termios.tcgetattr(side)
    pid = start_program(vordel, side, 0, environment, ["--detect"])
    answered = False

    def respond(output, _quiet):
        nonlocal answered
        if answered or answer is None or DEVICE_ATTRIBUTES_QUERY not in output:
            return None
        answered = True
        return answer

    output, status = follow_run(main_side, pid, respond, PATIENCE_S)
    given_back = termios.tcgetattr(side) == found
    os.close(side)
    os.close(main_side)
    return output, status, given_back


def check(vordel, entries, answer, expected):
    output, status, given_back = run(vordel, entries, answer)
    report = output[output.find(b"size: "):].decode("utf-8", "replace").replace("\r\n", "\n")
    failures = [] if status == 0 else [f"the run ended with {status}, not status 0"]
    if not given_back:
        failures.append("the terminal's modes were not given back")
    lines = report.split("\n")
    failures += [f"no line {line!r} in the report:\n{report}" for line in expected if line not in lines]
    if "\x1b" in report:
        failures.append(f"an escape in the report: {report!r}")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    failed = False
    for name, entries, answer, expected in CASES:
        for failure in check(sys.argv[1], entries, answer, expected):
            print(f"FAIL ({name}): {failure}")
            failed = True
    if not failed:
        print(f"the report said what {len(CASES)} terminals answered and promised, and the form chosen")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
