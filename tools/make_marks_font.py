#!/usr/bin/env python3
"""Cuts the client's marks face out of the installed Simplified Chinese sans collection.

The client's own fixed English texts use a few full-width marks (？！（）：～「」) that no Latin face has. Taken
from the system's CJK collection they open a 19 MB face twice (GUI and render thread) for one glyph; this face
holds just those glyphs with their outlines, hints, metrics and line metrics unchanged, under a family of our own,
in Regular and Bold as the collection has them, so weight matching picks the same weight it did.

Needs python3-fonttools. Run from the repository root:
  python3 tools/make_marks_font.py [kvl_design/assets/fonts]
"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Korvella Marks"
MARKS = "？！（）：～「」"
SOURCES = {
    "Regular": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "Bold": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}
SC_FACE = 2  # the collection's Simplified Chinese face, the one the substitution names


def rename(font: TTFont, style: str) -> None:
    ps = FAMILY.replace(" ", "") + "-" + style
    full = f"{FAMILY} {style}"
    name = font["name"]
    kept = {0, 7, 13, 14}  # copyright, trademark, licence and its address stay as the source has them
    name.names = [r for r in name.names if r.nameID in kept]
    for name_id, text in ((1, FAMILY), (2, style), (3, f"{ps};subset"), (4, full), (6, ps)):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    cff = font["CFF "].cff
    cff.fontNames = [ps]
    top = cff.topDictIndex[0]
    top.FullName = full
    top.FamilyName = FAMILY
    if hasattr(top, "CIDFontName"):
        top.CIDFontName = ps


def make(style: str, source: str, out: Path) -> None:
    # Bounds are kept as the source has them: the layout reads the face's widest advance and least bearings.
    font = TTFont(source, fontNumber=SC_FACE, lazy=False, recalcBBoxes=False, recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = ["*"]  # whatever the source shapes these marks with
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.desubroutinize = False
    options.prune_unicode_ranges = False
    options.recalc_bounds = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in MARKS])
    subsetter.subset(font)
    rename(font, style)
    font.save(out)


def main() -> None:
    out_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "kvl_design/assets/fonts")
    out_dir.mkdir(parents=True, exist_ok=True)
    for style, source in SOURCES.items():
        make(style, source, out_dir / f"marks-{style.lower()}.otf")


if __name__ == "__main__":
    main()
