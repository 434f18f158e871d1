#!/usr/bin/python3
"""Builds a tiny symbol font for the tests: a few DejaVu Sans outlines reachable only through a
(3,0) Microsoft symbol cmap at U+F000+byte, family "Typoscope Test Symbol".

usage: make_symbol_font.py OUTPUT.ttf [SOURCE.ttf]
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "Typoscope Test Symbol"
DEFAULT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# byte -> the source character whose outline it shows; 0xE9 checks a byte above the ASCII half.
BYTES = {0x20: " ", 0x41: "A", 0x42: "B", 0x43: "C", 0xE9: "\u03a9"}


def build(output, source):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.name_IDs = []
    options.notdef_outline = True
    options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "MATH"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in BYTES.values()])
    subsetter.subset(font)

    unicode_cmap = font.getBestCmap()
    symbol = CmapSubtable.newSubtable(4)
    symbol.platformID, symbol.platEncID, symbol.language = 3, 0, 0
    symbol.cmap = {0xF000 + b: unicode_cmap[ord(c)] for b, c in BYTES.items()}
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = [symbol]
    font["cmap"] = cmap

    os2 = font["OS/2"]
    os2.ulCodePageRange1 = 1 << 31  # symbol character set
    os2.ulCodePageRange2 = 0
    os2.ulUnicodeRange1 = os2.ulUnicodeRange2 = os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0
    os2.usFirstCharIndex = min(symbol.cmap)
    os2.usLastCharIndex = max(symbol.cmap)

    name = font["name"]
    name.names = []
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, FAMILY + " Regular"), (4, FAMILY),
                          (6, FAMILY.replace(" ", ""))):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)

    font.save(output)


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__.strip())
    build(argv[1], argv[2] if len(argv) == 3 else DEFAULT_SOURCE)


if __name__ == "__main__":
    main(sys.argv)
