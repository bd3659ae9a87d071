"""PNG files for the end-to-end tests, standard library only: read_png reads
8-bit RGB and palette images (1, 2, 4 or 8 bits a pixel) and gives (width,
height, rows of (r, g, b) tuples); write_png writes an 8-bit RGB one, or
RGBA when the pixels are (r, g, b, a) tuples."""

import struct
import zlib


def _unfilter(kind, line, previous, pixel=3):
    for i in range(len(line)):
        left = line[i - pixel] if i >= pixel else 0
        up = previous[i]
        corner = previous[i - pixel] if i >= pixel else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            guess = left + up - corner
            pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
            nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
            line[i] = (line[i] + nearest) & 255


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    position, idat, header, palette = 8, b"", None, []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    rgb = (depth, colour_type) == (8, 2)
    indexed = colour_type == 3 and depth in (1, 2, 4, 8)
    if not (rgb or indexed) or interlace != 0:
        raise SystemExit(f"{path}: only 8-bit RGB and palette PNG, not interlaced, are read")
    raw = zlib.decompress(idat)
    stride = 3 * width if rgb else (width * depth + 7) // 8
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        _unfilter(kind, line, previous, 3 if rgb else 1)
        if rgb:
            rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        else:
            per_byte, mask = 8 // depth, (1 << depth) - 1
            rows.append([palette[(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask]
                         for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        colour_type = 6 if len(rows[0][0]) == 4 else 2
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))
