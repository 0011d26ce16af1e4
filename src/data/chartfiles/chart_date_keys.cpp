// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_date_keys.h"

#include <cstdlib>

namespace zn {

std::int32_t DateRecordNumber(const DateRecord& date)
{
    const std::int32_t year = date.year;
    // Even year -32768 gives a magnitude near 327.7 million, well within an Int32.
    const std::int32_t magnitude = std::abs(year) * 10000 + date.month * 100 + date.day;
    return year > 0 ? magnitude : (year < 0 ? -magnitude : 0);
}

DateTimeRecord DateRecordFromNumber(std::int32_t number)
{
    DateTimeRecord date;
    date.year = static_cast<std::int16_t>(number / 10000);
    // The remainder of a negative number is negative in C++, so the digits come from the
    // magnitude: 430315 / 100 = 4303, and 4303 % 100 = month 3.
    const std::int32_t magnitude = std::abs(number);
    date.month = static_cast<std::uint8_t>((magnitude / 100) % 100);
    date.day = static_cast<std::uint8_t>(magnitude % 100);
    return date;
}

std::int32_t TimeOfDaySeconds(const DateTimeRecord& dateTime)
{
    // Clock time only; no zone is applied.
    return dateTime.hour * 3600 + dateTime.minute * 60 + dateTime.second;
}

} // namespace zn
