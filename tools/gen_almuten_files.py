#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the default almuten type files of the program folder.

  resources/hyleg.alm    the hyleg's four methods (records 1 to 4)
  resources/house.alm    the almutens of the house cusps
  resources/essdig.alm   the table of essential dignities
  resources/general.alm  the dignity and almuten scores of the page tables

Each record is one almuten type of 579 bytes: 16-bit integers and 32-bit
reals little-endian, texts Windows-1252, blank padded:

  offset size  field
       0   20  label
      20   40  name
      60  255  description
     315   32  weights 1..16 (rows 1 ruler, 2 exaltation, 3 triplicity in
               sect, 4 out of sect, 5 participating, 6 term, 7 face,
               8 detriment, 9 fall; 10..14 receptions of rows 1, 2, 3, 6, 7;
               15 planet of the day; 16 planet of the hour)
     347   24  house weights 1..12
     371    2  triplicity scheme (0 Ptolemy, 1 Lilly, 2 Dorothean)
     373    2  term scheme (0 Ptolemaic, 1 Egyptian, other the third set)
     375   10  reception counts as a dignity, 1..5
     385    2  per point (non-zero: every point at its own position)
     387   72  places 1..36, type * 1000 + code, ended by the first 0
     459    2  minimum dignities
     461    2  Part of Fortune by the day formula always (non-zero)
     463    2  rulership scheme (record of rulers2.fil; the shipped file's
               record 2 is the traditional one)
     465    2  house system (0: the chart's own; 9 Equal)
     467   12  cusp offsets, angular, succedent, cadent (degrees)
     479    2  degree offset
     481    2  sect restriction (0 any chart, 1 day charts, 2 night charts)
     483    2  peregrine weight
     485   80  Arabic parts file
     565   14  not read

The contents are our own choices from the traditional sources named with
each type below. Point numbers: 1 Moon, 3 Sun, 22 Ascendant, 23 Midheaven,
26 Part of Fortune; place 103 is the prenatal syzygy.
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "resources")

MOON, SUN, ASC, MC, FORTUNE, SYZYGY = 1, 3, 22, 23, 26, 103
TRADITIONAL_RULERS = 2
EQUAL_HOUSES = 9

# The classical almuten count (the weights of Ibn Ezra and the later
# tradition): domicile 5, exaltation 4, triplicity of the sect 3, term 2,
# face 1; the other rows count nothing.
ALMUTEN_WEIGHTS = [5, 4, 3, 0, 0, 2, 1, 0, 0]
# Lilly's scores of essential dignity (Christian Astrology, table of
# fortitudes and debilities): domicile 5, exaltation 4, triplicity 3, term 2,
# face 1, detriment -5, fall -4, peregrine -5.
LILLY_WEIGHTS = [5, 4, 3, 0, 0, 2, 1, -5, -4]


def text(value, width):
    data = value.encode("cp1252")
    assert len(data) <= width, value
    return data.ljust(width, b" ")


def almuten_type(label, name, description, weights, triplicity=0, terms=0, per_point=0,
                 places=(), fortune_day=0, rulers=TRADITIONAL_RULERS, house_system=0,
                 cusp_offsets=(0.0, 0.0, 0.0), degree_offset=0, sect=0, peregrine=0):
    weights = list(weights) + [0] * (16 - len(weights))
    places = list(places) + [0] * (36 - len(places))
    rec = text(label, 20) + text(name, 40) + text(description, 255)
    rec += struct.pack("<16h", *weights)
    rec += struct.pack("<12h", *([0] * 12))
    rec += struct.pack("<2h", triplicity, terms)
    rec += struct.pack("<5h", *([0] * 5))
    rec += struct.pack("<h", per_point)
    rec += struct.pack("<36h", *places)
    rec += struct.pack("<4h", 0, fortune_day, rulers, house_system)
    rec += struct.pack("<3f", *cusp_offsets)
    rec += struct.pack("<3h", degree_offset, sect, peregrine)
    rec += text("", 80) + text("", 14)
    assert len(rec) == 579
    return rec


