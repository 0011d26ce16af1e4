// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/place_record.h"

#include "platform/record_io.h"

namespace zn {

// Converts place records between their fixed-length file form and PlaceRecord, and reads a whole
// place file into memory. ReadPlaceFileRecords cuts the file into slices of PlaceRecordBytes and
// decodes each one, with PlaceRecordCountOf giving the number of whole records. Bytes left over
// are counted, not decoded, and PartialPlaceRecordText words the message about them.
std::string UsesTableText(int table)
{
    return std::string(UsesTablePrefix) + std::to_string(table);
}

PlaceRecord DecodePlaceRecord(std::string_view bytes)
{
    RecordReader r(bytes);
    PlaceRecord p;
    // The reader moves on with each call, so the order of these lines is the file layout;
    // EncodePlaceRecord must keep the same order and widths.
    p.placeName = r.FixedText(PlaceNameChars);
    p.country = r.FixedText(PlaceCountryChars);
    p.zoneText = r.FixedText(PlaceZoneTextChars);
    p.latitudeText = r.FixedText(PlaceLatitudeChars);
    p.longitudeText = r.FixedText(PlaceLongitudeChars);
    p.zoneTable = r.Int16();
    return p;
}

std::string EncodePlaceRecord(const PlaceRecord& record)
{
    RecordWriter w;
    w.FixedText(record.placeName, PlaceNameChars);
    w.FixedText(record.country, PlaceCountryChars);
    w.FixedText(record.zoneText, PlaceZoneTextChars);
    w.FixedText(record.latitudeText, PlaceLatitudeChars);
    w.FixedText(record.longitudeText, PlaceLongitudeChars);
    w.Int16(record.zoneTable);
    return w.Take();
}

std::int64_t PlaceRecordCountOf(std::int64_t length)
{
    // Division drops a partial record: two records and 10 more bytes count as 2.
    return length > 0 ? length / PlaceRecordBytes : 0;
}

bool ReadPlaceFileRecords(const std::string& path, std::vector<PlaceRecord>& records,
                          std::int64_t& trailingBytes)
{
    // Cleared first, so a failed read leaves no records, which FindPlace relies on.
    records.clear();
    trailingBytes = 0;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const auto count = PlaceRecordCountOf(static_cast<std::int64_t>(bytes.size()));
    records.reserve(static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        records.push_back(DecodePlaceRecord(std::string_view(bytes).substr(
            static_cast<size_t>(i) * PlaceRecordBytes, PlaceRecordBytes)));
    trailingBytes = static_cast<std::int64_t>(bytes.size()) - count * PlaceRecordBytes;
    return true;
}

std::string PartialPlaceRecordText(const std::string& path, std::int64_t trailingBytes)
{
    return "The place file " + path + " ends with " + std::to_string(trailingBytes) +
           " bytes that do not make a whole place record." + "\r\n\r\n" + "They were not read.";
}

} // namespace zn
