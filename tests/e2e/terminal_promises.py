#!/usr/bin/env python3
"""Runs the program on a pseudo-terminal as each kind of terminal (TERM,
COLORTERM, NO_COLOR, the locale) and checks that all it writes keeps to what
that terminal promises: the colours its terminfo description has (exactly
those, where it has any), none without colours or with NO_COLOR, ASCII in a
locale that is not UTF-8, no control sequence at all on a dumb terminal.
The bytes are then replayed into libvterm: the screen shows the caption,
the prompt and the picture (or, on a dumb terminal, the error report of a
display that cannot show graphics), and the terminal is given back. On a
terminal of 8 colours, at 80 x 24, the black-and-white picture shows black
and white only, automatically and in the symbols asked for. The
terminal's questions are never answered. Standard library only.

  terminal_promises.py VORDEL TERMINAL_REPLAY colours|characters

"colours" runs the cases of the terminal's type and its colour entries,
"characters" those of the locale.
"""

import fcntl
import os
import re
import struct
import subprocess
import sys
import termios

from pty_session import BEGIN_UPDATE, END_UPDATE, LEAVE_SCREEN, PROMPT, drawn, follow_run, start_program

# The most colourful SGR colour a run may use, least first.
NO_COLOUR, COLOURS_8, COLOURS_16, COLOURS_256, DIRECT = range(5)
# Nothing but text and line ends: a dumb terminal's promise.
NO_ESCAPES = -1
LEVEL_NAMES = {NO_ESCAPES: "no escapes", NO_COLOUR: "no colour", COLOURS_8: "8 colours",
               COLOURS_16: "16 colours", COLOURS_256: "256 colours", DIRECT: "24-bit colour"}

CASES = [
    # name, environment entries, what the terminal promises, whether only ASCII may be written
    ("xterm-256color", {"TERM": "xterm-256color"}, COLOURS_256, False),
    ("COLORTERM=truecolor", {"TERM": "xterm-256color", "COLORTERM": "truecolor"}, DIRECT, False),
    ("xterm", {"TERM": "xterm"}, COLOURS_8, False),
    ("linux", {"TERM": "linux"}, COLOURS_8, False),
    ("vt100", {"TERM": "vt100"}, NO_COLOUR, False),
    ("NO_COLOR=1", {"TERM": "xterm-256color", "NO_COLOR": "1"}, NO_COLOUR, False),
    ("LANG=C", {"TERM": "xterm-256color", "LANG": "C"}, COLOURS_256, True),
    ("LC_ALL=C", {"TERM": "xterm-256color", "LC_ALL": "C"}, COLOURS_256, True),
    ("dumb", {"TERM": "dumb"}, NO_ESCAPES, True),
]
SIZES = [
    # columns, rows, the picture's first and last column in UTF-8 and in ASCII:
    # the centred 4:3 area of cells twice as high as wide, in braille too,
    # whose margins are the columns beyond it
    (120, 40, (7, 113), (7, 113)),
    (160, 50, (14, 146), (14, 146)),
    (200, 62, (18, 182), (18, 182)),
]

CAPTION_ROWS = ["lOOK FOR 113355 AT END OF TELESCOPE 355/", "113 IS APPROX. PI!"]
REPORT = "Illegal function call in module VORDEL   at address 1000:0021"
PAUSE = "Hit any key to return to system"
LOCALE_ENTRIES = ("LANG", "LC_ALL", "LC_CTYPE")
SGR = re.compile(rb"\x1b\[([0-9;:]*)m")
PATIENCE_S = 30