# The hyleg (Ptolemy, Tetrabiblos III.10): the places of life are the
# houses 1, 7, 9, 10 and 11 of equal houses, each beginning 5 degrees before
# its cusp. Methods 0 and 1 switch on the rulers of the classical count
# (domicile, exaltation, triplicity of the sect, term, face) for the ruler
# test; method 2 counts the almuten of the Sun, Moon, Ascendant, Part of
# Fortune and prenatal syzygy, one record for day charts and one for night
# charts.
HYLEG_COMMON = dict(weights=ALMUTEN_WEIGHTS, triplicity=0, terms=0,
                    house_system=EQUAL_HOUSES, cusp_offsets=(5.0, 5.0, 5.0))
HYLEG_PLACES = [SUN, MOON, ASC, FORTUNE, SYZYGY]


def hyleg_alm():
    return (
        almuten_type("Places of life", "Hyleg: the lights in the places of life",
                     "The Sun or Moon in a place of life, else a point aspected by its ruler",
                     **HYLEG_COMMON)
        + almuten_type("Aspected lights", "Hyleg: lights aspected by their rulers",
                       "A light in a place of life only when one of its rulers aspects it",
                       **HYLEG_COMMON)
        + almuten_type("Sect and almuten", "Hyleg: light of the sect, day",
                       "The light of the sect, the other light, then the almuten (day charts)",
                       places=HYLEG_PLACES, sect=1, **HYLEG_COMMON)
        + almuten_type("Sect and almuten", "Hyleg: light of the sect, night",
                       "The light of the sect, the other light, then the almuten (night charts)",
                       places=HYLEG_PLACES, sect=2, **HYLEG_COMMON)
    )


# House almutens: the classical count at each cusp, with the Ptolemaic
# triplicities and the Egyptian terms that the almuten tradition uses.
def house_alm():
    return almuten_type("House almutens", "Almutens of the house cusps",
                        "Domicile 5, exaltation 4, triplicity 3, term 2, face 1 at each cusp",
                        ALMUTEN_WEIGHTS, triplicity=0, terms=1)


# Essential dignities: Lilly's scores of every point at its own position,
# with his triplicities and the Ptolemaic terms (as Ptolemy gives them; Lilly's
# own table differs from them in a few signs).
def essdig_alm():
    return almuten_type("Essential dignities", "Essential dignities and debilities",
                        "Lilly's scores of each point at its own place; peregrine -5",
                        LILLY_WEIGHTS, triplicity=1, terms=0, per_point=-1, peregrine=-5)


# The scores table's types. The almuten of the chart counts Lilly's scores
# (Christian Astrology, table of fortitudes and debilities) over the five
# places of life of Ptolemy (Tetrabiblos III.10): the Sun, the Moon, the
# Ascendant, the Part of Fortune and the prenatal syzygy. The others count
# the classical weights at one place each; the light of the sect is the Sun
# by day and the Moon by night (Dorotheus, Carmen Astrologicum I.1), one
# type restricted to each kind of chart.
def general_alm():
    return (
        almuten_type("Almuten of chart", "Almuten of the chart (Lilly)",
                     "Lilly's scores over Sun, Moon, Ascendant, Fortune and syzygy",
                     LILLY_WEIGHTS, triplicity=1, terms=0, places=HYLEG_PLACES, peregrine=-5)
        + almuten_type("Almuten of Asc", "Almuten of the Ascendant",
                       "Domicile 5, exaltation 4, triplicity 3, term 2, face 1 at the Ascendant",
                       ALMUTEN_WEIGHTS, places=[ASC])
        + almuten_type("Almuten of MC", "Almuten of the Midheaven",
                       "Domicile 5, exaltation 4, triplicity 3, term 2, face 1 at the Midheaven",
                       ALMUTEN_WEIGHTS, places=[MC])
        + almuten_type("Light of sect, day", "Almuten of the Sun (day charts)",
                       "The classical count at the Sun, the light of the sect by day",
                       ALMUTEN_WEIGHTS, places=[SUN], sect=1)
        + almuten_type("Light of sect, night", "Almuten of the Moon (night charts)",
                       "The classical count at the Moon, the light of the sect by night",
                       ALMUTEN_WEIGHTS, places=[MOON], sect=2)
    )


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print(os.path.relpath(path, ROOT))


def main():
    write(os.path.join(PROGRAM, "hyleg.alm"), hyleg_alm())
    write(os.path.join(PROGRAM, "house.alm"), house_alm())
    write(os.path.join(PROGRAM, "essdig.alm"), essdig_alm())
    write(os.path.join(PROGRAM, "general.alm"), general_alm())


if __name__ == "__main__":
    main()
