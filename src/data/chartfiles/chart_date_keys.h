// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/records/date_time_record.h"

namespace zn {

// Sort keys of chart dates and times.

// The date as the signed number yyyymmdd: sign(year) x (|year| x 10000 +
// month x 100 + day). 15 March 1990 gives 19900315, 15 March -43 gives
// -430315; every date of year 0 gives 0. An Int32, so that adjacent days stay
// apart for every year a chart can hold (-32768..32767).
std::int32_t DateRecordNumber(const DateRecord& date);

// The date of such a number, clock time 0: year = number / 10000 truncated
// toward zero, month and day from the digits of |number|. The inverse of
// DateRecordNumber for every year but 0.
DateTimeRecord DateRecordFromNumber(std::int32_t number);

// hour x 3600 + minute x 60 + second.
std::int32_t TimeOfDaySeconds(const DateTimeRecord& dateTime);

} // namespace zn
