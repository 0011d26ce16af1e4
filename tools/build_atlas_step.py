#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""The build's step that makes the world atlas file.

Runs build_atlas.py only when the contents of its inputs changed since the
file was made (a stamp beside the output holds their hash, so a touched or
freshly cloned input with the same bytes costs nothing), and keeps each atlas
it made in a cache folder under that hash, so that a fresh clone or build
tree on the same machine copies the file instead of building it again.

Usage: build_atlas_step.py --cities cities1000.txt --out zenthra-atlas.bin
       --cache DIR
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ISO3166 = "/usr/share/zoneinfo/iso3166.tab"
ISO_CODES = "/usr/share/iso-codes/json"


def inputs_of(cities):
    return [
        cities,
        os.path.join(HERE, "build_atlas.py"),
        os.path.join(ROOT, "resources", "atlas", "zone_codes.txt"),
        ISO3166,
        os.path.join(ISO_CODES, "iso_3166-1.json"),
        os.path.join(ISO_CODES, "iso_3166-2.json"),
    ]


def content_hash(paths):
    digest = hashlib.sha256()
    for path in paths:
        digest.update(os.path.basename(path).encode() + b"\0")
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
        digest.update(b"\0")
    return digest.hexdigest()


def replace_with_copy(source, target):
    """Copies source to target through a temporary beside it: the target is
    the old file or the whole new one, never a part."""
    temporary = "%s.tmp-%d" % (target, os.getpid())
    shutil.copyfile(source, temporary)
    os.replace(temporary, target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cities", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cache", required=True)
    args = parser.parse_args()

    stamp_path = args.out + ".stamp"
    stamp = content_hash(inputs_of(args.cities))
    if os.path.isfile(args.out) and os.path.isfile(stamp_path):
        with open(stamp_path, encoding="ascii") as f:
            if f.read().strip() == stamp:
                os.utime(args.out)  # newer than the inputs that were touched
                return 0

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    cached = os.path.join(args.cache, "zenthra-atlas-%s.bin" % stamp)
    if os.path.isfile(cached):
        replace_with_copy(cached, args.out)
        print("%s: copied from %s" % (args.out, cached))
    else:
        temporary = "%s.tmp-%d" % (args.out, os.getpid())
        subprocess.run([sys.executable, os.path.join(HERE, "build_atlas.py"),
                        "--cities", args.cities, "--out", temporary,
                        "--iso3166", ISO3166, "--iso-codes", ISO_CODES], check=True)
        os.replace(temporary, args.out)
        try:
            os.makedirs(args.cache, exist_ok=True)
            replace_with_copy(args.out, cached)
        except OSError as error:  # a read-only cache only costs the next build
            print("atlas cache not kept: %s" % error, file=sys.stderr)
    with open(stamp_path + ".tmp", "w", encoding="ascii") as f:
        f.write(stamp + "\n")
    os.replace(stamp_path + ".tmp", stamp_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
