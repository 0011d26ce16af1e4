// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/settings/calc_settings.h"

namespace zn {

// Sets the Swiss Ephemeris data folder (one trailing backslash is removed),
// then computes points 1..50 once in a temporary slot at T = 0: the test run
// that shows the missing-files warning when the folder holds no usable files.
// Nothing is computed when no temporary slot is free. True when the Sun of
// 1 January 1900 came from the folder's files (no fallback, no error), so a
// caller can refuse a folder the library cannot use.
bool SetSwissEphPath(std::string folder, const CalcSettings& options);

} // namespace zn
