"""Packs the rasterised flags into one atlas PNG and writes its JSON index.

usage: pack_flag_atlas.py FLAG_DIR ATLAS_PNG INDEX_JSON CODE...

Every flag sits in a cell with a one-pixel border that repeats its edge pixels, so filtered
sampling at a flag's edge never picks up its neighbour.
"""
import json
import os
import sys

from PIL import Image

COLUMNS = 16
FLAG_WIDTH, FLAG_HEIGHT = 40, 30
CELL_WIDTH, CELL_HEIGHT = FLAG_WIDTH + 2, FLAG_HEIGHT + 2


def extrude(atlas, flag, x, y):
    """Pastes `flag` at (x, y) and repeats its outermost pixels one pixel outwards."""
    w, h = flag.size
    atlas.paste(flag, (x, y))
    atlas.paste(flag.crop((0, 0, w, 1)), (x, y - 1))
    atlas.paste(flag.crop((0, h - 1, w, h)), (x, y + h))
    atlas.paste(atlas.crop((x, y - 1, x + 1, y + h + 1)), (x - 1, y - 1))
    atlas.paste(atlas.crop((x + w - 1, y - 1, x + w, y + h + 1)), (x + w, y - 1))


def main(flag_dir, atlas_path, index_path, codes):
    rows = (len(codes) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_WIDTH, rows * CELL_HEIGHT
    atlas = Image.new("RGB", (width, height), (0, 0, 0))
    flags = {}
    for i, code in enumerate(codes):
        flag = Image.open(os.path.join(flag_dir, code + ".png")).convert("RGBA")
        if flag.size != (FLAG_WIDTH, FLAG_HEIGHT):
            sys.exit(f"pack_flag_atlas: {code}.png is {flag.size}, expected {(FLAG_WIDTH, FLAG_HEIGHT)}")
        # Flags are opaque; anything see-through in a source drawing shows white.
        opaque = Image.new("RGB", flag.size, (255, 255, 255))
        opaque.paste(flag, mask=flag.getchannel("A"))
        x = (i % COLUMNS) * CELL_WIDTH + 1
        y = (i // COLUMNS) * CELL_HEIGHT + 1
        extrude(atlas, opaque, x, y)
        flags[code] = {"x": x, "y": y, "width": FLAG_WIDTH, "height": FLAG_HEIGHT}
    atlas.save(atlas_path, optimize=True)
    index = {"image": os.path.basename(atlas_path), "width": width, "height": height, "flags": flags}
    with open(index_path, "w", encoding="utf-8") as out:
        out.write("{\n")
        out.write(f'  "image": {json.dumps(index["image"])},\n')
        out.write(f'  "width": {width},\n  "height": {height},\n  "flags": {{\n')
        lines = [f"    {json.dumps(code)}: {json.dumps(rect)}" for code, rect in flags.items()]
        out.write(",\n".join(lines))
        out.write("\n  }\n}\n")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
