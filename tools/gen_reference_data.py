#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the reference data files that ship with the program.

Every table is written out below as text, so the content of the binary files
can be reviewed here; the files themselves are generated and checked in:

  resources/TIMEZONE.FIL                       standard zones, fixed columns
  resources/degdig2.fil                        360 degree records of 5 bytes
  resources/tripdig2.fil                       4 triplicity records of 9 bytes
  resources/rays.ini                           rays of the signs
  resources/User Files/Settings/rulers2.fil    rulership systems, 163-byte records
  resources/User Files/Settings/Weights.fil    point weights, one value a line
  resources/User Files/Points & Colors/colschem.ini and the default colour files

Point numbers: 1 Moon, 2 Earth, 3 Sun, 4 Vulcan, 5 Mercury, 6 Venus, 7 Mars,
8 Jupiter, 9 Saturn, 10 Uranus, 11 Neptune, 12 Pluto, 22 Ascendant,
23 Midheaven; 0 none. Signs run Aries (1) to Pisces (12).
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "resources")
SETTINGS = os.path.join(PROGRAM, "User Files", "Settings")
COLOURS = os.path.join(PROGRAM, "User Files", "Points & Colors")

MOO, EAR, SUN, VUL, MER, VEN, MAR, JUP, SAT, URA, NEP, PLU = range(1, 13)
ASC, MC = 22, 23


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    kwargs = {} if mode == "wb" else {"encoding": "cp1252", "newline": ""}
    with open(path, mode, **kwargs) as f:
        f.write(data)
    print(os.path.relpath(path, ROOT))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


# Standard zones: abbreviation, name, offset in hours and minutes WEST of
# Greenwich (the program's sign convention: EST is 5:00, India -5:30).
# Where two zones share an abbreviation the one kept here is the one charts
# most often carry (IST India, CST North America); the other gets its own.
ZONES = [
    ("GMT", "Greenwich Mean Time", "0:00"),
    ("UT", "Universal Time", "0:00"),
    ("UTC", "Coordinated Universal Time", "0:00"),
    ("WET", "Western European Time", "0:00"),
    ("BST", "British Summer Time", "-1:00"),
    ("WEST", "Western European Summer Time", "-1:00"),
    ("CET", "Central European Time", "-1:00"),
    ("MET", "Middle European Time", "-1:00"),
    ("CEST", "Central European Summer Time", "-2:00"),
    ("EET", "Eastern European Time", "-2:00"),
    ("EEST", "Eastern European Summer Time", "-3:00"),
    ("WAT", "West Africa Time", "-1:00"),
    ("CAT", "Central Africa Time", "-2:00"),
    ("SAST", "South Africa Standard Time", "-2:00"),
    ("EAT", "East Africa Time", "-3:00"),
    ("MSK", "Moscow Time", "-3:00"),
    ("TRT", "Turkey Time", "-3:00"),
    ("IRST", "Iran Standard Time", "-3:30"),
    ("GST", "Gulf Standard Time", "-4:00"),
    ("AFT", "Afghanistan Time", "-4:30"),
    ("PKT", "Pakistan Standard Time", "-5:00"),
    ("IST", "India Standard Time", "-5:30"),
    ("NPT", "Nepal Time", "-5:45"),
    ("BDT", "Bangladesh Time", "-6:00"),
    ("MMT", "Myanmar Time", "-6:30"),
    ("ICT", "Indochina Time", "-7:00"),
    ("WIB", "Western Indonesia Time", "-7:00"),
    ("BJT", "China Standard Time", "-8:00"),
    ("HKT", "Hong Kong Time", "-8:00"),
    ("SGT", "Singapore Time", "-8:00"),
    ("PHT", "Philippine Time", "-8:00"),
    ("AWST", "Australian Western Std Time", "-8:00"),
    ("JST", "Japan Standard Time", "-9:00"),
    ("KST", "Korea Standard Time", "-9:00"),
    ("ACST", "Australian Central Std Time", "-9:30"),
    ("ACDT", "Australian Central Daylight", "-10:30"),
    ("AEST", "Australian Eastern Std Time", "-10:00"),
    ("AEDT", "Australian Eastern Daylight", "-11:00"),
    ("NZST", "New Zealand Standard Time", "-12:00"),
    ("NZDT", "New Zealand Daylight Time", "-13:00"),
    ("CHAST", "Chatham Standard Time", "-12:45"),
    ("TOT", "Tonga Time", "-13:00"),
    ("LINT", "Line Islands Time", "-14:00"),
    ("AZOT", "Azores Time", "1:00"),
    ("CVT", "Cape Verde Time", "1:00"),
    ("FNT", "Fernando de Noronha Time", "2:00"),
    ("BRT", "Brasilia Time", "3:00"),
    ("ART", "Argentina Time", "3:00"),
    ("NST", "Newfoundland Standard Time", "3:30"),
    ("NDT", "Newfoundland Daylight Time", "2:30"),
    ("AST", "Atlantic Standard Time", "4:00"),
    ("ADT", "Atlantic Daylight Time", "3:00"),
    ("CLT", "Chile Standard Time", "4:00"),
    ("EST", "Eastern Standard Time", "5:00"),
    ("EDT", "Eastern Daylight Time", "4:00"),
    ("COT", "Colombia Time", "5:00"),
    ("CST", "Central Standard Time", "6:00"),
    ("CDT", "Central Daylight Time", "5:00"),
    ("MST", "Mountain Standard Time", "7:00"),
    ("MDT", "Mountain Daylight Time", "6:00"),
    ("PST", "Pacific Standard Time", "8:00"),
    ("PDT", "Pacific Daylight Time", "7:00"),
    ("AKST", "Alaska Standard Time", "9:00"),
    ("HST", "Hawaii-Aleutian Std Time", "10:00"),
    ("SST", "Samoa Standard Time", "11:00"),
]


