// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// A calendar date as charts, events and other files hold it. Years are
// astronomical: 1 BC is year 0, 2 BC is year -1. In files it is 4 bytes:
// year (signed 16-bit little-endian), month (8-bit, 1..12), day (8-bit, 1..31).
// Files are read and written field by field; never copy this struct as bytes.
struct DateRecord {
    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;

    friend bool operator==(const DateRecord&, const DateRecord&) = default;
};

// A date and clock time: the DateRecord (bytes 0..3) followed by hour (0..23),
// minute (0..59), second (0..59) and a reserved byte that the date and time
// routines never set, 8 bytes in all. A DateTimeRecord passes wherever a
// DateRecord is asked for; such routines read only the date part.
struct DateTimeRecord : DateRecord {
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint8_t reserved = 0;

    friend bool operator==(const DateTimeRecord&, const DateTimeRecord&) = default;
};

constexpr int DateRecordBytes = 4;
constexpr int DateTimeRecordBytes = 8;

// Width of the zone abbreviation field in files (blank-padded).
constexpr int ZoneAbbreviationChars = 5;

// A time zone: Universal Time = local clock time + hours, so hours are
// positive west of Greenwich and negative east of it (-9.5 for Adelaide's
// standard time, +5 for New York's). The abbreviation is a fixed field of 5
// characters, blank-padded; MakeZoneRecord keeps it that way. Text routines
// trim it, so a shorter or empty abbreviation reads the same.
struct ZoneRecord {
    float hours = 0.0f;
    std::string abbreviation = std::string(ZoneAbbreviationChars, ' ');

    friend bool operator==(const ZoneRecord&, const ZoneRecord&) = default;
};

// The abbreviation as its 5-character field holds it: the first 5
// characters (UTF-8 characters, never cut inside one), blank-padded to 5.
inline std::string ZoneAbbreviationField(std::string_view abbreviation)
{
    size_t end = 0;
    int characters = 0;
    while (end < abbreviation.size() && characters < ZoneAbbreviationChars) {
        ++end;
        while (end < abbreviation.size() &&
               (static_cast<unsigned char>(abbreviation[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    std::string field(abbreviation.substr(0, end));
    field.append(static_cast<size_t>(ZoneAbbreviationChars - characters), ' ');
    return field;
}

inline ZoneRecord MakeZoneRecord(float hours, std::string_view abbreviation)
{
    return ZoneRecord{hours, ZoneAbbreviationField(abbreviation)};
}

} // namespace zn
