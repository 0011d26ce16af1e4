// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// A length of time in days as short text: whole days from 10 days ("12
// days"), one decimal from 1 day ("10.0 days" for 9.96), else hours and
// minutes ("12h 00m"), minutes and seconds ("22m 30s") or seconds ("42
// seconds"); the parts are truncated. With `withSign`, "+" for a positive
// duration and "-" for zero or a negative one ("-0 seconds").
std::string DurationText(double days, bool withSign);

} // namespace zn
