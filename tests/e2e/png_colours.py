#!/usr/bin/env python3
"""Counts the colours of an 8-bit RGB PNG: prints WIDTH HEIGHT, then one
line per colour, "RRGGBB COUNT", most frequent first."""
import sys
from collections import Counter

from png_file import read_png


def main():
    width, height, rows = read_png(sys.argv[1])
    counts = Counter(bytes(pixel).hex().upper() for row in rows for pixel in row)
    print(width, height)
    for colour, count in counts.most_common():
        print(colour, count)


if __name__ == "__main__":
    main()
