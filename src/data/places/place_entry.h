// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/date_time_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// Where a PlaceEntry came from.
enum PlaceSource : std::uint8_t {
    psTyped = 0,     // typed, or not looked up
    psPlaceFile = 1, // a record of a place file
    psAtlas = 2,     // the atlas library
};

// One place as the look-ups, the place lists and the personal atlas hand it
// around. Place name and country are fields of 20 Windows-1252 characters;
// in memory they hold the field's text without its trailing blanks (see
// PlaceEntryField). Longitude west positive, latitude north positive,
// degrees; zone hours west positive (universal time = clock time + hours).
struct PlaceEntry {
    std::string placeName;
    std::string country;
    float longitude = 0;
    float latitude = 0;
    ZoneRecord zone;
    std::uint8_t source = psTyped;
    std::int16_t firstCode = 0; // atlas time-change codes (source 2)
    std::int16_t secondCode = 0;
    std::int32_t zoneTable = 0; // zone table of a place-file place; 0 = fixed zone

    friend bool operator==(const PlaceEntry&, const PlaceEntry&) = default;
};

constexpr int PlaceEntryNameChars = 20;

// A name or country as its 20-character field keeps it: cut to 20 characters
// and without trailing blanks.
std::string PlaceEntryField(std::string_view text);

// The 66-byte form of Place0.fil and Place1.fil (little-endian):
//
//   offset  width  field
//        0     20  place name, Windows-1252, blank-padded
//       20     20  country
//       40      4  longitude, Single
//       44      4  latitude, Single
//       48      4  zone hours, Single
//       52      5  zone abbreviation, blank-padded
//       57      1  source
//       58      2  first time-change code, Int16
//       60      2  second time-change code, Int16
//       62      4  zone table number, Int32
constexpr int PlaceEntryBytes = 66;

// Decoding keeps the abbreviation as its 5-character field; fewer than 66
// bytes throw ShortRecordError.
PlaceEntry DecodePlaceEntry(std::string_view bytes);
std::string EncodePlaceEntry(const PlaceEntry& entry);

} // namespace zn