def colour_level(parameters):
    """The most colourful colour one SGR sequence sets."""
    level = NO_COLOUR
    fields = parameters.split(b";") if parameters else [b"0"]
    i = 0
    while i < len(fields):
        parts = [int(part) if part else 0 for part in fields[i].split(b":")]
        code = parts[0]
        if code in (38, 48, 58):
            # The colour's form comes in the same field (38:5:n) or the next (38;5;n).
            form = parts[1] if len(parts) > 1 else int(fields[i + 1] or 0) if i + 1 < len(fields) else 0
            level = max(level, DIRECT if form == 2 else COLOURS_256)
            if len(parts) == 1:
                i += 4 if form == 2 else 2
        elif 90 <= code <= 97 or 100 <= code <= 107:
            level = max(level, COLOURS_16)
        elif 30 <= code <= 37 or 40 <= code <= 47:
            level = max(level, COLOURS_8)
        i += 1
    return level


def most_used(output):
    if b"\x1b" not in output:
        return NO_ESCAPES
    return max((colour_level(match.group(1)) for match in SGR.finditer(output)), default=NO_COLOUR)


def environment_of(entries):
    # Only what the case sets: the environment the tests run in (a terminal
    # emulator's own entries, a locale) must not choose for it.
    environment = {key: value for key, value in os.environ.items()
                   if key == "PATH" or key.endswith("SAN_OPTIONS")}
    environment.update(VORDEL_DISPLAY="terminal", LANG="C.UTF-8")
    environment.update(entries)
    return environment


