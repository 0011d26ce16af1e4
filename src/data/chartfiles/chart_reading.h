// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records/chart_record.h"

namespace zn {

// The user's override settings, applied to every chart read for use: a
// snapshot taken by the caller. The house system of the overridden zodiac
// comes from houseSystemFor (the calculation's default house system of a
// zodiac code).
struct ChartReadOverrides {
    bool zodiac = false; // "OverrideZodiac": Zodiac becomes zodiacCode
    int zodiacCode = 1;  // "Ayanamsa"
    bool coords = false; // "OverrideCoords": Coordinates becomes coordsCode
    int coordsCode = 1;  // "Coords"
    bool houses = false; // "OverrideHouses": HouseSystem becomes houseSystemFor(Zodiac)
    std::function<int(int zodiac)> houseSystemFor;
    float userSVP = 0; // "UserSVP": the SVP of charts of the oldest file kind
};

// Reads chart recordNumber of a chart file with its comment and life events,
// the overrides applied in the order zodiac, coordinates, houses (the house
// system after the zodiac override); the file itself is never changed.
// status is 0 on success and -1 otherwise: silently when the file does not
// open; when the record cannot be read, after the message "Error whilst
// attempting to read chart file: " with the path and the reason.
void ReadChartRecord(const std::string& path, std::int32_t recordNumber, ChartRecord& record,
                     std::string& comment, EventList& events, std::int16_t& status,
                     const ChartReadOverrides& overrides);

} // namespace zn
