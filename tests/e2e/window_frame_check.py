#!/usr/bin/env python3
"""Reads screenshots of the window (X window dumps, from xwd) beside the
program's PNG snapshots. Standard library only.

  window_frame_check.py compare WINDOW.xwd SNAPSHOT.png [AS_SEEN.png]
      The picture must fill the largest centred 4:3 rectangle of the window:
      the centre of every frame pixel there must show that pixel's colour
      (the nearest of the frame's colours), and the bars beside it must be
      black. AS_SEEN.png receives the
      window dump, to look at.
  window_frame_check.py saved SAVED.png FRAME.png
      A saved screen is the frame as the PC's monitor showed it: exactly 4:3,
      each frame pixel an equal block of whole pixels (1600 x 1200 for the
      320 x 200 frame).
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
    """The largest centred rectangle of the monitor's 4:3 shape, exact, in
    screen pixels (fractions included): left, top, width, height."""
    scale = min(width / 4, height / 3)
    picture_width, picture_height = 4 * scale, 3 * scale
    return (width - picture_width) / 2, (height - picture_height) / 2, picture_width, picture_height


# A window can only place the picture on whole pixels: its edges may lie up
# to this far from the exact ones, and a pixel that close is neither picture
# nor bar for certain.
EDGE_SLACK_PX = 1


def centre_pixel(start, extent, count, index):
    """The screen pixel that holds the centre of frame pixel `index` of
    `count` laid over `extent` screen pixels from `start`."""
    return int(start + (index + 0.5) * extent / count)


def nearest(colours, seen):
    """The frame's colour closest to one seen: the window's smooth last step
    may blend a pixel's centre with a neighbour by less than half, where
    its edges fall a fraction of a pixel from the exact ones."""
    return min(colours, key=lambda colour: sum((a - b) ** 2 for a, b in zip(colour, seen)))


def compare(window_path, snapshot_path, as_seen_path=None):
    window = WindowDump(window_path)
    frame_width, frame_height, frame = read_png(snapshot_path)
    if as_seen_path:
        write_png(as_seen_path, window.width, window.height, window.rows())
    left, top, width, height = picture_rect(window.width, window.height)
    colours = sorted({colour for row in frame for colour in row})
    wrong = []
    for y in range(frame_height):
        screen_y = centre_pixel(top, height, frame_height, y)
        for x in range(frame_width):
            seen = window.at(centre_pixel(left, width, frame_width, x), screen_y)
            if nearest(colours, seen) != frame[y][x]:
                wrong.append((x, y, seen, frame[y][x]))

    def in_bar(x, y):
        return (x + 1 <= left - EDGE_SLACK_PX or x >= left + width + EDGE_SLACK_PX
                or y + 1 <= top - EDGE_SLACK_PX or y >= top + height + EDGE_SLACK_PX)

    bars = [(x, y) for y in range(window.height) for x in range(window.width)
            if in_bar(x, y) and window.at(x, y) != (0, 0, 0)]
    print(f"window {window.width}x{window.height}, picture {width:g}x{height:g} at {left:g},{top:g}, "
          f"frame {frame_width}x{frame_height}: {len(wrong)} pixels differ, {len(bars)} bar pixels not black")
    for x, y, seen, wanted in wrong[:10]:
        print(f"  frame pixel {x},{y}: window shows {seen}, snapshot has {wanted}")
    return 0 if not wrong and not bars else 1


def saved(saved_path, frame_path):
    width, height, picture = read_png(saved_path)
    frame_width, frame_height, frame = read_png(frame_path)
    if width * 3 != height * 4 or width % frame_width or height % frame_height:
        print(f"{saved_path}: {width}x{height} is not 4:3 in whole blocks of the {frame_width}x{frame_height} frame")
        return 1
    across, down = width // frame_width, height // frame_height
    wrong = [(x, y) for y in range(height) for x in range(width) if picture[y][x] != frame[y // down][x // across]]
    print(f"{saved_path}: {width}x{height}, blocks of {across}x{down}: {len(wrong)} pixels differ from the frame")
    return 0 if not wrong else 1


def prompt(window_path):
    window = WindowDump(window_path)
    left, top, width, height = picture_rect(window.width, window.height)
    rows = range(centre_pixel(top, height, FRAME_ROWS_PX, PROMPT_TOP_PX),
                 centre_pixel(top, height, FRAME_ROWS_PX, PROMPT_BOTTOM_PX - 1) + 1)
    columns = range(int(left), int(left + width))
    shown = any(window.at(x, y) != (0, 0, 0) for y in rows for x in columns)
    return 0 if shown else 1


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "compare":
        sys.exit(compare(*sys.argv[2:5]))
    if len(sys.argv) == 4 and sys.argv[1] == "saved":
        sys.exit(saved(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 3 and sys.argv[1] == "prompt":
        sys.exit(prompt(sys.argv[2]))
    sys.exit(__doc__)
