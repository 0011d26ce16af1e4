#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
# Every C++ file as clang-format writes it (style in .clang-format).
bash scripts/check-format.sh
build=${ZN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
# Once more under a German locale: numbers in files and settings must not
# follow the decimal comma of the user's locale.
LC_ALL=de_DE.UTF-8 ctest --output-on-failure --parallel "$(nproc)" -LE gui

# Second build: clang with the address and undefined-behaviour sanitizers
# (float-to-int overflow included), for the suites without windows, and the
# fuzz targets, whose seed corpora and reproducers are each run once.
cd "$root"
san=${ZN_SANITIZE_BUILD_DIR:-build-sanitize}
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow"
flags+=" -fno-sanitize-recover=all"
cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DZN_BUILD_BENCHMARKS=OFF -DZN_BUILD_FUZZERS=ON >/dev/null
cmake --build "$san" --parallel "$(nproc)" --target test_platform test_core test_calc test_data fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for suite in platform core calc data; do
    "$san/tests/test_$suite" --gtest_brief=1
done
ctest --test-dir "$san" --output-on-failure --parallel "$(nproc)" -L fuzz
