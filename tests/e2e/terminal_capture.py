#!/usr/bin/env python3
"""Where a tmux pane capture (standard input) shows picture symbols: their
count and bounding box as "count top bottom left right", rows and columns
from 1; "0 0 0 0 0" when there are none. The symbols are block elements and
braille patterns, or only the KIND given: blocks or braille."""
import sys

KINDS = {
    "blocks": [(0x2580, 0x259F)],
    "braille": [(0x2800, 0x28FF)],
}
KINDS["symbols"] = KINDS["blocks"] + KINDS["braille"]
ranges = KINDS[sys.argv[1] if len(sys.argv) > 1 else "symbols"]

rows = sys.stdin.buffer.read().decode("utf-8", "replace").split("\n")
cells = [
    (row, column)
    for row, line in enumerate(rows, 1)
    for column, character in enumerate(line, 1)
    if any(low <= ord(character) <= high for low, high in ranges)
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
