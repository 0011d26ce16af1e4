// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/records/chart_record.h"
#include "data/chartfiles/chart_reading.h"

namespace zn {

// The override settings of the program ("OverrideZodiac" with "Ayanamsa",
// "OverrideCoords" with "Coords", "OverrideHouses" with the zodiac's default
// house system), taken now.
ChartReadOverrides CurrentChartReadOverrides();

// ReadChartRecord with the program's override settings: the one route by
// which a stored chart is read for use.
void ReadChartRecord(const std::string& path, std::int32_t recordNumber, ChartRecord& record,
                     std::string& comment, EventList& events, std::int16_t& status);

} // namespace zn
