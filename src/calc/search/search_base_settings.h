// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/date_time_record.h"

#include <cstdint>
#include <string>

namespace zn {

// The base settings of the chart and time searches: the place and zone for
// which search moments are cast and the zodiac, house system and coordinate
// system of the charts cast during a search. Fields in record order.
struct SearchBaseSettings {
    std::int16_t coords = 1;           // 1 geocentric, 2 heliocentric
    std::int16_t zodiac = 1;           // 1..17
    std::int16_t houseSystem = 1;      // 1..32
    std::int16_t reserved = 0;         // carried unchanged by the settings dialog
    std::string place;                 // 20 characters
    std::string country;               // 20 characters
    float longitude = 0;               // degrees, west positive
    float latitude = 0;                // degrees, north positive
    ZoneRecord zone;                   // hours west positive and abbreviation
    bool UseFixedTimeZone = false;     // no automatic daylight saving
    bool UserSelectedSettings = false; // the user's own settings, not the defaults
    std::string extra;                 // further bytes, carried unchanged

    friend bool operator==(const SearchBaseSettings&, const SearchBaseSettings&) = default;
};

} // namespace zn
