#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the shipped extra-bodies file (.dat) from the orbital elements that
the Swiss Ephemeris distributes in seorbel.txt (Astrodienst AG, part of the
Swiss Ephemeris data; the fictitious and hypothetical bodies listed there).

Usage: gen_extra_bodies.py <seorbel.txt> "<User Files>/Points & Colors/extras.dat"

seorbel.txt gives per line: epoch, equinox, mean anomaly, semi-major axis,
eccentricity, argument of perihelion, ascending node, inclination, name and an
optional "geo"; angles may carry a term "+ c * T" in Julian centuries from the
epoch. The bodies file keeps six cubic polynomials per body in the order a, e,
i, longitude of perihelion, node, mean anomaly, with the time variable in
centuries from the epoch (epochs up to 2000) or in millennia from 2000 (later
epochs), and epochs as years or date numbers yyyymmdd.f.
"""
import math
import re
import sys

GAUSS_DEG = 0.9856076686  # degrees a day at a = 1 AU

# Short names (3 characters) and codes (2) of the bodies written, by name.
NAMES = {
    "Cupido": ("Cup", "U1"), "Hades": ("Had", "U2"), "Zeus": ("Zeu", "U3"),
    "Kronos": ("Kro", "U4"), "Apollon": ("Apo", "U5"), "Admetos": ("Adm", "U6"),
    "Vulcanus": ("Vlk", "U7"), "Poseidon": ("Pos", "U8"),
    "Isis-Transpluto": ("Isi", "TP"), "Nibiru": ("Nib", "NB"),
    "Harrington": ("Har", "HA"), "Leverrier (Neptune)": ("Lev", "LV"),
    "Adams (Neptune)": ("Ada", "AD"), "Lowell (Pluto)": ("Low", "LO"),
    "Pickering (Pluto)": ("Pic", "PI"), "Vulcan": ("Vul", "VU"),
    "Selena/White Moon": ("Sel", "WM"), "Proserpina": ("Pro", "PR"),
    "Waldemath": ("Wal", "WA"), "Planet_9": ("P9", "P9"),
    "2015 RR245": ("RR2", "RR"),
}


def jd_to_date(jd):
    """Calendar date (Julian before JD 2299161, Gregorian after) with day fraction."""
    z = math.floor(jd + 0.5)
    f = jd + 0.5 - z
    if z < 2299161:
        a = z
    else:
        alpha = math.floor((z - 1867216.25) / 36524.25)
        a = z + 1 + alpha - math.floor(alpha / 4)
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e) + f
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day


def year_of_jd(jd):
    return 1900 + 100 * (jd - 2415020) / 36525


def epoch_text(jd):
    """A date number for years 1000 on, else a year with fraction."""
    year, month, day = jd_to_date(jd)
    if year >= 1000:
        return "%d%02d%09.6f" % (year, month, day)
    return "%.9f" % year_of_jd(jd)


def epoch_jd(text):
    text = text.strip().upper()
    if text == "J2000":
        return 2451545.0
    if text == "J1900":
        return 2415020.0
    if text == "B1950":
        return 2433282.42345905
    return float(text)


def terms(text):
    """'a + b * T' as (a, b)."""
    text = text.replace(" ", "")
    m = re.fullmatch(r"([-+]?[0-9.]+)(?:([-+])([0-9.]+)\*T)?", text)
    if not m:
        raise ValueError("cannot read the element " + text)
    b = float(m.group(3)) if m.group(3) else 0.0
    return float(m.group(1)), (-b if m.group(2) == "-" else b)


def bodies(lines):
    seen = set()
    for line in lines:
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        f = [x.strip() for x in line.split(",")]
        name = f[8]
        if name not in NAMES or name in seen:
            continue
        seen.add(name)
        yield f


def body_lines(f):
    name = f[8]
    abbreviation, code = NAMES[name]
    geo = len(f) > 9 and f[9].lower() == "geo"
    epoch = epoch_jd(f[0])
    of_date = f[1].strip().upper() == "JDATE"
    equinox = epoch if of_date else epoch_jd(f[1])
    M, a, e, w, node, i = (terms(x) for x in f[2:8])
    peri = (w[0] + node[0], w[1] + node[1])
    M0 = M[0]
    if year_of_jd(epoch) > 2000:
        # The time variable of later epochs runs from 2000 January 1.5 in
        # millennia: move the mean anomaly back to that moment.
        if M[1] != 0:
            raise ValueError(name + ": rates with a later epoch are not written")
        M0 = (M[0] - GAUSS_DEG / (a[0] * math.sqrt(a[0])) * (epoch - 2451545.0)) % 360
    rows = [
        '"Body","%s","%s","%s"' % (name, abbreviation, code),
        '"Epoch",%s,%s,%d,%d' % (epoch_text(epoch), "0" if of_date else epoch_text(equinox),
                                 1 if geo else 0, 0 if of_date else 1),
    ]
    for label, (c0, c1) in (("a", a), ("e", e), ("i", i), ("Perihelion", peri),
                            ("Node", node), ("M", (M0, M[1]))):
        rows.append('"%s",%.12g,%.12g,0,0' % (label, c0, c1))
    return rows


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="latin-1") as fh:
        lines = fh.readlines()
    out = []
    for f in bodies(lines):
        out.extend(body_lines(f))
    with open(target, "w", encoding="cp1252", newline="") as fh:
        fh.write("\r\n".join(out) + "\r\n")


if __name__ == "__main__":
    main()
