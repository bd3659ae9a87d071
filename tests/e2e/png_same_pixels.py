#!/usr/bin/env python3
"""Compares two 8-bit RGB PNG files pixel by pixel, whatever their encoding:
exit status 0 when their sizes and every pixel agree, else 1 with the first
few differences. Usage: png_same_pixels.py REFERENCE FILE"""
import sys

from png_file import read_png


def main():
    reference_path, file_path = sys.argv[1], sys.argv[2]
    want_width, want_height, want = read_png(reference_path)
    width, height, got = read_png(file_path)
    if (width, height) != (want_width, want_height):
        print(f"{file_path}: {width}x{height}, not {want_width}x{want_height}")
        return 1
    differences = [(x, y) for y in range(height) for x in range(width) if got[y][x] != want[y][x]]
    for x, y in differences[:5]:
        print(f"{file_path}: pixel {x},{y} is {got[y][x]}, not {want[y][x]}")
    if differences:
        print(f"{file_path}: {len(differences)} pixels differ from {reference_path}")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
