#!/usr/bin/env python3
"""Checks a screenshot of an xterm (an X window dump from xwd -nobdrs) that
shows the program's sixel picture against the program's PNG snapshot of the
same screen. Standard library only.

  xterm_sixel_check.py SHOWN.xwd SNAPSHOT.png LOG COLUMNSxROWS BORDER_PX BACKGROUND [LIMIT]

LOG is all the program wrote to the terminal, BORDER_PX xterm's inner
border and BACKGROUND its background colour (#rrggbb), one the picture
does not have. Whatever is not the background is the picture: it must lie
on whole cells, the largest centred 4:3 area of the terminal but for its
last row, or when LIMIT (WIDTHxHEIGHT) is the most the xterm draws in one
image and the terminal is larger, the largest within it; and the centre of every snapshot pixel's part of it must show
that pixel's colour, as the sixel colour registers the program wrote
hold it."""

import re
import sys

from png_file import read_png
from window_frame_check import WindowDump

# A sixel colour register holds whole percents: a channel comes back as
# much as half a percent (1.3 of 255) off, and xterm rounds it to a level of
# its own once more.
TOLERANCE = 2
SIXELS_BEGIN, STRING_END = b"\x1bP", b"\x1b\\"
COLOUR_REGISTER = re.compile(rb"#(\d+);2;(\d+);(\d+);(\d+)")


def picture_box(shown, background):
    """The bounding box (left, top, width, height) of what is not the background."""
    rows = [y for y in range(shown.height) if any(shown.at(x, y) != background for x in range(shown.width))]
    if not rows:
        return None
    columns = [x for x in range(shown.width) if any(shown.at(x, y) != background for y in rows)]
    return columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1


def registers(log):
    """The colour registers of the last sixel image the program wrote, in percent."""
    start = log.rfind(SIXELS_BEGIN)
    image = log[start:log.find(STRING_END, start)]
    return {tuple(int(channel) for channel in found[1:]) for found in COLOUR_REGISTER.findall(image)}


def placement_failures(box, cell_width, cell_height, columns, rows, border_px, limit):
    left, top, width, height = box
    failures = []
    if (left - border_px) % cell_width or (top - border_px) % cell_height \
            or width % cell_width or height % cell_height:
        failures.append(f"the picture {width}x{height} at {left},{top} is not on whole {cell_width}x{cell_height} cells")
        return failures
    first_column, first_row = (left - border_px) // cell_width, (top - border_px) // cell_height
    picture_columns, picture_rows = width // cell_width, height // cell_height
    right, below = columns - first_column - picture_columns, rows - 1 - first_row - picture_rows
    if below < 0:
        failures.append(f"the picture reaches the last row: rows {first_row + 1}-{first_row + picture_rows}")
    if abs(first_column - right) > 1 or abs(first_row - below) > 1:
        failures.append(f"the picture is not centred: {first_column} columns left of it, {right} right, "
                        f"{first_row} rows above, {below} below but for the last")
    limit_width, limit_height = limit
    if width > limit_width or height > limit_height:
        failures.append(f"the picture {width}x{height} is larger than the {limit_width}x{limit_height} drawn")
    cut_by_limit = width + cell_width > limit_width or height + cell_height > limit_height
    if right + first_column > 0 and below + first_row > 0 and not cut_by_limit:
        failures.append(f"the picture ({picture_columns}x{picture_rows} cells) leaves room on both sides")
    if abs(width * 3 - height * 4) > 4 * cell_height:
        failures.append(f"the picture {width}x{height} is not 4:3 within a cell")
    return failures


def main():
    shown_path, snapshot_path, log_path, geometry, border, background_name = sys.argv[1:7]
    limit = tuple(int(value) for value in sys.argv[7].split("x")) if len(sys.argv) > 7 else (1 << 30, 1 << 30)
    columns, rows = (int(value) for value in geometry.split("x"))
    border_px = int(border)
    background = tuple(bytes.fromhex(background_name.lstrip("#")))
    shown = WindowDump(shown_path)
    frame_width, frame_height, frame = read_png(snapshot_path)
    cell_width, cell_height = (shown.width - 2 * border_px) // columns, (shown.height - 2 * border_px) // rows

    box = picture_box(shown, background)
    if box is None:
        print("no picture: the window shows its background only")
        return 1
    failures = placement_failures(box, cell_width, cell_height, columns, rows, border_px, limit)

    written = registers(open(log_path, "rb").read())
    for colour in sorted({pixel for row in frame for pixel in row}):
        if not any(all(abs(percent - channel * 100 / 255) <= 0.5 for percent, channel in zip(register, colour))
                   for register in written):
            failures.append(f"no colour register written holds the snapshot's colour {colour}: {sorted(written)}")

    left, top, width, height = box
    wrong = []
    for y in range(frame_height):
        shown_y = top + int((y + 0.5) * height / frame_height)
        for x in range(frame_width):
            seen = shown.at(left + int((x + 0.5) * width / frame_width), shown_y)
            if any(abs(a - b) > TOLERANCE for a, b in zip(seen, frame[y][x])):
                wrong.append((x, y, seen, frame[y][x]))
    if wrong:
        failures.append(f"{len(wrong)} of {frame_width * frame_height} pixels show another colour")
    print(f"window {shown.width}x{shown.height}, cells {cell_width}x{cell_height}, "
          f"picture {width}x{height} at {left},{top}: {len(failures)} failures")
    for failure in failures:
        print(f"  {failure}")
    for x, y, seen, wanted in wrong[:10]:
        print(f"  snapshot pixel {x},{y}: the window shows {seen}, the snapshot has {wanted}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
