#!/usr/bin/env python3
"""Generate the code page 932 table (src/platform/cp932table.inc) from the C library's iconv.

Usage:
    tools/cp932/make_table.py           write the table (it takes about ten seconds)

The game converts Shift-JIS with this table rather than with iconv, because not every C
library's iconv knows code page 932 (Emscripten's does not). The table is what GNU libc's
iconv "CP932" does, asked one code and one character at a time through ctypes; Python's own
"cp932" codec is not used because it differs from glibc's (it reads 0x80, 0xA0 and 0xFD-0xFF
as characters, and writes NEC's copies of IBM's kanji where glibc writes IBM's own).

The table holds two lists of (code, character) pairs:
    kCp932Codes    every code iconv reads: a single byte, or a lead and a trail byte
                   (lead << 8 | trail), with the character it becomes; in order of code
    kCp932Chosen   the code iconv writes for a character that is not simply the one code that
                   becomes it: a character several codes become, or one no code becomes (the
                   yen sign is written as '\\'); in order of character
Every other character iconv writes is the one code that becomes it, but for Unicode's tag
characters (U+E0000 to U+E007F), which iconv drops; this script checks that all of that holds.

The generated file is committed; the game's build never runs this script. The platform tests
(tests/platform/sjis_test.cpp) hold the game's conversions to iconv's, every code and character.
"""

import ctypes
import ctypes.util
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTPUT = os.path.join(REPO, "src", "platform", "cp932table.inc")
TAGS = range(0xE0000, 0xE0080)  # dropped by iconv, and so by the game
PAIRS_A_LINE = 5

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p),
                                           ctypes.POINTER(ctypes.c_size_t)] * 2
libc.gnu_get_libc_version.restype = ctypes.c_char_p


class Iconv:
    """One direction of iconv, converting a whole short input or nothing."""

    def __init__(self, to, source):
        self.handle = libc.iconv_open(to.encode(), source.encode())
        if self.handle in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"iconv cannot convert from {source} to {to}")

    def whole(self, data):
        """The conversion of all of `data`; None when iconv stops before its end."""
        libc.iconv(self.handle, None, None, None, None)
        source = ctypes.create_string_buffer(data, len(data))
        target = ctypes.create_string_buffer(16)
        in_at = ctypes.c_char_p(ctypes.addressof(source))
        in_left = ctypes.c_size_t(len(data))
        out_at = ctypes.c_char_p(ctypes.addressof(target))
        out_left = ctypes.c_size_t(len(target))
        result = libc.iconv(self.handle, ctypes.byref(in_at), ctypes.byref(in_left),
                            ctypes.byref(out_at), ctypes.byref(out_left))
        if result == ctypes.c_size_t(-1).value or in_left.value:
            return None
        return target.raw[:len(target) - out_left.value]


def read_codes():
    """{code: character} for every single byte and byte pair iconv reads as one character."""
    decode = Iconv("UTF-32BE", "CP932")
    codes = {}

    def character(data):
        utf32 = decode.whole(data)
        if utf32 is None:
            return None
        if len(utf32) != 4 or int.from_bytes(utf32, "big") > 0xFFFF:
            sys.exit(f"CP932 {data.hex()} becomes {utf32.hex()}, not one character of the BMP")
        return int.from_bytes(utf32, "big")

    for byte in range(256):
        if (found := character(bytes([byte]))) is not None:
            codes[byte] = found
    for lead in range(256):
        if lead in codes:
            continue
        for trail in range(256):
            if (found := character(bytes([lead, trail]))) is not None:
                codes[lead << 8 | trail] = found
    return codes


def written_codes():
    """{character: the bytes iconv writes for it} for every character it writes."""
    encode = Iconv("CP932", "UTF-32BE")
    written = {}
    for character in range(0x110000):
        if 0xD800 <= character <= 0xDFFF:
            continue
        found = encode.whole(character.to_bytes(4, "big"))
        if found is not None:
            written[character] = found
    return written


def chosen_pairs(codes, written):
    """The (code, character) pairs of kCp932Chosen, checking what the game assumes of the rest."""
    becomes = {}
    for code, character in codes.items():
        becomes.setdefault(character, []).append(code)
    dropped = [character for character, data in written.items() if not data]
    if dropped != list(TAGS):
        sys.exit("iconv drops other characters than the tags: "
                 + " ".join(f"U+{c:04X}" for c in dropped if c not in TAGS))
    chosen = []
    for character, data in sorted(written.items()):
        if not data:
            continue
        code = int.from_bytes(data, "big")
        if code not in codes:
            sys.exit(f"iconv writes U+{character:04X} as {data.hex()}, which it does not read")
        if becomes.get(character) != [code]:
            chosen.append((code, character))
    unwritten = [character for character in becomes if character not in written]
    if unwritten:
        sys.exit("iconv reads but does not write " + " ".join(f"U+{c:04X}" for c in unwritten))
    return chosen


def array(name, pairs):
    lines = [f"constexpr Cp932Pair {name}[] = {{"]
    for start in range(0, len(pairs), PAIRS_A_LINE):
        row = pairs[start:start + PAIRS_A_LINE]
        lines.append("    " + " ".join(f"{{0x{code:04X}, 0x{character:04X}}}," for code, character
                                       in row))
    lines.append("};")
    return "\n".join(lines)


def table_text():
    codes = read_codes()
    chosen = chosen_pairs(codes, written_codes())
    return "\n".join([
        "// Generated by tools/cp932/make_table.py from GNU libc's iconv (CP932); do not edit.",
        "// Included by platform/sjis.cpp, which says how the two lists are read.",
        "",
        f"// Every code iconv reads, in order of code ({len(codes)}).",
        array("kCp932Codes", sorted(codes.items())),
        "",
        "// The code iconv writes for a character that is not simply the one code that becomes it,",
        f"// in order of character ({len(chosen)}).",
        array("kCp932Chosen", chosen),
        "",
    ])


def main():
    text = table_text()
    with open(OUTPUT, "w", encoding="ascii") as out:
        out.write(text)
    print(f"{os.path.relpath(OUTPUT, REPO)}: from GNU libc {libc.gnu_get_libc_version().decode()}")


if __name__ == "__main__":
    main()
