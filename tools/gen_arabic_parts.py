#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the default Arabic parts file that ships with the program:

  resources/User Files/Points & Colors/allparts.arp

An Arabic parts file is plain text, one part a line, twelve comma-separated
items:

  kind 1, number 1, value 1, kind 2, number 2, value 2,
  kind 3, number 3, value 3, day/night code, "name", "code"

and the part is operand 1 + operand 2 - operand 3. Operand kinds: 0 a fixed
value in degrees, 1 a point, 2 the ruler of the sign a point is in, 3 a house
cusp, 4 the ruler of the sign on a cusp, 5 another part of this file (by its
line number), 6 a lunation (5 the prenatal syzygy). Day/night codes: 0 every
chart, 1 day charts only, 2 night charts only.

A lot "from A to B, cast from the Ascendant" is Ascendant + B - A. Where a
source reverses a lot by night, the file holds a day part and a night part,
so a chart shows the lot of its own sect once. Parts that build on the Lot of
Fortune or of Spirit name the part of the same sect.

Sources (the formulae are centuries old and public; the texts named are
standard editions and translations):
  - Paulus Alexandrinus, Introductory Matters (378 CE), the chapter on the
    seven lots of the Hermetic "Panaretos": Fortune, Spirit, Eros,
    Necessity, Courage, Victory, Nemesis. Also Vettius Valens, Anthology,
    book II, for Fortune and Spirit.
  - al-Biruni, The Book of Instruction in the Elements of the Art of
    Astrology (1029; tr. R. Ramsay Wright, 1934), the list of lots: Father,
    Mother, Brothers, Children, Marriage, Sickness, Travel, Goods,
    Exaltation.
  - The prenatal syzygy (the new or full Moon before birth) of Ptolemy,
    Tetrabiblos III.2, as a point of its own.
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATH = os.path.join(ROOT, "resources", "User Files", "Points & Colors", "allparts.arp")

# Point numbers of the program.
MOO, SUN, MER, VEN, MAR, JUP, SAT = 1, 3, 5, 6, 7, 8, 9
ASC = 22

ALWAYS, DAY, NIGHT = 0, 1, 2


# Operands: (kind, number, value).
def fixed(degrees):
    return (0, 0, degrees)


def point(n):
    return (1, n, 0)


def cusp(n):
    return (3, n, 0)


def cusp_ruler(n):
    return (4, n, 0)


def lunation(n):
    return (6, n, 0)


NONE = fixed(0)

