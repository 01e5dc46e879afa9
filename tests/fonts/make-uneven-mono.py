#!/usr/bin/python3
"""Writes uneven-mono.ttf beside this script: DejaVu Sans Mono's ASCII glyphs
under a family name of its own, every glyph one width except the digit one,
which is narrower. It stands in for a first monospace match whose digits are
not one width. Needs python3-fonttools; the tests use the file as committed.

    /usr/bin/python3 tests/fonts/make-uneven-mono.py
"""
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FAMILY = "Cvair Uneven Mono"
out = Path(__file__).with_name("uneven-mono.ttf")

font = TTFont(SOURCE)
options = subset.Options()
options.hinting = False
options.layout_features = []
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=range(0x20, 0x7F))
subsetter.subset(font)

advance, lsb = font["hmtx"]["one"]
font["hmtx"]["one"] = (advance * 2 // 3, lsb)
font["hhea"].advanceWidthMax = max(w for w, _ in font["hmtx"].metrics.values())

# The licence asks for a name of its own and keeps its notices (copyright,
# licence and its address).
names = font["name"]
names.names = [n for n in TTFont(SOURCE)["name"].names if n.nameID in (0, 13, 14)]
for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
    for name_id, text in ((1, FAMILY), (2, "Book"), (3, FAMILY + " Book"),
                          (4, FAMILY), (6, "CvairUnevenMono")):
        names.setName(text, name_id, platform, encoding, language)
font.save(out)
