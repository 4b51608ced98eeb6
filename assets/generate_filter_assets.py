#!/usr/bin/env python3
"""Writes the tone filter's demo definition and patterns into assets/Filter/.

Eight bands from dark to light: solid ink, dots and lines at falling densities, then paper.
The patterns are stored at 1, 4, 8, 24 and 32 bits per pixel, some in a subfolder, so the demo
exercises every common layout of the reader. Run it again after changing a pattern; the
output is the same on every run.
"""
import math
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Filter")
INK, PAPER = (0, 0, 0), (255, 255, 255)


def dots(period, radius, inverted=False):
    """Round dots of the radius centred in each period x period cell."""
    centre = (period - 1) / 2

    def colour(x, y):
        inside = math.hypot(x % period - centre, y % period - centre) <= radius
        return PAPER if inside == inverted else INK

    return period, period, colour


def lines(period, thickness, diagonal=False):
    """Lines of the thickness every period pixels: horizontal, or rising diagonals."""

    def colour(x, y):
        position = (x + y) % period if diagonal else y % period
        return INK if position < thickness else PAPER

    return period, period, colour


def solid(colour_value):
    return 4, 4, lambda x, y: colour_value


def pack_rows(width, height, row_bytes, top_down=False):
    """Bottom-up (or top-down) rows, each padded to a multiple of 4 bytes."""
    data = bytearray()
    for y in range(height) if top_down else reversed(range(height)):
        row = row_bytes(y)
        data += row + bytes(-len(row) % 4)
    return bytes(data)


def indexed_rows(width, height, colour, bits, top_down):
    palette = [INK, PAPER]

    def row(y):
        value, filled, out = 0, 0, bytearray()
        for x in range(width):
            value = value << bits | palette.index(colour(x, y))
            filled += bits
            if filled == 8:
                out.append(value)
                value, filled = 0, 0
        if filled:
            out.append(value << (8 - filled))
        return bytes(out)

    entries = {1: 2, 2: 4, 4: 16, 8: 256}[bits]
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    table += bytes(4 * (entries - len(palette)))
    return table, pack_rows(width, height, row, top_down)


def direct_pixel(r, g, b, bits):
    if bits == 16:
        return struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
    return bytes((b, g, r, 255) if bits == 32 else (b, g, r))


def direct_rows(width, height, colour, bits, top_down):
    def row(y):
        return b"".join(direct_pixel(*colour(x, y), bits) for x in range(width))

    return b"", pack_rows(width, height, row, top_down)


def bmp_bytes(pattern, bits, top_down=False):
    """A whole uncompressed BMP file: 1, 2, 4 or 8 bits with a palette, or 16, 24 or 32."""
    width, height, colour = pattern
    make = indexed_rows if bits <= 8 else direct_rows
    palette, rows = make(width, height, colour, bits, top_down)
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, 0,
                       len(rows), 2835, 2835, len(palette) // 4, 0)
    return header + info + palette + rows


def write_bmp(name, pattern, bits):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(bmp_bytes(pattern, bits))


# (band end, file name, pattern, bits per pixel), darkest first.
BANDS = [
    (32, "ink.bmp", solid(INK), 1),
    (64, "dots/dots_inverted_dense.bmp", dots(8, 1.6, inverted=True), 4),
    (96, "lines/lines_dense.bmp", lines(6, 3), 8),
    (128, "dots/dots_half.bmp", dots(8, 3.0), 24),
    (160, "lines/lines_diagonal.bmp", lines(8, 2, diagonal=True), 1),
    (192, "dots/dots_light.bmp", dots(8, 1.6), 8),
    (224, "dots/dots_sparse.bmp", dots(12, 1.2), 32),
    (256, "paper.bmp", solid(PAPER), 24),
]


def main():
    for _, name, pattern, bits in BANDS:
        write_bmp(name, pattern, bits)
    with open(os.path.join(HERE, "tone_def.txt"), "w", newline="\r\n") as out:
        out.write("bands=%d\n" % len(BANDS))
        for end, name, _, _ in BANDS:
            out.write("%d,%s\n" % (end, name))


if __name__ == "__main__":
    main()
