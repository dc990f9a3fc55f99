#!/usr/bin/env python3
"""Makes the screens' sprite atlas: six 64 x 64 rounded squares in a row, one per colour, that
the game screens tint and stretch as panels and buttons. Standard library only.

Run: python3 tools/ui/make_screens_atlas.py [OUT.png]   (default content/ui/screens_atlas.png)
"""
import os
import struct
import sys
import zlib

CELL = 64
RADIUS = 18
# Left to right: safe teal, danger red, neutral grey, gold, the main action's orange, white.
COLOURS = [(43, 179, 163), (240, 85, 58), (217, 217, 217), (245, 196, 49), (255, 140, 64), (255, 255, 255)]


def inside(x, y):
    """Whether pixel (x, y) of a cell lies in its rounded square."""
    cx = min(max(x, RADIUS), CELL - 1 - RADIUS)
    cy = min(max(y, RADIUS), CELL - 1 - RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "screens_atlas.png")
    rows = []
    for y in range(CELL):
        row = []
        for colour in COLOURS:
            for x in range(CELL):
                row += [*colour, 255 if inside(x, y) else 0]
        rows.append(row)
    with open(out, "wb") as f:
        f.write(png(CELL * len(COLOURS), CELL, rows))


if __name__ == "__main__":
    main()
