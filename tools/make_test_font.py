#!/usr/bin/python3
"""Builds a tiny font for the tests from a few DejaVu Sans outlines.

usage: make_test_font.py KIND OUTPUT.ttf [SOURCE.ttf]

KIND is one of:
  symbol  "Typoscope Test Symbol": only a (3,0) Microsoft symbol cmap, bytes at U+F000+byte.
  bytes   "Typoscope Test Bytes": a Unicode cmap holding byte codes only, C1 controls among
          them (0x80), nothing above U+00FF, as the byte-encoded symbol fonts shipped on Linux.
  latin1  "Typoscope Test Latin1": a Unicode cmap with some Latin-1 letters, the soft hyphen
          among them, digit outlines at U+200C-U+200F, and no C1 control: a text font.
  mssans  "MS Sans Serif": a text font under the classic dialog face's name.
  nowin   "Typoscope Test No Win": a text font whose Windows ascent and descent (OS/2 usWinAscent
          and usWinDescent) are 0; its other metrics are DejaVu Sans's own.
  nowinnext  the next version of nowin's font: the same family, with the letter D too.
  nometrics  "Typoscope Test No Metrics": a text font whose every ascent, descent and line gap
          (OS/2 Windows and typographic, hhea) is 0.
  looped  "Typoscope Test Looped": a regular text face.
  loopedbold  the bold face of "Typoscope Test Looped" (from DejaVu Sans Bold), which also
          carries a family name of its own, "Typoscope Test Looped Bold", with the same style
          name: fontconfig lists that name, and Qt takes it for another name of the first family.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

DEFAULT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# kind -> (family, cmap (platform, encoding), {code point: the source character whose outline it shows})
KINDS = {
    "symbol": ("Typoscope Test Symbol", (3, 0),
               {0xF020: " ", 0xF041: "A", 0xF042: "B", 0xF043: "C", 0xF0E9: "\u03a9"}),
    "bytes": ("Typoscope Test Bytes", (3, 1),
              {0x20: " ", 0x41: "A", 0x80: "B", 0xAD: "C", 0xE9: "\u03a9"}),
    "latin1": ("Typoscope Test Latin1", (3, 1),
               {0x20: " ", 0x41: "A", 0x42: "B", 0xAD: "\u00ad", 0xE9: "\u00e9",
                # visible glyphs for the joiners and direction marks, which a text layout hides
                0x200C: "1", 0x200D: "2", 0x200E: "3", 0x200F: "4"}),
    "mssans": ("MS Sans Serif", (3, 1), {0x20: " ", 0x41: "A", 0x42: "B", 0x43: "C"}),
    "nowin": ("Typoscope Test No Win", (3, 1), {0x20: " ", 0x41: "A", 0x42: "B", 0x43: "C"}),
    "nowinnext": ("Typoscope Test No Win", (3, 1), {0x20: " ", 0x41: "A", 0x42: "B", 0x43: "C", 0x44: "D"}),
    "nometrics": ("Typoscope Test No Metrics", (3, 1), {0x20: " ", 0x41: "A", 0x42: "B", 0x43: "C"}),
    "looped": ("Typoscope Test Looped", (3, 1), {0x20: " ", 0x41: "A", 0x48: "H", 0x67: "g"}),
    "loopedbold": ("Typoscope Test Looped Bold", (3, 1), {0x20: " ", 0x41: "A", 0x48: "H", 0x67: "g"}),
}

# kind -> the (table, field) metrics that are set to 0
ZEROED_METRICS = {
    "nowin": [("OS/2", "usWinAscent"), ("OS/2", "usWinDescent")],
    "nowinnext": [("OS/2", "usWinAscent"), ("OS/2", "usWinDescent")],
    "nometrics": [("OS/2", "usWinAscent"), ("OS/2", "usWinDescent"), ("OS/2", "sTypoAscender"),
                  ("OS/2", "sTypoDescender"), ("OS/2", "sTypoLineGap"), ("hhea", "ascent"),
                  ("hhea", "descent"), ("hhea", "lineGap")],
}

# kind -> (source, typographic family, style): a face whose family name above is a name of its
# own beside its typographic family's.
STYLED = {
    "loopedbold": ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Typoscope Test Looped", "Bold"),
}


def build(kind, output, source):
    family, (platform_id, encoding_id), chars = KINDS[kind]
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.name_IDs = []
    options.notdef_outline = True
    options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "MATH"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars.values()])
    subsetter.subset(font)

    source_cmap = font.getBestCmap()
    table = CmapSubtable.newSubtable(4)
    table.platformID, table.platEncID, table.language = platform_id, encoding_id, 0
    table.cmap = {code: source_cmap[ord(c)] for code, c in chars.items()}
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = [table]
    font["cmap"] = cmap

    os2 = font["OS/2"]
    os2.ulCodePageRange1 = 1 << 31 if platform_id == 3 and encoding_id == 0 else 1  # symbol or Latin 1
    os2.ulCodePageRange2 = 0
    os2.ulUnicodeRange1 = os2.ulUnicodeRange2 = os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0
    os2.usFirstCharIndex = min(table.cmap)
    os2.usLastCharIndex = max(table.cmap)
    for table_tag, field in ZEROED_METRICS.get(kind, []):
        setattr(font[table_tag], field, 0)

    name = font["name"]
    name.names = []
    names = [(1, family), (2, "Regular"), (3, family + " Regular"), (4, family), (6, family.replace(" ", ""))]
    if kind in STYLED:
        _, typographic, style = STYLED[kind]
        names = [(1, family), (2, style), (3, family), (4, family), (6, family.replace(" ", "")),
                 (16, typographic), (17, style)]
    for name_id, text in names:
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)

    font.save(output)


def main(argv):
    if len(argv) not in (3, 4) or argv[1] not in KINDS:
        sys.exit(__doc__.strip())
    source = STYLED[argv[1]][0] if argv[1] in STYLED else DEFAULT_SOURCE
    build(argv[1], argv[2], argv[3] if len(argv) == 4 else source)


if __name__ == "__main__":
    main(sys.argv)
