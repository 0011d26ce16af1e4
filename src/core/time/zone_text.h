// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/basic/vb.h"
#include "core/records/date_time_record.h"

#include <string>
#include <string_view>

namespace zn {

// Time zones as text. Zone hours are positive west of Greenwich: Universal
// Time = local clock time + hours (-9.5 for Adelaide's standard time, +5 for
// New York's).

// Largest offset accepted from a typed zone, in hours either side (zones of
// UTC+14 exist; none lies further out).
constexpr int MaxZoneHours = 14;

// Reads a typed zone: a mnemonic of the standard zone list (GMT, EST; its
// listed offset wins over anything typed after it), an abbreviation and an
// offset (ACST -9:30, AEDT -11), or an offset alone (-10:30, +5, 5:30:15,
// 10-:30). Offsets are hours, minutes and seconds separated by colons; a minus
// sign anywhere makes them negative; no decimal point; minutes and seconds
// 0..59, the whole offset at most 14 hours either side. On success the hours (single precision),
// the abbreviation (upper case, possibly longer than the 5 characters a
// ZoneRecord keeps; empty for an offset alone) and flag 0; a refused text sets
// the flag to -1 and, with showMessages, shows why ("Error in Time Zone").
void ParseTimeZone(std::string_view text, float& hours, std::string& abbreviation, VbBool& error,
                   bool showMessages);

// "+0:00", "-9:30", "+5:30:15": sign, hours, minutes and, when not zero,
// seconds. Half a second is added first, so 9.4999998 shows as 9:30.
std::string ZoneHoursText(float hours);

// "ACST -9:30", or "-9:30" when the abbreviation is blank.
std::string TimeZoneRecordText(const ZoneRecord& zone);
std::string TimeZoneText(std::string_view abbreviation, float hours);

// The trimmed abbreviation, or the offset text when it is blank.
std::string ZoneAbbreviationText(const ZoneRecord& zone);

// The computer's zone offset at the present moment of the installed clock
// (daylight saving included), in hours, positive west; 0 when the system
// cannot tell.
float LocalZoneHours();

// True when the default zone's hours lie from -14 to -7: a home in Australia
// or New Zealand.
bool IsHomeZoneAustralasian();

} // namespace zn