# The parts in file order: (name, code, day/night code, a, b, c) for
# a + b - c. Part operands (kind 5) are written as part("name") and
# resolved to line numbers below, so the table reads as the sources do.
PARTS = [
    # Paulus: Fortune, by day from the Sun to the Moon, by night reversed.
    ("Fortune", "Fort", DAY, point(ASC), point(MOO), point(SUN)),
    ("Fortune", "Fort", NIGHT, point(ASC), point(SUN), point(MOO)),
    # Spirit (the Daimon), by day from the Moon to the Sun.
    ("Spirit", "Spir", DAY, point(ASC), point(SUN), point(MOO)),
    ("Spirit", "Spir", NIGHT, point(ASC), point(MOO), point(SUN)),
    # Eros, by day from Spirit to Venus.
    ("Eros", "Eros", DAY, point(ASC), point(VEN), ("part", "Spirit", DAY)),
    ("Eros", "Eros", NIGHT, point(ASC), ("part", "Spirit", NIGHT), point(VEN)),
    # Necessity, by day from Mercury to Fortune.
    ("Necessity", "Nece", DAY, point(ASC), ("part", "Fortune", DAY), point(MER)),
    ("Necessity", "Nece", NIGHT, point(ASC), point(MER), ("part", "Fortune", NIGHT)),
    # Courage, by day from Mars to Fortune.
    ("Courage", "Cour", DAY, point(ASC), ("part", "Fortune", DAY), point(MAR)),
    ("Courage", "Cour", NIGHT, point(ASC), point(MAR), ("part", "Fortune", NIGHT)),
    # Victory, by day from Spirit to Jupiter.
    ("Victory", "Vict", DAY, point(ASC), point(JUP), ("part", "Spirit", DAY)),
    ("Victory", "Vict", NIGHT, point(ASC), ("part", "Spirit", NIGHT), point(JUP)),
    # Nemesis, by day from Saturn to Fortune.
    ("Nemesis", "Neme", DAY, point(ASC), ("part", "Fortune", DAY), point(SAT)),
    ("Nemesis", "Neme", NIGHT, point(ASC), point(SAT), ("part", "Fortune", NIGHT)),
    # al-Biruni: Father, by day from the Sun to Saturn.
    ("Father", "Fath", DAY, point(ASC), point(SAT), point(SUN)),
    ("Father", "Fath", NIGHT, point(ASC), point(SUN), point(SAT)),
    # Mother, by day from Venus to the Moon.
    ("Mother", "Moth", DAY, point(ASC), point(MOO), point(VEN)),
    ("Mother", "Moth", NIGHT, point(ASC), point(VEN), point(MOO)),
    # Brothers, from Saturn to Jupiter by day and night.
    ("Brothers", "Brot", ALWAYS, point(ASC), point(JUP), point(SAT)),
    # Children, by day from Jupiter to Saturn.
    ("Children", "Chil", DAY, point(ASC), point(SAT), point(JUP)),
    ("Children", "Chil", NIGHT, point(ASC), point(JUP), point(SAT)),
    # Marriage of men from Saturn to Venus, of women from Venus to Saturn.
    ("Marriage (Men)", "MarM", ALWAYS, point(ASC), point(VEN), point(SAT)),
    ("Marriage (Women)", "MarW", ALWAYS, point(ASC), point(SAT), point(VEN)),
    # Sickness, by day from Saturn to Mars.
    ("Sickness", "Sick", DAY, point(ASC), point(MAR), point(SAT)),
    ("Sickness", "Sick", NIGHT, point(ASC), point(SAT), point(MAR)),
    # Travel, from the lord of the ninth to the cusp of the ninth.
    ("Travel", "Trav", ALWAYS, point(ASC), cusp(9), cusp_ruler(9)),
    # Goods, from the lord of the second to the cusp of the second.
    ("Goods", "Good", ALWAYS, point(ASC), cusp(2), cusp_ruler(2)),
    # Exaltation, by day from the Sun to its exaltation (19 Aries), by night
    # from the Moon to hers (3 Taurus).
    ("Exaltation", "Exal", DAY, point(ASC), fixed(19.0), point(SUN)),
    ("Exaltation", "Exal", NIGHT, point(ASC), fixed(33.0), point(MOO)),
    # Ptolemy: the prenatal syzygy.
    ("Prenatal Syzygy", "Syzy", ALWAYS, lunation(5), NONE, NONE),
]

SECT = {ALWAYS: "", DAY: " (Day)", NIGHT: " (Night)"}
SECT_CODE = {ALWAYS: "", DAY: "D", NIGHT: "N"}


def line_number(name, sect):
    for i, (n, _, s, *_ops) in enumerate(PARTS, start=1):
        if n == name and s == sect:
            return i
    raise KeyError((name, sect))


def operand_text(op):
    if op[0] == "part":
        return "5,%d,0" % line_number(op[1], op[2])
    kind, number, value = op
    return "%d,%d,%s" % (kind, number, ("%.1f" % value) if value else "0")


def check():
    for i, (name, code, sect, *ops) in enumerate(PARTS, start=1):
        full = code + SECT_CODE[sect]
        assert len(full) <= 6, full
        for op in ops:
            # A part names only parts above it: no chain can come back.
            if op[0] == "part":
                assert line_number(op[1], op[2]) < i, (name, op)


def allparts_arp():
    check()
    lines = []
    for name, code, sect, *ops in PARTS:
        items = [operand_text(op) for op in ops]
        items += [str(sect), '"%s%s"' % (name, SECT[sect]), '"%s%s"' % (code, SECT_CODE[sect])]
        lines.append(",".join(items))
    return "".join(line + "\r\n" for line in lines)


def main():
    os.makedirs(os.path.dirname(PATH), exist_ok=True)
    with open(PATH, "w", encoding="cp1252", newline="") as f:
        f.write(allparts_arp())
    print(os.path.relpath(PATH, ROOT))


if __name__ == "__main__":
    main()
