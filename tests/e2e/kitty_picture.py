#!/usr/bin/env python3
"""The kitty picture asked for on a pseudo-terminal that tells its pixel
sizes, at several sizes: each frame's image is a PNG (f=100) placed over
whole cells, of exactly their pixel size, so that kitty shows it without
scaling; each of its pixels is the screen pixel under it, each screen pixel
repeated over whole pixels, as the snapshot of the run's end shows; the
screen's two colours take a palette of two. Standard library only.

  kitty_picture.py VORDEL
"""

import base64
import fcntl
import os
import re
import struct
import sys
import tempfile
import termios

from png_file import read_png
from pty_session import BEGIN_UPDATE, END_UPDATE, LEAVE_SCREEN, follow_run, start_program

IMAGE = re.compile(rb"\x1b_G([^;\x1b]*);([A-Za-z0-9+/=]*)\x1b\\")
SIZES = [
    # columns, rows, the terminal's pixels across and down
    (120, 40, 1200, 800),
    (160, 50, 1600, 1000),
    (100, 30, 700, 600),
]
PATIENCE_S = 30


def run(vordel, columns, rows, width_px, height_px, snapshot):
    environment = {"PATH": os.environ.get("PATH", ""), "TERM": "xterm-kitty", "LANG": "C.UTF-8",
                   "VORDEL_DISPLAY": "terminal", "VORDEL_PICTURE": "kitty", "VORDEL_SNAPSHOT": snapshot}
    environment.update((key, value) for key, value in os.environ.items() if key.endswith("SAN_OPTIONS"))
    main_side, side = os.openpty()
    fcntl.ioctl(side, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, width_px, height_px))
    pid = start_program(vordel, side, 0, environment)
    os.close(side)
    typed = False

    def respond(output, quiet):
        nonlocal typed
        if typed or not quiet or END_UPDATE not in output:
            return None
        typed = True
        return b"x"

    output, status = follow_run(main_side, pid, respond, PATIENCE_S)
    os.close(main_side)
    return output, status


def last_image(output):
    """The keys and the payload of the last frame's image."""
    start = output.rfind(BEGIN_UPDATE)
    frame = output[start:output.find(END_UPDATE, start)]
    keys, payload = {}, b""
    for match in IMAGE.finditer(frame):
        fields = dict(field.split(b"=", 1) for field in match.group(1).split(b",") if b"=" in field)
        if fields.get(b"a") == b"d":
            continue
        keys.update(fields)
        payload += match.group(2)
    return keys, payload


def check(vordel, columns, rows, width_px, height_px, work):
    snapshot = os.path.join(work, "snapshot.png")
    output, status = run(vordel, columns, rows, width_px, height_px, snapshot)
    failures = []
    if status != 0:
        failures.append(f"the run ended with {status}, not status 0")
    if not output.endswith(LEAVE_SCREEN):
        failures.append("the program's screen was not left at the end")
    keys, payload = last_image(output)
    if keys.get(b"a") != b"T" or keys.get(b"f") != b"100" or keys.get(b"m") != b"0":
        return failures + [f"no whole PNG image was sent: {keys}"]
    png = os.path.join(work, "frame.png")
    with open(png, "wb") as out:
        out.write(base64.b64decode(payload))
    width, height, image = read_png(png)
    cell_width, cell_height = width_px // columns, height_px // rows
    cells = int(keys[b"c"]), int(keys[b"r"])
    if (width, height) != (cells[0] * cell_width, cells[1] * cell_height):
        failures.append(f"a {width} x {height} image over {cells[0]} x {cells[1]} cells of "
                        f"{cell_width} x {cell_height} pixels")
    if cells[1] >= rows or abs(width / height - 4 / 3) > cell_width / height + cell_height / width:
        failures.append(f"a {width} x {height} image over {cells[1]} of the {rows} rows is not 4:3 and clear "
                        f"of the last row")
    with open(png, "rb") as read:
        depth = read.read()[24]
    if depth != 1:
        failures.append(f"{depth} bits a pixel for a picture of two colours")
    screen_width, screen_height, screen = read_png(snapshot)
    wrong = sum(image[y][x] != screen[y * screen_height // height][x * screen_width // width]
                for y in range(height) for x in range(width))
    if wrong:
        failures.append(f"{wrong} pixels are not the screen pixel under them")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for columns, rows, width_px, height_px in SIZES:
            for failure in check(sys.argv[1], columns, rows, width_px, height_px, work):
                print(f"FAIL ({columns}x{rows} cells, {width_px}x{height_px} pixels): {failure}")
                failed = True
    if not failed:
        print(f"the kitty picture is the screen in whole pixels at {len(SIZES)} sizes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
