// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/chart_record.h"
#include "core/records/chart_record_bytes.h"
#include "platform/record_io.h"

namespace zn {

// Field-by-field codec of the older chart file records; the chart record
// itself and its events are read and written by core/records/chart_record_bytes.h.
// Every reader takes a RecordReader positioned at the record and throws
// ShortRecordError when the bytes run out; every writer appends the packed
// little-endian bytes to a RecordWriter.

constexpr int LegacyChartRecord0Bytes = 115;
constexpr int LegacyChartRecord1Bytes = 110;
constexpr int ChartFileTitleChars = 80;
constexpr int ChartFileHeaderBytes = 86;    // Int16 kind, 80-character title, Int32 count
constexpr int OldChartFileHeaderBytes = 82; // Int16 kind, 80-character title

// A record of the oldest chart files (115 bytes, read only). Text fields hold
// their whole field; numbers are the Int16 fields of the file.
struct LegacyChartRecord0 {
    std::string Name; // 30
    std::int16_t ChartClass = 0, ChartType = 0;
    std::string Place;   // 20
    std::string Country; // 20
    float ZoneHours = 0;
    std::string ZoneAbbreviation; // 5
    std::int16_t Day = 0, Month = 0, Year = 0, Hour = 0, Minute = 0, Second = 0;
    std::int16_t LongitudeDegrees = 0, LongitudeMinutes = 0, EastFlag = 0;
    std::int16_t LatitudeDegrees = 0, LatitudeMinutes = 0, NorthFlag = 0;
    std::int16_t HouseSystem = 0, Zodiac = 0, Unused = 0;
    // Above 0: the minute fields hold minutes x 100 + seconds and the value is
    // the coordinate system.
    std::int16_t SecondsFlag = 0;
};

// A record of the 110-byte chart files.
struct LegacyChartRecord1 {
    std::uint8_t ChartClass = 0, ChartType = 0;
    std::uint8_t OptionBits = 0, TypeParam1 = 0, TypeParam3 = 0; // written, not read back
    std::string Name;                                            // 30
    std::string Place;                                           // 20
    std::string Country;                                         // 20
    float ZoneHours = 0;
    std::string ZoneAbbreviation; // 5
    std::uint8_t Day = 0, Month = 0;
    std::int16_t Year = 0;
    std::uint8_t Hour = 0, Minute = 0, Second = 0;
    std::uint8_t LongitudeSign = 0; // 1 west (value 0 or more), 0 east
    std::uint8_t LongitudeDegrees = 0, LongitudeMinutes = 0, LongitudeSeconds = 0;
    std::uint8_t LatitudeSign = 0; // 1 north (value 0 or more), 0 south
    std::uint8_t LatitudeDegrees = 0, LatitudeMinutes = 0, LatitudeSeconds = 0;
    std::uint8_t HouseSystem = 0, Zodiac = 0;
    float UserSVP = 0;
    std::uint8_t Coordinates = 0;
    std::int32_t CommentLink = 0;
};

void ReadLegacyChartRecord0(RecordReader& in, LegacyChartRecord0& record);
void ReadLegacyChartRecord1(RecordReader& in, LegacyChartRecord1& record);
void WriteLegacyChartRecord1(RecordWriter& out, const LegacyChartRecord1& record);

// Fills the chart from an oldest-kind record. userSVP is the program's current
// user SVP setting, which such records do not carry. The fields of
// BaseDetails other than its name keep what the chart held.
void ConvertLegacyChartRecord0(const LegacyChartRecord0& record, ChartRecord& chart, float userSVP);
// Fills the chart from a 110-byte record; option bits and the two type
// parameters of the record are not read back.
void ConvertLegacyChartRecord1(const LegacyChartRecord1& record, ChartRecord& chart);
// Builds the 110-byte record: the name cut to 30 characters, coordinates in
// whole seconds.
LegacyChartRecord1 ConvertChartRecordToV34(const ChartRecord& chart);

// A chart class outside 1..18 and a chart type outside 1..80 become 1, as
// after every read of a chart file.
void ClampChartClassAndType(ChartRecord& chart);

// "ZNv1/2", "ZNv3/4", "ZNv5", "ZNv6/7", "Ostrel" or "Unknown".
std::string ChartFileVersionName(int kind);

} // namespace zn
