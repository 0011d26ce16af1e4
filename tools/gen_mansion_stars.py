#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the star file of the Chinese lunar mansions (ChLunMan.fst, in the
system data folder): the 28 determinative stars in mansion order, mansion 1
(Jiao, "Horn") first. The stars are those of the table of the twenty-eight
mansions in J. Needham, "Science and Civilisation in China", vol. 3 (1959),
table 24, as the Wikipedia article "Twenty-Eight Mansions" lists them.

Usage: gen_mansion_stars.py /usr/share/libswe/ephe/sefstars.txt resources/ChLunMan.fst

The records are written from sefstars.txt as gen_fixed_stars.py writes the
fixed-star files. Three of the stars are not in sefstars.txt; they are given
by their J2000 positions from the Yale Bright Star Catalogue (5th revised
edition, Hoffleit and Warren 1991), without proper motion or parallax, which
move a mansion boundary by well under a hundredth of a degree in a century.
"""
import struct
import sys

import gen_fixed_stars as fst

# Mansion, determinative star (designation as sefstars.txt writes it).
MANSIONS = [
    ("Jiao", "alVir"), ("Kang", "kaVir"), ("Di", "al-2Lib"), ("Fang", "piSco"),
    ("Xin", "siSco"), ("Wei", "mu-1Sco"), ("Ji", "gaSgr"), ("Dou", "phSgr"),
    ("Niu", "beCap"), ("Nu", "epAqr"), ("Xu", "beAqr"), ("Wei", "alAqr"),
    ("Shi", "alPeg"), ("Bi", "gaPeg"), ("Kui", "etAnd"), ("Lou", "beAri"),
    ("Wei", "35Ari"), ("Mao", "17Tau"), ("Bi", "epTau"), ("Zi", "laOri"),
    ("Shen", "zeOri"), ("Jing", "muGem"), ("Gui", "thCnc"), ("Liu", "deHya"),
    ("Xing", "alHya"), ("Zhang", "up-1Hya"), ("Yi", "alCrt"), ("Zhen", "gaCrv"),
]

# Name, designation, RA (h, m, s), declination (sign, d, m, s), visual
# magnitude: the Bright Star Catalogue's J2000 positions.
BRIGHT_STAR_CATALOGUE = {
    "etAnd": ("Eta Andromedae", (0, 57, 12.4), (1, 23, 25, 4), 4.42),
    "35Ari": ("35 Arietis", (2, 43, 27.1), (1, 27, 42, 26), 4.66),
    "thCnc": ("Theta Cancri", (8, 31, 35.7), (1, 18, 5, 40), 5.35),
}


def catalogue_star(designation):
    name, (h, m, s), (sign, d, dm, ds), magnitude = BRIGHT_STAR_CATALOGUE[designation]
    return {
        "name": name, "designation": designation,
        "ra": (h + m / 60 + s / 3600) * 15, "dec": sign * (d + dm / 60 + ds / 3600),
        "pm_ra": 0, "pm_dec": 0, "rv": 0.0, "parallax": 0, "magnitude": magnitude,
        "alternatives": [],
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="latin-1") as fh:
        catalogue = fst.stars(fh.readlines())
    chosen = []
    for mansion, designation in MANSIONS:
        star = next((s for s in catalogue if s["designation"] == designation), None)
        if star is None:
            star = catalogue_star(designation)
        chosen.append(dict(star, alternatives=[mansion]))
    texts = b""
    records = b""
    text_start = 2 + 78 * len(chosen) + 1
    for star in chosen:
        text = fst.text_of(star)
        record = fst.fixed(star["name"], 24) + fst.fixed(star["designation"], 8)
        record += struct.pack("<h", fst.constellation(star["designation"]))
        record += struct.pack("<ff", star["magnitude"], star["rv"]) + b"\0" * 4
        record += struct.pack("<dldlh", star["ra"], star["pm_ra"], star["dec"], star["pm_dec"],
                              max(-32768, min(32767, star["parallax"])))
        record += struct.pack("<lh", text_start + len(texts), len(text))
        assert len(record) == 78
        records += record
        texts += text
    with open(sys.argv[2], "wb") as fh:
        fh.write(struct.pack("<h", len(chosen)) + records + texts)
    print("%d stars" % len(chosen))


if __name__ == "__main__":
    main()
