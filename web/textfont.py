#!/usr/bin/env python3
"""Makes the font the browser build ships: IPA Gothic cut down to the characters the game draws
with it (pyftsubset's own subsetter), renamed.

There is no fontconfig in the browser, and the whole face is 6 MB for the two characters of
"+5". The IPA Font License lets a cut-down face be passed on under the same licence as long as
neither its file name nor its font name uses the original's name, so the family becomes
"KipKip Text"; the copyright and licence records stay as they were.

    textfont.py --text TEXT SOURCE.ttf OUTPUT.ttf
"""

import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "KipKip Text"
STYLE = "Regular"
# name ids: family, subfamily, unique id, full name, version stays, PostScript name, typographic
# family and subfamily, WWS family and subfamily
NAMES = {
    1: FAMILY,
    2: STYLE,
    3: f"{FAMILY} {STYLE}",
    4: FAMILY,
    6: "KipKipText-Regular",
    16: FAMILY,
    17: STYLE,
    21: FAMILY,
    22: STYLE,
}


def make(source, output, text):
    options = subset.Options()
    options.notdef_outline = True  # a character the face lacks draws the box, as on the desktop
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)

    names = font["name"]
    for record in list(names.names):
        if record.nameID in NAMES:
            names.removeNames(nameID=record.nameID)
    for name_id, value in NAMES.items():
        names.setName(value, name_id, 3, 1, 0x409)  # Windows, Unicode BMP, English
    font.save(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--text", required=True, help="every character the game draws")
    parser.add_argument("source")
    parser.add_argument("output")
    args = parser.parse_args()
    make(args.source, args.output, args.text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
