// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/records/date_time_record.h"

namespace zn {

// One chart found by a chart search, as the found-charts list shows it.
struct FoundChartEntry {
    std::string Folder;   // ends in '/'
    std::string FileName; // with its extension
    std::string ChartName;
    std::string ChartTypeText;
    DateTimeRecord DateTime;
    ZoneRecord Zone;
    std::string Place;   // 20 characters
    std::string Country; // 20 characters
    float Longitude = 0; // degrees, west positive
    float Latitude = 0;  // degrees, north positive
    std::int16_t Coordinates = 1;
    std::int16_t Zodiac = 1;
    std::int16_t HouseSystem = 1;
    std::string Rating;
    std::int16_t DaysToBirthday = 0;
    std::int32_t CommentLink = 0; // in the chart's own file
    std::int32_t RecordNumber = 0;
};

} // namespace zn