def timezone_fil():
    assert len(ZONES) <= 65, "the program reads at most 65 zones"
    lines = []
    for abbr, name, offset in ZONES:
        assert len(abbr) <= 5 and len(name) <= 30 and len(offset) <= 6 and "," not in name
        lines.append(abbr.ljust(5) + name.ljust(30) + offset.ljust(6))
    return crlf(lines)


# Rulership systems, one 163-byte record each: name (40), short name (15),
# then per sign nine bytes: ruler, second ruler, exaltation, detriment,
# second detriment, fall, rulers of the three decans. The program reads the
# ruler, exaltation, fall and decan bytes; the second ruler and the
# detriments (the rulers of the opposite sign) are filled for completeness.
#
# Modern: modern domiciles with the outer planets (Scorpio Pluto, Aquarius
# Uranus, Pisces Neptune; the traditional rulers as second rulers), the
# exaltations and falls of Uranus in Scorpio and Taurus added to the
# classical ones, decans by triplicity (the sign, then the next two signs of
# its element).
# Traditional: the seven classical planets' domiciles and exaltations
# (Ptolemy, Tetrabiblos I.17-19), falls opposite the exaltations, decans by
# the Chaldean faces (Mars, Sun, Venus, Mercury, Moon, Saturn, Jupiter in
# turn from 0 Aries).
# Esoteric: the esoteric rulers of A. Bailey's Esoteric Astrology (Aries
# Mercury, Taurus Vulcan, Gemini Venus, Cancer Neptune, Leo Sun, Virgo Moon,
# Libra Uranus, Scorpio Mars, Sagittarius Earth, Capricorn Saturn, Aquarius
# Jupiter, Pisces Pluto) with the classical exaltations and falls, decans by
# triplicity of those rulers.
MODERN_RULERS = [MAR, VEN, MER, MOO, SUN, MER, VEN, PLU, JUP, SAT, URA, NEP]
MODERN_SECOND = [0, 0, 0, 0, 0, 0, 0, MAR, 0, 0, SAT, JUP]
CLASSIC_RULERS = [MAR, VEN, MER, MOO, SUN, MER, VEN, MAR, JUP, SAT, SAT, JUP]
ESOTERIC_RULERS = [MER, VUL, VEN, NEP, SUN, MOO, URA, MAR, EAR, SAT, JUP, PLU]
CLASSIC_EXALT = [SUN, MOO, 0, JUP, 0, MER, SAT, 0, 0, MAR, 0, VEN]
MODERN_EXALT = [SUN, MOO, 0, JUP, 0, MER, SAT, URA, 0, MAR, 0, VEN]


def falls_of(exalt):
    return [exalt[(s + 6) % 12] for s in range(12)]


def triplicity_decans(rulers):
    return [[rulers[(s + 4 * k) % 12] for k in range(3)] for s in range(12)]


def chaldean_faces():
    order = [MAR, SUN, VEN, MER, MOO, SAT, JUP]
    return [[order[(3 * s + k) % 7] for k in range(3)] for s in range(12)]


