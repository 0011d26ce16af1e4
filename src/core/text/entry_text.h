// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/trim.h"

namespace zn {

// Small steps shared by the parsers of typed values (angles, latitudes,
// longitudes, dates, clock times, zones). They work on single-byte text: the
// parsers turn the typed UTF-8 into Windows-1252 first, so that the marks the
// program knows by their code (degree 176, acute accent 180 ...) are one byte
// each.

// Carriage return and line feed, between the lines of a message.
inline constexpr const char* MessageLineBreak = "\r\n";

// Windows-1252 text upper-cased as the system does it: a-z, the accented
// letters (ä becomes Ä) and š, œ, ž, ÿ; every other byte unchanged.
std::string UpperCp1252(std::string_view text);

// The runs of non-blank characters, in order ("10  30 " gives 10 and 30).
std::vector<std::string> SplitRuns(std::string_view text);

// True when the text is not empty and holds only the digits 0-9.
bool AllDigits(std::string_view text);

// The decimal number at the start of a text: an optional '+', digits and at
// most one decimal point; the first other character ends it. 0 when there is
// none ("10:30" gives 10, ":30" gives 0).
double LeadingDecimal(std::string_view text);

// The whole number at the start of a text: an optional sign and digits; 0 when
// there is none. Values beyond the int range are clamped to it.
long long LeadingInteger(std::string_view text);

} // namespace zn
