#!/usr/bin/env python3
"""Pictures made from the program's own snapshot: the 4:3 picture as the
window shows it (enlarged by whole pixels, then smoothly to 4:3) and the
desktop icons in the usual sizes (that picture, the screen's shape on a
transparent square) and as a scalable one.

  make_pictures.py SNAPSHOT.png --picture OUT.png [WIDTH]
  make_pictures.py SNAPSHOT.png --icons FOLDER     (FOLDER/NxN/apps/vordel.png
                                                    and FOLDER/scalable/apps/vordel.svg)
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from png_file import read_png, write_png  # noqa: E402  (the project's one PNG reader)

ICON_SIZES = (16, 32, 48, 64, 128, 256)


def enlarge(rows, factor):
    """Nearest neighbour, by a whole factor."""
    return [[pixel for pixel in row for _ in range(factor)] for row in rows for _ in range(factor)]


def resample(rows, width, height):
    """Each target pixel is the average of the source area it covers."""
    source_height, source_width = len(rows), len(rows[0])
    out = []
    for y in range(height):
        top, bottom = y * source_height / height, (y + 1) * source_height / height
        line = []
        for x in range(width):
            left, right = x * source_width / width, (x + 1) * source_width / width
            total, weight = [0.0, 0.0, 0.0], 0.0
            for sy in range(int(top), min(source_height, int(bottom + 0.999999))):
                cover_y = min(bottom, sy + 1) - max(top, sy)
                for sx in range(int(left), min(source_width, int(right + 0.999999))):
                    cover = cover_y * (min(right, sx + 1) - max(left, sx))
                    pixel = rows[sy][sx]
                    for c in range(3):
                        total[c] += pixel[c] * cover
                    weight += cover
            line.append(tuple(round(t / weight) for t in total))
        out.append(line)
    return out


def four_by_three(rows, width):
    """As the window shows the screen: whole pixels first, then smooth."""
    height = width * 3 // 4
    factor = max(1, min(width // len(rows[0]), height // len(rows)))
    return resample(enlarge(rows, factor), width, height)


def icon(rows, size):
    picture = four_by_three(rows, size)
    clear = (0, 0, 0, 0)
    top = (size - len(picture)) // 2
    square = [[clear] * size for _ in range(size)]
    for y, line in enumerate(picture):
        square[top + y] = [pixel + (255,) for pixel in line]
    return square


def runs(row):
    """(start, length, colour) of each run of one colour in a row."""
    start = 0
    for x in range(1, len(row) + 1):
        if x == len(row) or row[x] != row[start]:
            yield start, x - start, row[start]
            start = x


def scalable_icon(rows):
    """The screen as the PC's monitor showed it, 4:3 on a transparent square:
    a rectangle of the background colour and, for each other colour, one path
    of its runs of pixels, each pixel 1 wide and 1.2 high."""
    width, height = len(rows[0]), len(rows)
    background = rows[0][0]
    paths = {}
    for y, row in enumerate(rows):
        for x, length, colour in runs(row):
            if colour != background:
                paths.setdefault(colour, []).append(f"M{x} {y}h{length}v1h-{length}z")
    shown_height = width * 3 / 4
    scale = shown_height / height
    fill = "#{:02x}{:02x}{:02x}".format
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {width}" shape-rendering="crispEdges">',
             f'<g transform="translate(0 {(width - shown_height) / 2:g}) scale(1 {scale:g})">',
             f'<rect width="{width}" height="{height}" fill="{fill(*background)}"/>']
    parts += [f'<path fill="{fill(*colour)}" d="{"".join(path)}"/>' for colour, path in sorted(paths.items())]
    parts += ["</g>", "</svg>", ""]
    return "\n".join(parts)


def main(arguments):
    _, _, rows = read_png(arguments[0])
    if arguments[1] == "--picture":
        width = int(arguments[3]) if len(arguments) > 3 else 640
        picture = four_by_three(rows, width)
        write_png(arguments[2], width, len(picture), picture)
    elif arguments[1] == "--icons":
        for size in ICON_SIZES:
            folder = pathlib.Path(arguments[2]) / f"{size}x{size}" / "apps"
            folder.mkdir(parents=True, exist_ok=True)
            write_png(str(folder / "vordel.png"), size, size, icon(rows, size))
        folder = pathlib.Path(arguments[2]) / "scalable" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "vordel.svg").write_text(scalable_icon(rows))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
