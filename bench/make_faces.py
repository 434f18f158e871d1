#!/usr/bin/python3
"""Makes a large font set for bench/peers.sh: COUNT small faces, each a family of its own.

usage: make_faces.py COUNT FOLDER

Writes the faces to FOLDER/fonts and FOLDER/fonts.conf, a fontconfig configuration holding the
system's fonts and these, with its cache in FOLDER/cache (filled here, so that no program run
against it pays for the scan). Run a program with FONTCONFIG_FILE=FOLDER/fonts.conf to see its
start as on a type designer's machine, which holds ten thousand faces and more.
"""

import os
import subprocess
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

# Family names from two words and a number, so that the list sorts as real names do, not in order.
WORDS = ["Amber", "Basalt", "Cedar", "Dune", "Elm", "Flint", "Glade", "Heath", "Indigo", "Jasper",
         "Kelp", "Larch", "Moss", "Nectar", "Ochre", "Pewter", "Quartz", "Rust", "Slate", "Thistle"]
PRINTABLE = range(0x20, 0x7F)


def family_name(number):
    first = WORDS[(number * 7) % len(WORDS)]
    second = WORDS[(number * 13 + number // len(WORDS)) % len(WORDS)]
    return f"{first} {second} {number:05d}"


def write_face(family, path):
    """A face whose printable ASCII characters are upright bars of a few widths."""
    glyph_order = [".notdef"] + [f"c{code:02x}" for code in PRINTABLE]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(glyph_order)
    builder.setupCharacterMap({code: f"c{code:02x}" for code in PRINTABLE})
    outlines = {}
    for name in glyph_order:
        pen = TTGlyphPen(None)
        if name not in (".notdef", "c20"):
            width = 120 + (int(name[1:], 16) % 5) * 80
            pen.moveTo((60, 0))
            pen.lineTo((60, 680))
            pen.lineTo((60 + width, 680))
            pen.lineTo((60 + width, 0))
            pen.closePath()
        outlines[name] = pen.glyph()
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics({name: (600, 60) for name in glyph_order})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    builder.save(path)


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit():
        sys.exit(__doc__)
    count = int(sys.argv[1])
    folder = os.path.abspath(sys.argv[2])
    fonts = os.path.join(folder, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for number in range(count):
        path = os.path.join(fonts, f"face{number:05d}.ttf")
        if not os.path.exists(path):
            write_face(family_name(number), path)
    config = os.path.join(folder, "fonts.conf")
    with open(config, "w", encoding="utf-8") as out:
        out.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{fonts}</dir>
  <cachedir>{os.path.join(folder, "cache")}</cachedir>
</fontconfig>
""")
    subprocess.run(["fc-cache", fonts], env=dict(os.environ, FONTCONFIG_FILE=config), check=True)


if __name__ == "__main__":
    main()
