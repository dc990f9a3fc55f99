#!/usr/bin/env bash
# Builds the country-flag atlas of the default content pack, content/flags/flag_atlas.png and
# its index flag_atlas.json, from the MIT-licensed flag-icons npm package, and copies the
# package's licence beside them. A designer tool, run by hand when the flags change; the
# build never runs it.
#
# Needs npm, rsvg-convert (Debian: librsvg2-bin) and Debian's python3 with python3-pil.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
OUT="$ROOT/content/flags"
WORK="$HERE/work"

missing=()
command -v npm >/dev/null || missing+=(npm)
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
/usr/bin/python3 -c 'import PIL' 2>/dev/null || missing+=(python3-pil)
if [ ${#missing[@]} -gt 0 ]; then
  echo "build_flag_atlas: install the Debian packages: ${missing[*]}" >&2
  exit 1
fi

cd "$HERE"
npm ci --no-audit --no-fund --silent
SVG_DIR="$HERE/node_modules/flag-icons/flags/4x3"

# The game's one list of country codes.
mapfile -t CODES < <(grep -oE '"[A-Z]{2}"' "$ROOT/sdk/geo/country_codes.cpp" | tr -d '"')
if [ "${#CODES[@]}" -ne 249 ]; then
  echo "build_flag_atlas: expected 249 codes in sdk/geo/country_codes.cpp, found ${#CODES[@]}" >&2
  exit 1
fi

rm -rf "$WORK"
mkdir -p "$WORK" "$OUT"
for code in "${CODES[@]}"; do
  svg="$SVG_DIR/${code,,}.svg"
  [ -f "$svg" ] || { echo "build_flag_atlas: flag-icons has no $svg" >&2; exit 1; }
  rsvg-convert --width 40 --height 30 --keep-aspect-ratio=false "$svg" --output "$WORK/$code.png"
done

/usr/bin/python3 "$HERE/pack_flag_atlas.py" "$WORK" "$OUT/flag_atlas.png" "$OUT/flag_atlas.json" "${CODES[@]}"
cp "$HERE/node_modules/flag-icons/LICENSE" "$OUT/LICENSE-flag-icons"
rm -rf "$WORK"
echo "build_flag_atlas: wrote $OUT/flag_atlas.png, flag_atlas.json and LICENSE-flag-icons"
