#!/usr/bin/env python3
"""Reads screenshots of the window (X window dumps, from xwd) beside the
program's PNG snapshots. Standard library only.

  window_frame_check.py compare WINDOW.xwd SNAPSHOT.png [AS_SEEN.png]
      The picture must fill the largest centred 4:3 rectangle of the window,
      the centre of every frame pixel there must show exactly that pixel's
      colour, and the bars beside it must be black. AS_SEEN.png receives the
      window dump, to look at.
  window_frame_check.py prompt WINDOW.xwd
      Succeeds once the prompt's text row (row 23 of 25) shows something:
      the program draws it last, just before it waits for a key."""

import struct
import sys

from png_file import read_png, write_png

FRAME_ROWS_PX = 200
PROMPT_TOP_PX, PROMPT_BOTTOM_PX = 176, 184


class WindowDump:
    def __init__(self, path):
        data = open(path, "rb").read()
        fields = struct.unpack(">25I", data[:100])
        header_size, _, pixmap_format, _, self.width, self.height = fields[:6]
        byte_order, bits_per_pixel, self.stride = fields[7], fields[11], fields[12]
        if pixmap_format != 2 or bits_per_pixel != 32:
            sys.exit(f"{path}: only 32-bit ZPixmap dumps are read")
        self.order = "little" if byte_order == 0 else "big"
        self.masks = fields[14:17]
        self.shifts = [(mask & -mask).bit_length() - 1 for mask in self.masks]
        self.pixels = data[header_size + 12 * fields[19]:]

    def at(self, x, y):
        start = y * self.stride + 4 * x
        value = int.from_bytes(self.pixels[start:start + 4], self.order)
        return tuple((value & mask) >> shift for mask, shift in zip(self.masks, self.shifts))

    def rows(self):
        return [[self.at(x, y) for x in range(self.width)] for y in range(self.height)]


def picture_rect(width, height):
    """The largest centred 4:3 rectangle, rounded as the window host does."""
    if width * 3 >= height * 4:
        picture_width, picture_height = (height * 4 + 1) // 3, height
    else:
        picture_width, picture_height = width, (width * 3 + 2) // 4
    return (width - picture_width) // 2, (height - picture_height) // 2, picture_width, picture_height


def compare(window_path, snapshot_path, as_seen_path=None):
    window = WindowDump(window_path)
    frame_width, frame_height, frame = read_png(snapshot_path)
    if as_seen_path:
        write_png(as_seen_path, window.width, window.height, window.rows())
    left, top, width, height = picture_rect(window.width, window.height)
    wrong = []
    for y in range(frame_height):
        screen_y = top + int((y + 0.5) * height / frame_height)
        for x in range(frame_width):
            seen = window.at(left + int((x + 0.5) * width / frame_width), screen_y)
            if seen != frame[y][x]:
                wrong.append((x, y, seen, frame[y][x]))
    bars = [(x, y) for y in range(window.height) for x in range(window.width)
            if not (left <= x < left + width and top <= y < top + height) and window.at(x, y) != (0, 0, 0)]
    print(f"window {window.width}x{window.height}, picture {width}x{height} at {left},{top}, "
          f"frame {frame_width}x{frame_height}: {len(wrong)} pixels differ, {len(bars)} bar pixels not black")
    for x, y, seen, wanted in wrong[:10]:
        print(f"  frame pixel {x},{y}: window shows {seen}, snapshot has {wanted}")
    return 0 if not wrong and not bars else 1


def prompt(window_path):
    window = WindowDump(window_path)
    left, top, width, height = picture_rect(window.width, window.height)
    first = top + PROMPT_TOP_PX * height // FRAME_ROWS_PX
    last = top + PROMPT_BOTTOM_PX * height // FRAME_ROWS_PX
    shown = any(window.at(x, y) != (0, 0, 0) for y in range(first, last) for x in range(left, left + width))
    return 0 if shown else 1


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "compare":
        sys.exit(compare(*sys.argv[2:5]))
    if len(sys.argv) == 3 and sys.argv[1] == "prompt":
        sys.exit(prompt(sys.argv[2]))
    sys.exit(__doc__)