def ruler_record(name, short, rulers, second, exalt, decans):
    falls = falls_of(exalt)
    rec = name.ljust(40).encode("cp1252") + short.ljust(15).encode("cp1252")
    for s in range(12):
        o = (s + 6) % 12
        rec += bytes([rulers[s], second[s], exalt[s], rulers[o], second[o], falls[s]] + decans[s])
    assert len(rec) == 163
    return rec


def rulers2_fil():
    modern = ruler_record("Modern", "Modern", MODERN_RULERS, MODERN_SECOND, MODERN_EXALT,
                          triplicity_decans(MODERN_RULERS))
    traditional = ruler_record("Traditional", "Traditional", CLASSIC_RULERS, [0] * 12,
                               CLASSIC_EXALT, chaldean_faces())
    esoteric = ruler_record("Esoteric", "Esoteric", ESOTERIC_RULERS, [0] * 12, CLASSIC_EXALT,
                            triplicity_decans(ESOTERIC_RULERS))
    return modern + traditional + esoteric


# Terms (bounds) as (ruler, last degree) per sign.
# Egyptian terms, as Ptolemy gives them (Tetrabiblos I.20); each planet's
# degrees add up to its "years": Saturn 57, Jupiter 79, Mars 66, Venus 82,
# Mercury 76, together 360.
EGYPTIAN_TERMS = [
    [(JUP, 6), (VEN, 12), (MER, 20), (MAR, 25), (SAT, 30)],
    [(VEN, 8), (MER, 14), (JUP, 22), (SAT, 27), (MAR, 30)],
    [(MER, 6), (JUP, 12), (VEN, 17), (MAR, 24), (SAT, 30)],
    [(MAR, 7), (VEN, 13), (MER, 19), (JUP, 26), (SAT, 30)],
    [(JUP, 6), (VEN, 11), (SAT, 18), (MER, 24), (MAR, 30)],
    [(MER, 7), (VEN, 17), (JUP, 21), (MAR, 28), (SAT, 30)],
    [(SAT, 6), (MER, 14), (JUP, 21), (VEN, 28), (MAR, 30)],
    [(MAR, 7), (VEN, 11), (MER, 19), (JUP, 24), (SAT, 30)],
    [(JUP, 12), (VEN, 17), (MER, 21), (SAT, 26), (MAR, 30)],
    [(MER, 7), (JUP, 14), (VEN, 22), (SAT, 26), (MAR, 30)],
    [(MER, 7), (VEN, 13), (JUP, 20), (MAR, 25), (SAT, 30)],
    [(VEN, 12), (JUP, 16), (MER, 19), (MAR, 28), (SAT, 30)],
]
# Ptolemaic terms, Ptolemy's own revision (Tetrabiblos I.21), in the form
# the later tradition tabulates them.
PTOLEMAIC_TERMS = [
    [(JUP, 6), (VEN, 14), (MER, 21), (MAR, 26), (SAT, 30)],
    [(VEN, 8), (MER, 15), (JUP, 22), (SAT, 26), (MAR, 30)],
    [(MER, 7), (JUP, 14), (VEN, 21), (SAT, 25), (MAR, 30)],
    [(MAR, 6), (JUP, 13), (MER, 20), (VEN, 27), (SAT, 30)],
    [(SAT, 6), (MER, 13), (VEN, 19), (JUP, 25), (MAR, 30)],
    [(MER, 7), (VEN, 13), (JUP, 18), (SAT, 24), (MAR, 30)],
    [(SAT, 6), (VEN, 11), (MER, 16), (JUP, 24), (MAR, 30)],
    [(MAR, 6), (JUP, 14), (VEN, 21), (MER, 27), (SAT, 30)],
    [(JUP, 8), (VEN, 14), (MER, 19), (SAT, 25), (MAR, 30)],
    [(VEN, 6), (MER, 12), (JUP, 19), (MAR, 25), (SAT, 30)],
    [(SAT, 6), (MER, 12), (VEN, 20), (JUP, 25), (MAR, 30)],
    [(VEN, 8), (JUP, 14), (MER, 20), (MAR, 26), (SAT, 30)],
]
# Chaldean terms (Ptolemy, Tetrabiblos I.21): within each triplicity the
# lords of the four triangles in turn, starting from the sign's own (fire
# Jupiter, earth Venus, air Saturn and Mercury, water Mars), 8, 7, 6, 5 and 4
# degrees; of Saturn and Mercury, Saturn first (the order by day). Ptolemy
# gives their totals: Saturn 78, Jupiter 72, Mars 69, Venus 75, Mercury 66.
CHALDEAN_BY_ELEMENT = [
    [JUP, VEN, SAT, MER, MAR],  # fire
    [VEN, SAT, MER, MAR, JUP],  # earth
    [SAT, MER, MAR, JUP, VEN],  # air
    [MAR, JUP, VEN, SAT, MER],  # water
]
CHALDEAN_TERMS = [
    list(zip(CHALDEAN_BY_ELEMENT[s % 4], [8, 15, 21, 26, 30])) for s in range(12)
]

