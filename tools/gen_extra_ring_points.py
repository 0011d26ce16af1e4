#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the default extra ring point file, resources/User Files/Points &
Colors/standard.pte: the file the setting "ExtraFileName" names by default
("standard"), read by the chart wheel's extra ring, the extra ring points
report and the extra point editor.

The set is our own choice, not taken from any source: the points an
astrologer most often wants beside the planets that the chart's own points do
not already give, and that need no other user file (no star, parts, asteroid
or bodies file), so the ring shows on every installation:

  - the prenatal lunations: the last New Moon and Full Moon before birth, and
    the syzygy (whichever of the two came last), the Moon's place at each;
  - the last solar and lunar eclipse before birth;
  - the Sun/Moon midpoint.

Each record is 172 bytes, little-endian, texts in Windows-1252 padded with
blanks (glyph codes are bytes of the program's glyph set, not text):

    0  2  kind (Int16)           94 24  name
    2  2  first number          118  7  short name
    4  2  second number         125  3  glyph characters
    6  8  longitude (Double)    128 40  glyph font; blank = standard glyph font
   14 80  file name             168  4  glyph colour (Int32, 0x00BBGGRR)

Names, short names and glyphs are those the extra point editor gives each
kind: lunation points (kind 7) and eclipse points (kind 8) take the names of
the string table entries 456-461 and 466-469 and the glyphs "l" and "e"; a
midpoint (kind 1) joins the point names and abbreviations with "/" and its
glyph is the two point glyphs (codes 181 + point number) around a "/".

Usage: gen_extra_ring_points.py
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGET = os.path.join(ROOT, "resources", "User Files", "Points & Colors", "standard.pte")

RECORD_BYTES = 172

# Kinds and numbers of the extra point records.
MIDPOINT, LUNATION, ECLIPSE = 1, 7, 8
LUNATION_SYZYGY_MOON, LUNATION_NEW_MOON, LUNATION_FULL_MOON = 1, 4, 5
ECLIPSE_SOLAR, ECLIPSE_LUNAR = 2, 4
MOON, SUN = 1, 3
FIRST_POINT_GLYPH = 181  # glyph code of point 0; point n has 181 + n


def rgb(red, green, blue):
    return red + 256 * green + 65536 * blue


NAVY = rgb(0, 0, 128)
MAROON = rgb(128, 0, 0)
BLACK = 0


def point_glyph(point):
    return bytes([FIRST_POINT_GLYPH + point])


# kind, first number, second number, name, short name, glyph, colour
POINTS = [
    (LUNATION, LUNATION_NEW_MOON, 0, "New Moon", "NM", b"l", NAVY),
    (LUNATION, LUNATION_FULL_MOON, 0, "Full Moon", "FM", b"l", NAVY),
    (LUNATION, LUNATION_SYZYGY_MOON, 0, "Syzygy Moon", "SyzMon", b"l", NAVY),
    (ECLIPSE, ECLIPSE_SOLAR, 0, "Solar Eclipse", "SE", b"e", MAROON),
    (ECLIPSE, ECLIPSE_LUNAR, 0, "Lunar Eclipse", "LE", b"e", MAROON),
    (MIDPOINT, SUN, MOON, "Sun/Moon", "Sun/Mon", point_glyph(SUN) + b"/" + point_glyph(MOON),
     BLACK),
]


def text(value, width):
    data = value.encode("cp1252")
    assert len(data) <= width, value
    return data.ljust(width, b" ")


def record(kind, first, second, name, short, glyph, colour):
    data = struct.pack("<hhhd", kind, first, second, 0.0)
    data += text("", 80) + text(name, 24) + text(short, 7)
    data += glyph.ljust(3, b" ") + text("", 40) + struct.pack("<i", colour)
    assert len(data) == RECORD_BYTES
    return data


def main():
    data = b"".join(record(*p) for p in POINTS)
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    with open(TARGET, "wb") as f:
        f.write(data)
    print(os.path.relpath(TARGET, ROOT))


if __name__ == "__main__":
    main()
