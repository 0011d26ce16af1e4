#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Builds the Debian package of the program with its test suite and checks it
# with lintian. The package lands in dist/ of the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
need=()
for p in dpkg-dev debhelper lintian fakeroot; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
    s=(); if [ "$(id -u)" -ne 0 ]; then s=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${s[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
# The tests' window suites wait on timers: as many jobs as cores.
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
dpkg-buildpackage -us -uc -b
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
mkdir -p dist
mv ../zenthra_"$version"_"$arch".deb ../zenthra_"$version"_"$arch".buildinfo \
   ../zenthra_"$version"_"$arch".changes dist/
mv ../zenthra-dbgsym_"$version"_"$arch".deb dist/ 2>/dev/null || true
lintian --fail-on error dist/zenthra_"$version"_"$arch".changes
echo "dist/zenthra_${version}_${arch}.deb"