def run(vordel, columns, rows, environment, ready):
    """All the program writes, a key typed once READY says the output is
    complete, and the run's status."""
    main_side, side = os.openpty()
    fcntl.ioctl(side, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    pid = start_program(vordel, side, 0, environment)
    os.close(side)
    typed = False

    def respond(output, quiet):
        # The pause after an error report discards what was typed before it
        # waits, as the PC's does, and a key typed as soon as it shows can
        # come first: the key is typed again while the program still runs.
        nonlocal typed
        if (typed and not quiet) or not ready(output):
            return None
        typed = True
        return b"x"

    output, status = follow_run(main_side, pid, respond, PATIENCE_S)
    os.close(main_side)
    return output, typed, status


def replayed(replay, columns, rows, output):
    """The screen these bytes leave: its two flags, its text rows, its lit
    cells and the colours it shows."""
    shown = subprocess.run([replay, str(rows), str(columns)], input=output, capture_output=True, check=True)
    lines = shown.stdout.decode("utf-8").split("\n")
    flags = dict(line.split(" ") for line in lines[:2])
    text = lines[3:3 + rows]
    lit = lines[4 + rows:4 + 2 * rows]
    colours = [tuple(int(channel) for channel in line.split()) for line in lines[5 + 2 * rows:] if line]
    return flags, text, lit, colours


def last_frame_end(output):
    """Where the last frame ends: what the screen showed before it was given back."""
    end = output.find(END_UPDATE, output.rfind(BEGIN_UPDATE)) if BEGIN_UPDATE in output else -1
    return len(output) if end < 0 else end + len(END_UPDATE)


def picture_failures(text, lit, first, last):
    failures = []
    for line in CAPTION_ROWS + [PROMPT.decode()]:
        if not any(line in row for row in text):
            failures.append(f"the screen does not show {line!r}")
    outside = sum(row[:first - 1].count("#") + row[last:].count("#") for row in lit)
    if outside:
        failures.append(f"{outside} cells lit outside columns {first}-{last}")
    # Dense at the right, thinning to the left: half the pixels of the
    # picture's right quarter are lit, a twentieth of its left quarter's;
    # braille, with eight dots a cell, lights a cell for any one of them.
    quarter = (last - first + 1) // 4
    left = "".join(row[first - 1:first - 1 + quarter] for row in lit)
    right = "".join(row[last - quarter:last] for row in lit)
    left_lit, right_lit = left.count("#") / len(left), right.count("#") / len(right)
    if not (right_lit > 0.3 and left_lit < right_lit / 2):
        failures.append(f"no picture: {right_lit:.0%} of its right quarter lit, {left_lit:.0%} of its left")
    return failures


def check(vordel, replay, columns, rows, areas, entries, promised, ascii_only):
    dumb = promised == NO_ESCAPES
    if dumb:
        def ready(output):
            return PAUSE.encode() in output
    else:
        def ready(output):
            return drawn(output, PROMPT)
    output, typed, status = run(vordel, columns, rows, environment_of(entries), ready)
    failures = []
    if not typed:
        failures.append(f"the screen was never complete; the output ends {output[-200:]!r}")
    if status != 0:
        failures.append(f"the run ended with {status}, not status 0")
    used = most_used(output)
    if used != promised:
        failures.append(f"{LEVEL_NAMES[used]} written where the terminal promises {LEVEL_NAMES[promised]}")
    outside_ascii = [at for at, byte in enumerate(output) if byte >= 0x80]
    if ascii_only and outside_ascii:
        first = outside_ascii[0]
        failures.append(f"{len(outside_ascii)} bytes outside ASCII written, the first in "
                        f"{output[max(0, first - 24):first + 4]!r}")
    if not ascii_only and not outside_ascii:
        failures.append("no symbols outside ASCII in a UTF-8 locale")

    flags, text, lit, _ = replayed(replay, columns, rows, output[:last_frame_end(output)])
    if dumb:
        for line in (REPORT, PAUSE):
            if not any(line in row for row in text):
                failures.append(f"the screen does not show {line!r}")
    else:
        failures += picture_failures(text, lit, *areas[ascii_only])
    if flags["alternate_screen"] != ("0" if dumb else "1") or flags["cursor_visible"] != ("1" if dumb else "0"):
        failures.append(f"shown with {flags}")
    flags, _, _, _ = replayed(replay, columns, rows, output)
    if flags != {"alternate_screen": "0", "cursor_visible": "1"}:
        failures.append(f"not given back: {flags}")
    # A key typed again while the program ends can come after the terminal
    # is given back, where the terminal itself echoes it.
    if not dumb and not output.rstrip(b"x").endswith(LEAVE_SCREEN):
        failures.append("the program's screen was not left at the end")
    return failures


# The size of a plain xterm, and the pictures asked for there.
BLACK_AND_WHITE_SIZE = (80, 24)
BLACK_AND_WHITE_PICTURES = ("auto", "symbols")


def black_and_white_failures(vordel, replay, entries, picture):
    """A picture of black and white shown on a terminal of few colours
    takes the nearest of them: black and white, or greys, never a hue."""
    columns, rows = BLACK_AND_WHITE_SIZE
    output, typed, _ = run(vordel, columns, rows, environment_of(dict(entries, VORDEL_PICTURE=picture)),
                           lambda output: drawn(output, PROMPT))
    if not typed:
        return [f"the screen was never complete; the output ends {output[-200:]!r}"]
    _, _, _, colours = replayed(replay, columns, rows, output[:last_frame_end(output)])
    hues = [colour for colour in colours if len(set(colour)) > 1]
    failures = [f"shown in {hues} as well as black and white"] if hues else []
    if not any(sum(colour) < 3 * 64 for colour in colours) or not any(sum(colour) > 3 * 192 for colour in colours):
        failures.append(f"not black and white: only {colours}")
    return failures


def sets_locale(entries):
    return any(name in entries for name in LOCALE_ENTRIES)


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("colours", "characters"):
        sys.exit(__doc__)
    vordel, replay, group = sys.argv[1:4]
    cases = [case for case in CASES if sets_locale(case[1]) == (group == "characters")]
    failed = False
    for columns, rows, *areas in SIZES:
        for name, entries, promised, ascii_only in cases:
            for failure in check(vordel, replay, columns, rows, areas, entries, promised, ascii_only):
                print(f"FAIL ({name}, {columns}x{rows}): {failure}")
                failed = True
    for name, entries, promised, _ in cases:
        if promised != COLOURS_8:
            continue
        for picture in BLACK_AND_WHITE_PICTURES:
            for failure in black_and_white_failures(vordel, replay, entries, picture):
                print(f"FAIL ({name}, {picture}, 80x24): {failure}")
                failed = True
    if not failed:
        print(f"each of {len(cases)} terminals got only what it promises, at {len(SIZES)} sizes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
