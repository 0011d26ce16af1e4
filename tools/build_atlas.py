#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Converts the GeoNames cities list into the program's world atlas file.

Inputs: cities1000.txt of GeoNames (CC BY 4.0, geonames.org: tab-separated,
one place per line), tzdata's iso3166.tab (country names), the iso-codes
package's iso_3166-1.json and iso_3166-2.json (country aliases and
first-level division names) and resources/atlas/zone_codes.txt (the frozen
zone codes). Output: the binary atlas file read by
src/data/places/atlas_file.cpp; its layout is described there. The output
depends only on the inputs, so a rebuild from the same inputs gives the same
bytes.

Usage: build_atlas.py --cities cities1000.txt --out zenthra-atlas.bin
       [--iso3166 /usr/share/zoneinfo/iso3166.tab]
       [--iso-codes /usr/share/iso-codes/json]
       [--zone-codes resources/atlas/zone_codes.txt]
"""

import argparse
import json
import os
import struct
import sys
import unicodedata

MAGIC = b"ZNATLAS\0"
VERSION = 2
HEADER_BYTES = 64
CITY_BYTES = 36
COUNTRY_BYTES = 24
NAME_BYTES = 6
ALIAS_BYTES = 10
INDEX_BYTES = 12
ALTERNATES_MIN_POPULATION = 100000


# Names for the countries that tzdata's iso3166.tab writes with a note in
# brackets ("Korea (South)"): the name users type, never with a comma (a
# place query is split at its last comma).
COUNTRY_DISPLAY_NAMES = {
    "AS": "American Samoa", "CD": "DR Congo", "CG": "Congo",
    "GB": "United Kingdom", "KP": "North Korea", "KR": "South Korea", "MF": "Saint Martin",
    "MM": "Myanmar", "SX": "Sint Maarten", "SZ": "Eswatini", "VG": "British Virgin Islands",
    "VI": "US Virgin Islands", "WS": "Samoa",
}

# Other names users type for a country.
COUNTRY_ALIASES = {
    "US": ["USA", "U.S.", "U.S.A.", "US", "United States", "United States of America"],
    "GB": ["UK", "U.K.", "Great Britain", "Britain", "England", "Scotland", "Wales",
           "Northern Ireland"],
    "CD": ["Democratic Republic of the Congo", "Democratic Republic of Congo", "Congo-Kinshasa",
           "Congo Kinshasa", "DRC", "Zaire"],
    "CG": ["Republic of the Congo", "Congo-Brazzaville", "Congo Brazzaville", "Congo Republic"],
    "VI": ["US Virgin Islands", "U.S. Virgin Islands", "Virgin Islands"],
    "VG": ["British Virgin Islands", "BVI"],
    "KR": ["South Korea", "Korea", "Republic of Korea"],
    "KP": ["North Korea"],
    "IR": ["Iran", "Persia"],
    "RU": ["Russia", "Russian Federation"],
    "SY": ["Syria"],
    "VN": ["Vietnam", "Viet Nam"],
    "BO": ["Bolivia"],
    "VE": ["Venezuela"],
    "TZ": ["Tanzania"],
    "TW": ["Taiwan"],
    "MD": ["Moldova"],
    "LA": ["Laos"],
    "CZ": ["Czechia", "Czech Republic"],
    "TR": ["Turkey", "Türkiye", "Turkiye"],
    "MK": ["North Macedonia", "Macedonia"],
    "CV": ["Cape Verde", "Cabo Verde"],
    "CI": ["Ivory Coast", "Côte d'Ivoire", "Cote d'Ivoire"],
    "SZ": ["Swaziland", "Eswatini"],
    "MM": ["Burma", "Myanmar"],
    "FM": ["Micronesia"],
    "PS": ["Palestine"],
    "BN": ["Brunei"],
    "VA": ["Vatican", "Vatican City", "Holy See"],
    "NL": ["Holland", "The Netherlands"],
    "TL": ["East Timor", "Timor-Leste"],
    "SH": ["Saint Helena", "St Helena"],
    "BQ": ["Bonaire", "Caribbean Netherlands"],
}


def fold(text):
    """Lower case without accents: the key under which names match."""
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).casefold().strip()


# Windows-1252 bytes 0x80..0x9F by code point, as the program's code page
# table has them (the five unassigned bytes stand for themselves).
CP1252_HIGH = [0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
               0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C,
               0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D,
               0x017E, 0x0178]
BYTE_OF_HIGH = {cp: 0x80 + i for i, cp in enumerate(CP1252_HIGH)}
# Base letters of Windows-1252 bytes 0xC0..0xFF ("": none).
LATIN1_BASE = ["a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
               "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
               "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
               "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y"]
FOLDED_HIGH = {0x8A: b"s", 0x9A: b"s", 0x8C: b"oe", 0x9C: b"oe", 0x8E: b"z", 0x9E: b"z",
               0x9F: b"y"}


def name_key(text):
    """The bytes under which the program looks a name up (FoldAtlasName in
    atlas_file.cpp, kept in step with it): blanks trimmed and single, A-Z
    lowered, other letters as Windows-1252 bytes ('?' where it has none)
    with Latin letters reduced to their base letters."""
    text = " ".join(part for part in text.strip(" ").split(" ") if part) if "  " in text \
        else text.strip(" ")
    out = bytearray()
    for c in text:
        cp = ord(c)
        if cp < 0x80 or 0xA0 <= cp <= 0xFF:
            b = cp
        else:
            b = BYTE_OF_HIGH.get(cp, ord("?"))
        if ord("A") <= b <= ord("Z"):
            out.append(b - ord("A") + ord("a"))
        elif b >= 0xC0:
            out += LATIN1_BASE[b - 0xC0].encode("ascii")
        elif b in FOLDED_HIGH:
            out += FOLDED_HIGH[b]
        else:
            out.append(b)
    return bytes(out)


def name_hash(key):
    """64-bit FNV-1a of a name key."""
    h = 0xCBF29CE484222325
    for b in key:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def comma_parts(text):
    """The parts of a comma-separated list as the program reads them: a
    trailing comma gives no empty part, an empty list none at all."""
    parts, start = [], 0
    while start < len(text):
        comma = text.find(",", start)
        if comma < 0:
            comma = len(text)
        parts.append(text[start:comma])
        start = comma + 1
    return parts


def index_keys(city):
    """The keys a place is found under: its name, its ASCII name and each
    alternate."""
    name = name_key(city["name"])
    keys = [name]
    if city["ascii"] and name_key(city["ascii"]) != name:
        keys.append(name_key(city["ascii"]))
    keys += [name_key(a) for a in comma_parts(city["alternates"])]
    return keys


def plain_alternate(name):
    """An alternate name written in Latin-1 letters, blanks, '-', '.' or "'"."""
    if not name or len(name) > 60:
        return False
    for c in name:
        if c in " -.'":
            continue
        if not c.isalpha() or ord(c) > 0xFF:
            return False
    return True


def read_zone_codes(path):
    codes = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, name = line.rstrip("\n").split("\t")
            codes[name] = int(code)
    expected = list(range(1, len(codes) + 1))
    if sorted(codes.values()) != expected:
        sys.exit(f"{path}: zone codes must run 1..n without gaps")
    return codes


def read_countries(iso3166_path, iso_codes_dir):
    names = {}
    with open(iso3166_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, name = line.rstrip("\n").split("\t")[:2]
            names[code] = name
    aliases = {}  # ISO code -> alias texts
    with open(os.path.join(iso_codes_dir, "iso_3166-1.json"), encoding="utf-8") as f:
        for entry in json.load(f)["3166-1"]:
            code = entry["alpha_2"]
            texts = [entry["alpha_2"], entry["alpha_3"], entry.get("name", "")]
            texts += [entry.get("common_name", ""), entry.get("official_name", "")]
            aliases[code] = [t for t in texts if t]
            # iso3166.tab writes some names with a note in brackets ("Britain
            # (UK)"); the name users type reads better in lists.
            if code in COUNTRY_DISPLAY_NAMES and code in names:
                aliases[code].append(names[code])
                names[code] = COUNTRY_DISPLAY_NAMES[code]
            elif "(" in names.get(code, "") and entry.get("common_name"):
                aliases[code].append(names[code])
                names[code] = entry["common_name"]
            elif "(" in names.get(code, "") and entry.get("name"):
                aliases[code].append(names[code])
                names[code] = entry["name"]
    for code, texts in COUNTRY_ALIASES.items():
        aliases.setdefault(code, []).extend(texts)
    for code, name in names.items():
        if "," in name:
            sys.exit(f"country {code} is named {name!r}: a country name holds no comma")
    divisions = {}  # "CC-xx" -> name, first level only
    with open(os.path.join(iso_codes_dir, "iso_3166-2.json"), encoding="utf-8") as f:
        for entry in json.load(f)["3166-2"]:
            if "parent" not in entry or entry["code"].startswith("GB-"):
                # "Wales [Cymru GB-CYM]": the note in brackets is not the name.
                divisions[entry["code"]] = entry["name"].split(" [")[0].strip()
    return names, aliases, divisions


def read_cities(path, zone_codes):
    cities = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            field = line.rstrip("\n").split("\t")
            if len(field) < 19:
                sys.exit(f"{path}:{number}: {len(field)} fields, 19 expected")
            zone = field[17]
            if zone not in zone_codes:
                sys.exit(f"{path}:{number}: zone {zone!r} has no code; append it to the "
                         "zone codes file")
            alternates = []
            population = int(field[14] or 0)
            if population >= ALTERNATES_MIN_POPULATION:
                seen = {fold(field[1]), fold(field[2])}
                for a in field[3].split(","):
                    if plain_alternate(a) and fold(a) not in seen:
                        seen.add(fold(a))
                        alternates.append(a)
            cities.append({
                "id": int(field[0]),
                "name": field[1],
                "ascii": field[2] if field[2] != field[1] else "",
                "alternates": ",".join(alternates),
                "lat": round(float(field[4]) * 3600),
                "lon": -round(float(field[5]) * 3600),  # west positive
                "country": field[8],
                "admin1": field[10],
                "population": population,
                "zone": zone_codes[zone],
                "modified": field[18],
            })
    return cities


class TextPool:
    def __init__(self):
        self.data = bytearray()
        self.offsets = {}

    def add(self, text):
        raw = text.encode("utf-8")
        if raw not in self.offsets:
            self.offsets[raw] = len(self.data)
            self.data += raw
        return self.offsets[raw], len(raw)


def build(args):
    zone_codes = read_zone_codes(args.zone_codes)
    names, aliases, divisions = read_countries(args.iso3166, args.iso_codes)
    cities = read_cities(args.cities, zone_codes)

    # Entries: 0 blank, then the states of the United States (and the
    # District of Columbia) by name, then the countries by name. A US place
    # whose state is unknown stays under "United States".
    states = {k[3:]: v for k, v in divisions.items() if k.startswith("US-")}
    entries = [{"name": "", "iso": "", "key": None}]
    us_admin1 = {c["admin1"] for c in cities if c["country"] == "US"}
    us_states = sorted(
        ({"name": name, "iso": "US", "key": ("US", code)} for code, name in states.items()
         if code in us_admin1),
        key=lambda e: fold(e["name"]))
    entries += us_states
    state_codes = {e["key"][1] for e in us_states}
    country_codes = sorted({c["country"] for c in cities})
    others = []
    for code in country_codes:
        if code == "US" and all(c["admin1"] in state_codes for c in cities if c["country"] == "US"):
            continue
        others.append({"name": names.get(code, code), "iso": code, "key": (code, None)})
    entries += sorted(others, key=lambda e: fold(e["name"]))
    index_of = {e["key"]: i for i, e in enumerate(entries) if e["key"]}

    def entry_of(city):
        if city["country"] == "US" and city["admin1"] in state_codes:
            return index_of[("US", city["admin1"])]
        return index_of[(city["country"], None)]

    by_entry = [[] for _ in entries]
    for city in cities:
        by_entry[entry_of(city)].append(city)

    pool = TextPool()
    zone_records = bytearray()
    for name, code in sorted(zone_codes.items(), key=lambda kv: kv[1]):
        zone_records += struct.pack("<IH", *pool.add(name))

    country_records = bytearray()
    division_records = bytearray()
    city_records = bytearray()
    division_count = 0
    city_count = 0
    name_index = set()
    newest = "00000000"
    for i, entry in enumerate(entries):
        places = sorted(by_entry[i], key=lambda c: (fold(c["name"]), -c["population"], c["id"]))
        # Divisions of this entry, numbered 1.. in name order (US states have
        # none: the state is the entry itself).
        division_numbers = {}
        if entry["iso"] and entry["iso"] != "US":
            found = sorted({c["admin1"] for c in places
                            if f'{entry["iso"]}-{c["admin1"]}' in divisions},
                           key=lambda a: fold(divisions[f'{entry["iso"]}-{a}']))
            for number, admin1 in enumerate(found, 1):
                division_numbers[admin1] = number
                division_records += struct.pack(
                    "<IH", *pool.add(divisions[f'{entry["iso"]}-{admin1}']))
        first_division = division_count
        division_count += len(division_numbers)
        # Duplicate markers: 1 for the most populous of a recurring name, 2
        # for the others.
        groups = {}
        for c in places:
            groups.setdefault((c["ascii"] or c["name"]).casefold(), []).append(c)
        for group in groups.values():
            if len(group) > 1:
                ranked = sorted(group, key=lambda c: (-c["population"], c["id"]))
                for rank, c in enumerate(ranked):
                    c["duplicate"] = 1 if rank == 0 else 2
        name_off, name_len = pool.add(entry["name"])
        country_records += struct.pack("<IH2sIIIHH", name_off, name_len,
                                       entry["iso"].encode("ascii").ljust(2, b"\0"),
                                       city_count, len(places), first_division,
                                       len(division_numbers), 0)
        for c in places:
            n_off, n_len = pool.add(c["name"])
            a_off, a_len = pool.add(c["ascii"])
            l_off, l_len = pool.add(c["alternates"])
            city_records += struct.pack("<IIIHHHHiiHBBI", n_off, a_off, l_off, n_len, a_len,
                                        l_len, c["zone"], c["lat"], c["lon"],
                                        division_numbers.get(c["admin1"], 0),
                                        c.get("duplicate", 0), 0, c["population"])
            newest = max(newest, c["modified"].replace("-", ""))
        for n, c in enumerate(places):
            for key in index_keys(c):
                name_index.add((name_hash(key), city_count + n))
        city_count += len(places)

    alias_records = bytearray()
    alias_count = 0
    present = {e["iso"] for e in entries if e["iso"]}
    for code in sorted(present):
        texts = sorted({t for t in aliases.get(code, []) + [names.get(code, code)]},
                       key=lambda t: (fold(t), t))
        for text in texts:
            alias_records += struct.pack("<IH2sH", *pool.add(text), code.encode("ascii"), 0)
            alias_count += 1
    for code, name in sorted(states.items()):
        if ("US", code) in index_of:
            alias_records += struct.pack("<IH2sH", *pool.add(code), b"US", index_of[("US", code)])
            alias_count += 1

    # The name index, by key hash and place: the program finds a name by a
    # binary search on the hash without folding every name at each start.
    index_records = bytearray()
    for h, place in sorted(name_index):
        index_records += struct.pack("<QI", h, place)

    header = struct.pack("<8sHHIIIIIIII", MAGIC, VERSION, 0, int(newest), len(entries),
                         city_count, division_count, len(zone_codes), alias_count,
                         len(pool.data), len(name_index)).ljust(HEADER_BYTES, b"\0")
    body = header + zone_records + country_records + division_records + alias_records
    body += city_records + index_records + pool.data
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(body)
    os.replace(tmp, args.out)
    print(f"{args.out}: {len(entries) - 1} countries and states, {city_count} places, "
          f"{len(body)} bytes")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cities", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--iso3166", default="/usr/share/zoneinfo/iso3166.tab")
    parser.add_argument("--iso-codes", default="/usr/share/iso-codes/json")
    parser.add_argument("--zone-codes",
                        default=os.path.join(here, "..", "resources", "atlas", "zone_codes.txt"))
    build(parser.parse_args())


if __name__ == "__main__":
    main()