# Triplicity rulers, per element (fire, earth, air, water), as (day, night,
# participating) in three schemes; 0 where a scheme names no third ruler.
#   Ptolemy (Tetrabiblos I.18): fire Sun by day, Jupiter by night; earth
#     Venus by day, Moon by night; air Saturn by day, Mercury by night; water
#     ruled by Mars, with Venus by day and the Moon by night as co-rulers (Mars
#     is kept as the ruler of both sects, here the participating one).
#   Lilly (Christian Astrology, table of essential dignities): the same for
#     fire, earth and air; Mars by day and by night for water.
#   Dorothean (Dorotheus, Carmen Astrologicum I.1): fire Sun, Jupiter,
#     Saturn; earth Venus, Moon, Mars; air Saturn, Mercury, Jupiter; water
#     Venus, Mars, Moon.
TRIPLICITY_SCHEMES = [
    # Ptolemy                       Lilly                  Dorothean
    [(SUN, JUP, 0), (VEN, MOO, 0), (SAT, MER, 0), (VEN, MOO, MAR)],
    [(SUN, JUP, 0), (VEN, MOO, 0), (SAT, MER, 0), (MAR, MAR, 0)],
    [(SUN, JUP, SAT), (VEN, MOO, MAR), (SAT, MER, JUP), (VEN, MAR, MOO)],
]


def term_ruler(terms, degree):
    sign, within = divmod(degree, 30)
    for ruler, end in terms[sign]:
        if within < end:
            return ruler
    raise AssertionError


def check_terms(terms):
    for sign in terms:
        ends = [end for _, end in sign]
        assert len(sign) == 5 and ends == sorted(ends) and ends[-1] == 30


def term_years(terms):
    years = {}
    for sign in terms:
        start = 0
        for ruler, end in sign:
            years[ruler] = years.get(ruler, 0) + end - start
            start = end
    return years


def degdig2_fil():
    # Record d is zodiac degree d - 1: the term rulers of the degree in the
    # Ptolemaic (byte 0), Egyptian (byte 1) and Chaldean (byte 2) terms;
    # bytes 3 and 4 are not read and stay 0. Bytes 0 and 1 are also the two
    # term rings of the wheel designs.
    for terms in (PTOLEMAIC_TERMS, EGYPTIAN_TERMS, CHALDEAN_TERMS):
        check_terms(terms)
    assert term_years(EGYPTIAN_TERMS) == {SAT: 57, JUP: 79, MAR: 66, VEN: 82, MER: 76}
    assert term_years(CHALDEAN_TERMS) == {SAT: 78, JUP: 72, MAR: 69, VEN: 75, MER: 66}
    out = b""
    for d in range(360):
        out += bytes([term_ruler(PTOLEMAIC_TERMS, d), term_ruler(EGYPTIAN_TERMS, d),
                      term_ruler(CHALDEAN_TERMS, d), 0, 0])
    assert len(out) == 1800
    return out


def tripdig2_fil():
    # Record e is element e (fire, earth, air, water); byte (role - 1) * 3 +
    # scheme holds the ruler of role 1 day, 2 night, 3 participating in
    # scheme 0 Ptolemy, 1 Lilly, 2 Dorothean.
    out = b""
    for e in range(4):
        record = [0] * 9
        for scheme in range(3):
            for role in range(3):
                record[role * 3 + scheme] = TRIPLICITY_SCHEMES[scheme][e][role]
        out += bytes(record)
    assert len(out) == 36
    return out


def weights_fil():
    weights = [0] * 101
    for p in (MOO, EAR, SUN, ASC, MC):
        weights[p] = 3
    for p in (MER, VEN, MAR):
        weights[p] = 2
    for p in (JUP, SAT, URA, NEP, PLU):
        weights[p] = 1
    return crlf(str(w) for w in weights[1:])


# Rays of the signs (count, then up to three ray numbers, every ratio 1).
SIGN_RAYS = [[1, 7], [4], [2], [3, 7], [1, 5], [2, 6], [3], [4], [6, 5, 4], [7, 3, 1], [5],
             [2, 6]]


