#!/usr/bin/fontforge -lang=py -script
"""Builds kvl_design/assets/fonts/icons.ttf (family "icons") from assets/icons/<codepoint>_<name>.svg.

Run after changing an SVG: fontforge -lang=py -script kvl_design/tools/build_icon_font.py
The font is committed, so the build itself never needs fontforge.
"""
import os

import fontforge

here = os.path.dirname(os.path.abspath(__file__))
icons = os.path.join(here, "..", "assets", "icons")
out = os.path.join(here, "..", "assets", "fonts", "icons.ttf")

font = fontforge.font()
font.familyname = font.fontname = font.fullname = "icons"
font.encoding = "UnicodeFull"
font.em = 1000
font.ascent = 800
font.descent = 200
font.copyright = "Korvella design icons"
for name in sorted(os.listdir(icons)):
    if not name.endswith(".svg"):
        continue
    code = int(name.split("_", 1)[0], 16)
    glyph = font.createChar(code, "uni%04X" % code)
    glyph.importOutlines(os.path.join(icons, name))
    glyph.removeOverlap()
    glyph.correctDirection()
    glyph.width = 1000
font.generate(out)
print("wrote", out)
