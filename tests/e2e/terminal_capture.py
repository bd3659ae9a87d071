#!/usr/bin/env python3
"""Where a tmux pane capture (standard input) shows picture symbols: the
block elements' count and bounding box as "count top bottom left right",
rows and columns from 1; "0 0 0 0 0" when there are none."""
import sys

rows = sys.stdin.buffer.read().decode("utf-8", "replace").split("\n")
cells = [
    (row, column)
    for row, line in enumerate(rows, 1)
    for column, character in enumerate(line, 1)
    if 0x2580 <= ord(character) <= 0x259F
]
if not cells:
    print("0 0 0 0 0")
else:
    print(
        len(cells),
        min(row for row, _ in cells),
        max(row for row, _ in cells),
        min(column for _, column in cells),
        max(column for _, column in cells),
    )
