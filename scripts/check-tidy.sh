#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Runs clang-tidy (checks in .clang-tidy) on the C++ sources that changed and
# fails on any finding. A whole-tree run takes most of an hour of CPU, so only
# what changed is read: the files that differ from the base commit, which is
# ZN_TIDY_BASE when set, else where this branch left origin/main, else (on a
# checkout of main itself) the commit before the last one.
#
# Usage: check-tidy.sh <build folder with compile_commands.json>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-tidy.sh BUILD_DIR}
tidy=$(command -v clang-tidy-16 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "clang-tidy is missing: run scripts/install-deps.sh" >&2
    exit 1
fi
base=${ZN_TIDY_BASE:-$(git merge-base HEAD origin/main 2>/dev/null || true)}
if [ -z "$base" ] || [ "$(git rev-parse "$base")" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse --verify -q HEAD~1 || true)
fi
[ -n "$base" ] || exit 0
# Sources only (a header is read through the sources that include it); the
# layer check's fixture trees are data, and deleted files are gone.
mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- \
    'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp' ':!tests/fixtures')
[ ${#files[@]} -gt 0 ] || exit 0
# clang cannot read gcc's precompiled headers: hand clang-tidy the compile
# commands without them (every source includes what it uses anyway). Test
# files compile inside unity units: each gets the command of its unit.
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
out = []
for e in entries:
    cmd = re.sub(r" -include [^ ]*cmake_pch\.hxx| -Winvalid-pch", "", e["command"])
    e = dict(e, command=cmd)
    out.append(e)
    if "/Unity/unity_" not in e["file"]:
        continue
    for source in re.findall(r'^#include "([^"]+)"', open(e["file"]).read(), re.M):
        out.append(dict(e, file=source, command=cmd.replace(e["file"], source)))
json.dump(out, open(sys.argv[2], "w"))
PY
echo "clang-tidy on ${#files[@]} changed files (base $(git rev-parse --short "$base"))"
printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 4 "$tidy" -p "$db" --quiet --warnings-as-errors='*' \
        2> >(grep -v "warnings generated\|Use -header-filter\|Suppressed [0-9]* warnings" >&2)
