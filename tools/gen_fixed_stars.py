#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the shipped fixed-star file (.fst) from the star catalogue that the
Swiss Ephemeris distributes as sefstars.txt (Astrodienst AG; positions and
motions from the Hipparcos reduction and SIMBAD as that file credits them).

Usage: gen_fixed_stars.py <sefstars.txt> "<User Files>/Points & Colors/sefstars.fst"
       gen_fixed_stars.py --bright "<Points & Colors>/sefstars.fst" "<Points & Colors>/brady.fst"

The second form writes the default star file of the settings ("StarFileName")
as a selection of the converted catalogue: see write_bright_selection.

Every star given in the ICRS frame is written once (the first line of a name;
a later name for the same star becomes the alternative name of its text; a
star without a traditional name is named by its designation).

File layout, little-endian: Int16 star count; 78-byte records; then the texts.
Record: name (24, blank-padded), designation (8), constellation Int16 (1..88
in the alphabetical order of the program's table, 0 unknown), 12 bytes of
catalogue data (visual magnitude as a Single, radial velocity in km/s as a
Single, four zero bytes), right ascension Double (degrees, ICRS J2000),
proper motion in right ascension x cos(declination) Long (micro-arcseconds a
year), declination Double, proper motion in declination Long, parallax Int16
(0.1 milli-arcsecond), text position Long (from 1), text length Int16.
"""
import math
import struct
import sys

# IAU abbreviations in the order of the program's constellation table
# (Latin names alphabetically): index 1 is Andromeda.
ABBREVIATIONS = (
    "And Ant Aps Aqr Aql Ara Ari Aur Boo Cae Cam Cnc CVn CMa CMi Cap Car Cas Cen Cep Cet Cha "
    "Cir Col Com CrA CrB Crv Crt Cru Cyg Del Dor Dra Equ Eri For Gem Gru Her Hor Hya Hyi Ind "
    "Lac Leo LMi Lep Lib Lup Lyn Lyr Men Mic Mon Mus Nor Oct Oph Ori Pav Peg Per Phe Pic Psc "
    "PsA Pup Pyx Ret Sge Sgr Sco Scl Sct Ser Sex Tau Tel Tri TrA Tuc UMa UMi Vel Vir Vol Vul"
).split()
assert len(ABBREVIATIONS) == 88


def constellation(designation):
    """The table index of a designation such as "alTau" or "zeUMa", 0 unknown."""
    for length in (3,):
        tail = designation[-length:]
        for i, abbreviation in enumerate(ABBREVIATIONS):
            if abbreviation.lower() == tail.lower():
                return i + 1
    return 0


def fixed(text, width):
    data = text.encode("cp1252", "replace")[:width]
    return data + b" " * (width - len(data))


def stars(lines):
    seen_names = set()
    by_position = {}
    out = []
    for line in lines:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        f = [x.strip() for x in line.split(",")]
        if len(f) < 14 or f[2].upper() != "ICRS":
            continue
        name, designation = f[0], f[1]
        if not name:
            name = designation  # stars known by their designation alone
        if not name or name in seen_names:
            continue
        seen_names.add(name)
        ra = (float(f[3]) + float(f[4]) / 60 + float(f[5]) / 3600) * 15
        sign = -1 if f[6].startswith("-") else 1
        dec = sign * (abs(float(f[6])) + float(f[7]) / 60 + float(f[8]) / 3600)
        key = (designation, round(ra, 6), round(dec, 6))
        if key in by_position:
            by_position[key]["alternatives"].append(name)
            continue
        star = {
            "name": name, "designation": designation, "ra": ra, "dec": dec,
            "pm_ra": round(float(f[9]) * 1000), "pm_dec": round(float(f[10]) * 1000),
            "rv": float(f[11] or 0), "parallax": round(float(f[12] or 0) * 10),
            "magnitude": float(f[13] or 0), "alternatives": [],
        }
        by_position[key] = star
        out.append(star)
    return out


def text_of(star):
    text = b""
    if star["alternatives"]:
        alternative = star["alternatives"][0].encode("cp1252", "replace")[:30]
        text += bytes([1, len(alternative)]) + alternative
    text += ("Magnitude %.2f" % star["magnitude"]).encode("cp1252")
    return text


# The default star file: the bright stars of the converted catalogue, so that
# the star reports of a new user list the stars that are seen and used, and a
# paran report of 20 points keeps the report orb (the orb is cut to
# 5000 / (points x stars + 1); the 110 stars chosen so put the cut above 2
# degrees).
BRIGHT_MAGNITUDE = 2.5     # every named star this bright or brighter
ZODIACAL_MAGNITUDE = 3.0   # ... and down to this within the zodiacal band
ZODIACAL_LATITUDE = 10.0   # degrees of ecliptic latitude (J2000)
OBLIQUITY_J2000 = 23.4392911


def ecliptic_latitude(ra, dec):
    """Ecliptic latitude (degrees, mean ecliptic J2000) of an ICRS position."""
    e, a, d = (math.radians(x) for x in (OBLIQUITY_J2000, ra, dec))
    return math.degrees(math.asin(math.sin(d) * math.cos(e) -
                                  math.cos(d) * math.sin(e) * math.sin(a)))


def read_star_file(path):
    """The records of a .fst file as (record bytes, text bytes) pairs."""
    with open(path, "rb") as fh:
        data = fh.read()
    count = struct.unpack_from("<h", data, 0)[0]
    out = []
    for i in range(count):
        record = data[2 + 78 * i:2 + 78 * (i + 1)]
        position, length = struct.unpack_from("<lh", record, 72)
        text = data[position - 1:position - 1 + length] if length > 0 else b""
        out.append((record, text))
    return out


def bright_star(record, seen):
    """Whether a record of the converted catalogue belongs to the default file:
    a star of a constellation (the catalogue's reference points have none),
    known by a traditional name (not its designation alone), the first entry
    of its designation (later ones are other spellings or data of the same
    star), of visual magnitude BRIGHT_MAGNITUDE or brighter, or down to
    ZODIACAL_MAGNITUDE within ZODIACAL_LATITUDE of the ecliptic, where the
    conjunctions of the star aspects fall."""
    name = record[0:24].decode("cp1252").strip()
    designation = record[24:32].decode("cp1252").strip()
    constellation_index = struct.unpack_from("<h", record, 32)[0]
    magnitude = struct.unpack_from("<f", record, 34)[0]
    ra = struct.unpack_from("<d", record, 46)[0]
    dec = struct.unpack_from("<d", record, 58)[0]
    if constellation_index < 1 or name == designation or designation in seen:
        return False
    seen.add(designation)
    if magnitude <= BRIGHT_MAGNITUDE:
        return True
    return magnitude <= ZODIACAL_MAGNITUDE and abs(ecliptic_latitude(ra, dec)) <= ZODIACAL_LATITUDE


def write_bright_selection(source, target):
    """Writes the stars of the converted catalogue `source` that bright_star
    keeps, in catalogue order, records and texts unchanged but for the text
    positions."""
    seen = set()
    chosen = [(r, t) for r, t in read_star_file(source) if bright_star(r, seen)]
    text_start = 2 + 78 * len(chosen) + 1
    records = b""
    texts = b""
    for record, text in chosen:
        records += record[:72] + struct.pack("<lh", text_start + len(texts), len(text))
        texts += text
    with open(target, "wb") as fh:
        fh.write(struct.pack("<h", len(chosen)) + records + texts)
    print("%d stars" % len(chosen))


def main():
    if sys.argv[1] == "--bright":
        write_bright_selection(sys.argv[2], sys.argv[3])
        return
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="latin-1") as fh:
        catalogue = stars(fh.readlines())
    count = len(catalogue)
    texts = b""
    records = b""
    text_start = 2 + 78 * count + 1  # positions count from 1
    for star in catalogue:
        text = text_of(star)
        record = fixed(star["name"], 24) + fixed(star["designation"], 8)
        record += struct.pack("<h", constellation(star["designation"]))
        record += struct.pack("<ff", star["magnitude"], star["rv"]) + b"\0" * 4
        record += struct.pack("<dldlh", star["ra"], star["pm_ra"], star["dec"], star["pm_dec"],
                              max(-32768, min(32767, star["parallax"])))
        record += struct.pack("<lh", text_start + len(texts), len(text))
        assert len(record) == 78
        records += record
        texts += text
    with open(target, "wb") as fh:
        fh.write(struct.pack("<h", count) + records + texts)
    print("%d stars" % count)


if __name__ == "__main__":
    main()
