#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Fails when a C++ file of the repository differs from what clang-format
# makes of it (the style is in .clang-format). With --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "clang-format is missing: run scripts/install-deps.sh" >&2
    exit 1
fi
# The layer check's fixture trees are data: their line numbers are expected.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!tests/fixtures')
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}" 2>/tmp/zn-format.$$; then
    grep "error:" /tmp/zn-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    rm -f /tmp/zn-format.$$
    echo "Run scripts/check-format.sh --fix" >&2
    exit 1
fi
rm -f /tmp/zn-format.$$
