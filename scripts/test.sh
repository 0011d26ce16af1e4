#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${ZN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
# Once more under a German locale: numbers in files and settings must not
# follow the decimal comma of the user's locale.
LC_ALL=de_DE.UTF-8 ctest --output-on-failure --parallel "$(nproc)" -LE gui