def rays_ini():
    lines = []
    for s, rays in enumerate(SIGN_RAYS, 1):
        lines.append("[Sign%d]" % s)
        lines.append("NumRays=%d" % len(rays))
        for r, ray in enumerate(rays, 1):
            lines += ["Ray%d=%d" % (r, ray), "Ratio%d=1" % r]
        lines.append("")
    return crlf(lines)


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


def colour_file(values):
    return b"".join(struct.pack("<I", v) for v in values)


RED, GREEN, BLUE, BROWN = rgb(255, 0, 0), rgb(0, 128, 0), rgb(0, 0, 255), rgb(128, 64, 0)
GOLD, GREY, BLACK, PURPLE = rgb(192, 160, 0), rgb(128, 128, 128), rgb(0, 0, 0), rgb(128, 0, 128)


def colour_files():
    # Signs by element (fire red, earth green, air gold, water blue); entries
    # 13 and 14 grey. Sign fills the same as their sign colours.
    element = [RED, GREEN, GOLD, BLUE]
    signs = [element[s % 4] for s in range(12)] + [GREY, GREY]
    # Points: luminaries and personal planets in their traditional colours,
    # everything else dark grey. 100 entries, so the file stays in the 32-bit
    # form for any point count.
    points = [GREY] * 100
    for p, c in {MOO: rgb(0, 128, 192), EAR: GREEN, SUN: rgb(255, 128, 0), MER: GOLD,
                 VEN: rgb(0, 160, 0), MAR: RED, JUP: BLUE, SAT: BROWN, URA: rgb(0, 128, 128),
                 NEP: PURPLE, PLU: rgb(128, 0, 0), ASC: BLACK, MC: BLACK}.items():
        points[p - 1] = c
    # Aspects 1 to 26: the hard major aspects red, the soft ones blue, the
    # conjunction black, minor aspects green and grey.
    aspects = [BLACK, RED, BLUE, RED, BLUE] + [GREEN] * 6 + [GREY] * 15
    # Nakshatras: a rainbow of 27 hues, and a nine-colour sequence of the
    # nakshatra lords (Ketu ... Mercury) repeated three times.
    rainbow = []
    for i in range(27):
        h = i * 6.0 / 27
        x = int(255 * (1 - abs(h % 2 - 1)))
        r, g, b = [(255, x, 0), (x, 255, 0), (0, 255, x), (0, x, 255), (x, 0, 255),
                   (255, 0, x)][int(h)]
        rainbow.append(rgb(r, g, b))
    lords = [GREY, rgb(255, 192, 203), rgb(255, 128, 0), rgb(0, 128, 192), RED, BLACK, GOLD,
             BLUE, GREEN]
    return {
        "elements.csg": colour_file(signs),
        "tradit.cpt": colour_file(points),
        "standard.cas": colour_file(aspects),
        "Rainbow.cnk": colour_file(rainbow),
        "Nakshatra.cnk": colour_file(lords * 3),
    }


def colschem_ini():
    screen = ["Aspects=standard", "Points=tradit", "Signs=elements", "SignFill=elements",
              "Nakshatra=Nakshatra", "NakshatraFill=Rainbow"]
    return crlf(
        ["[Screen: Light Background]"] + screen +
        ["BackColor=16777215", "BackGraphic=", "TileGraphic=0", "Palette=0", "",
         "[Screen: Dark Background]"] + screen +
        ["BackColor=0", "BackGraphic=", "TileGraphic=0", "Palette=1", "",
         "[Printer: Std]"] + screen +
        ["Palette=0", "", "[ArtSchemes]", "Scheme2=Light Background", "Scheme3=Dark Background"])


def main():
    write(os.path.join(PROGRAM, "TIMEZONE.FIL"), timezone_fil())
    write(os.path.join(PROGRAM, "degdig2.fil"), degdig2_fil())
    write(os.path.join(PROGRAM, "tripdig2.fil"), tripdig2_fil())
    write(os.path.join(PROGRAM, "rays.ini"), rays_ini())
    write(os.path.join(SETTINGS, "rulers2.fil"), rulers2_fil())
    write(os.path.join(SETTINGS, "Weights.fil"), weights_fil())
    write(os.path.join(COLOURS, "colschem.ini"), colschem_ini())
    for name, data in colour_files().items():
        write(os.path.join(COLOURS, name), data)


if __name__ == "__main__":
    main()
