#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the planetary node parameters file (planparm.fil) from the mean
Keplerian elements of E. M. Standish, "Keplerian Elements for Approximate
Positions of the Major Planets" (JPL Solar System Dynamics), Table 1, valid
1800 AD - 2050 AD: elements at J2000 and their rates per Julian century.

Usage: gen_node_parameters.py resources/planparm.fil

The table refers to the J2000 ecliptic and equinox. The chart zodiac is that
of date, so the node and perihelion longitudes take the general precession
in longitude (IAU 1976: 5029.0966" T + 1.11113" T^2, T from J2000). Each
polynomial is then re-expanded in Julian centuries from JD 2415020.0
(1900 January 0.5), which lies exactly one century before J2000.

Record n (104 bytes) belongs to chart point n: 1 Moon, 3 Sun, 5 Mercury ..
12 Pluto. Thirteen little-endian doubles: a (AU; 0 = no parameters),
e0..e3, w0..w3 (argument of perihelion, degrees), N0..N3 (longitude of the
ascending node, degrees). Points 1 to 4 have a = 0.
"""
import struct
import sys

# name, point, a, e, long. perihelion, long. node; each (value, rate / cy)
STANDISH = [
    ("Mercury", 5, 0.38709927, (0.20563593, 0.00001906),
     (77.45779628, 0.16047689), (48.33076593, -0.12534081)),
    ("Venus", 6, 0.72333566, (0.00677672, -0.00004107),
     (131.60246718, 0.00268329), (76.67984255, -0.27769418)),
    ("Mars", 7, 1.52371034, (0.09339410, 0.00007882),
     (-23.94362959, 0.44441088), (49.55953891, -0.29257343)),
    ("Jupiter", 8, 5.20288700, (0.04838624, -0.00013253),
     (14.72847983, 0.21252668), (100.47390909, 0.20469106)),
    ("Saturn", 9, 9.53667594, (0.05386179, -0.00050991),
     (92.59887831, -0.41897216), (113.66242448, -0.28867794)),
    ("Uranus", 10, 19.18916464, (0.04725744, -0.00004397),
     (170.95427630, 0.40805281), (74.01692503, 0.04240589)),
    ("Neptune", 11, 30.06992276, (0.00859048, 0.00005105),
     (44.96476227, -0.32241464), (131.78422574, -0.00508664)),
    ("Pluto", 12, 39.48211675, (0.24882730, 0.00005170),
     (224.06891629, -0.04062942), (110.30393684, -0.01183482)),
]

PRECESSION = (0.0, 5029.0966 / 3600.0, 1.11113 / 3600.0)  # degrees, T from J2000
RECORDS = 12


def from_1900(coefficients):
    """c0 + c1 t + c2 t^2 + c3 t^3 with t = T - 1 rewritten in T."""
    c = list(coefficients) + [0.0] * (4 - len(coefficients))
    return [
        c[0] - c[1] + c[2] - c[3],
        c[1] - 2 * c[2] + 3 * c[3],
        c[2] - 3 * c[3],
        c[3],
    ]


def record(a, e, perihelion, node):
    node_of_date = [node[0], node[1] + PRECESSION[1], PRECESSION[2]]
    perihelion_of_date = [perihelion[0], perihelion[1] + PRECESSION[1], PRECESSION[2]]
    # The argument of perihelion is measured from the node: the precession
    # cancels in it.
    argument = [p - n for p, n in zip(perihelion_of_date, node_of_date)]
    argument[0] %= 360.0
    node_of_date[0] %= 360.0
    values = [a] + from_1900(e) + from_1900(argument) + from_1900(node_of_date)
    return struct.pack("<13d", *values)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    records = [struct.pack("<13d", *([0.0] * 13))] * RECORDS
    for _name, point, a, e, perihelion, node in STANDISH:
        records[point - 1] = record(a, e, perihelion, node)
    with open(sys.argv[1], "wb") as out:
        out.write(b"".join(records))


if __name__ == "__main__":
    main()
