#!/usr/bin/env python3
"""Makes the screens' sprite atlas: six 128 x 128 rounded squares in a row, one per colour, that
the game screens tint and draw sliced as panels and buttons (a border of BORDER pixels holds the
corners). Edges are smoothed (coverage from 4 x 4 samples a pixel) and each square keeps a clear
pixel round it, so a texture's filtering never picks up the next cell. Standard library only.

Run: python3 tools/ui/make_screens_atlas.py [OUT.png]   (default content/ui/screens_atlas.png)
"""
import os
import struct
import sys
import zlib

CELL = 128
RADIUS = 36
INSET = 1  # clear pixels round each square
BORDER = 40  # what the content's sliced sprites keep unstretched: past the corners' curve
SAMPLES = 4
# Left to right: safe teal, danger red, neutral grey, gold, the main action's orange, white.
COLOURS = [(43, 179, 163), (240, 85, 58), (217, 217, 217), (245, 196, 49), (255, 140, 64), (255, 255, 255)]


def inside(x, y):
    """Whether point (x, y) of a cell, in pixels from its top left, lies in its rounded square."""
    low, high = INSET + RADIUS, CELL - INSET - RADIUS
    cx = min(max(x, low), high)
    cy = min(max(y, low), high)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2


def coverage(x, y):
    """Share of pixel (x, y) inside the square, 0..255."""
    hits = sum(inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES) for i in range(SAMPLES) for j in range(SAMPLES))
    return round(255 * hits / SAMPLES ** 2)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


assert BORDER > INSET + RADIUS


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "screens_atlas.png")
    alpha = [[coverage(x, y) for x in range(CELL)] for y in range(CELL)]
    rows = []
    for y in range(CELL):
        row = []
        for colour in COLOURS:
            for x in range(CELL):
                row += [*colour, alpha[y][x]]
        rows.append(row)
    with open(out, "wb") as f:
        f.write(png(CELL * len(COLOURS), CELL, rows))


if __name__ == "__main__":
    main()
