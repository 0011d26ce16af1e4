// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// One record of a place file (".plc" in the Places folder): fixed 73-byte
// records, no header; record n (from 1) starts at byte (n - 1) * 73.
//
//   offset  width  field
//        0     20  place name, Windows-1252, blank-padded
//       20     20  country
//       40     14  zone text ("ACST -9:30", "-10", or "Uses Table #" + n)
//       54      8  latitude text without degree and minute marks ("34S55")
//       62      9  longitude text without marks ("138E36")
//       71      2  zone table number, signed 16-bit little-endian; 0 = fixed zone
//
// In memory the texts are UTF-8 with the padding removed; a text longer than
// its field is cut to the field's width in Windows-1252 characters when
// written ("Zürich" takes 6 of the 20 bytes).
struct PlaceRecord {
    std::string placeName;
    std::string country;
    std::string zoneText;
    std::string latitudeText;
    std::string longitudeText;
    std::int16_t zoneTable = 0;

    friend bool operator==(const PlaceRecord&, const PlaceRecord&) = default;
};

constexpr int PlaceRecordBytes = 73;
constexpr int PlaceNameChars = 20;
constexpr int PlaceCountryChars = 20;
constexpr int PlaceZoneTextChars = 14;
constexpr int PlaceLatitudeChars = 8;
constexpr int PlaceLongitudeChars = 9;

// The zone text of a place that follows a zone table: "Uses Table #" + n.
inline constexpr std::string_view UsesTablePrefix = "Uses Table #";
std::string UsesTableText(int table);

// Decodes 73 bytes (fewer are refused by ShortRecordError). Trailing blanks
// of the texts are removed; leading blanks are kept as typed. NUL bytes end a
// text.
PlaceRecord DecodePlaceRecord(std::string_view bytes);
std::string EncodePlaceRecord(const PlaceRecord& record);

// Whole records in a file of `length` bytes: length \ 73. Trailing bytes that
// do not fill a record are never read as one.
std::int64_t PlaceRecordCountOf(std::int64_t length);

// Every whole record of a place file, in file order. False when the file
// cannot be read. `trailingBytes` is the number of bytes after the last whole
// record (0 for a sound file).
bool ReadPlaceFileRecords(const std::string& path, std::vector<PlaceRecord>& records,
                          std::int64_t& trailingBytes);

// The report of a damaged file, shown by callers that load a whole file:
// a file of n whole records and k stray bytes.
std::string PartialPlaceRecordText(const std::string& path, std::int64_t trailingBytes);

} // namespace zn
