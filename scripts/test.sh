#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Sets up what is missing, builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
# Every C++ file as clang-format writes it (style in .clang-format).
bash scripts/check-format.sh
build=${ZN_BUILD_DIR:-build}
# A cold build on a two-core machine is most of the run, so the build is made
# for the tests, not for speed of its own: the program's code at -O1, the test
# code at -O0, no debug information (line tables cost a seventh of the build;
# the sanitizer build below keeps them for its reports, which are where a crash
# is read), and every folder's sources in one unity unit, which also checks
# that the files of a folder keep their private names apart. -O1 compiles in
# half the time of -O2 and keeps the suites' own run as short; gcc's
# optimisation-dependent warnings still fire. Precompiled headers for the test
# code and the window layers only: a precompiled header loses the standard
# library's own "#pragma GCC diagnostic ignored" regions (char_traits.h), and
# the -Warray-bounds false positives they silence come back in string
# concatenations of core and calc. lld links in a third of ld's time.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0 -DNDEBUG" -DZN_LEAN_TESTS=ON \
    -DZN_TEST_CODE_FLAGS="-O0;-g0" -DZN_PRECOMPILED_TEST_HEADERS=ON \
    -DZN_PRECOMPILED_WINDOW_HEADERS=ON -DZN_UNITY_TEST_BATCH=0 -DZN_UNITY_LIBRARY_BATCH=0 \
    -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# No clang-tidy finding in what changed (checks in .clang-tidy).
bash scripts/check-tidy.sh "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The window suites spend much of their time waiting on timers: two shards
# more than there are cores keep the cores busy.
ctest --output-on-failure --parallel "$(($(nproc) + 2))"
# Once more under a German locale: numbers in files and settings must not
# follow the decimal comma of the user's locale.
LC_ALL=de_DE.UTF-8 ctest --output-on-failure --parallel "$(nproc)" -LE gui

# Second build: clang with the address and undefined-behaviour sanitizers
# (float-to-int overflow included), for the suites without windows, the fuzz
# targets, whose seed corpora and reproducers are each run once, and the
# program itself, started through a first session, once more with damaged
# downloaded news files in its Settings folder and once more with a damaged
# chart file on its command line.
cd "$root"
san=${ZN_SANITIZE_BUILD_DIR:-build-sanitize}
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow"
flags+=" -fno-sanitize-recover=all"
# Debug for its assertions, without Debug's own -g: line tables are all a
# sanitizer report needs, and full debug information costs a fifth of the
# compile time. The test programs' own code and the layers only the program
# needs compile at -O0, in less than half the time of -O1; the code the
# suites exercise stays at -O1.
cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_CXX_FLAGS_DEBUG= -DCMAKE_C_FLAGS_DEBUG= \
    -DZN_TEST_CODE_FLAGS=-O0 -DZN_UPPER_LAYER_FLAGS=-O0 \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
    -DZN_BUILD_BENCHMARKS=OFF -DZN_BUILD_FUZZERS=ON -DZN_PRECOMPILED_HEADERS=ON \
    -DZN_UNITY_TEST_BATCH=0 -DZN_UNITY_LIBRARY_BATCH=0 >/dev/null
cmake --build "$san" --parallel "$(nproc)" --target test_platform test_core test_calc test_data fuzzers zenthra
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$san" --output-on-failure --parallel "$(nproc)" -L '^(platform|core|calc|data|fuzz)$'
# Qt and the X libraries keep memory until exit by design: the program's run
# checks memory errors and undefined behaviour, the suites above check leaks.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    bash tests/e2e/first_use.sh "$san/zenthra" tests/fixtures/data/damaged/zone_nan.cht \
    tests/fixtures/data/damaged/downloads
