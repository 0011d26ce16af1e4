// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/place_entry.h"

#include "core/text/text_width.h"
#include "platform/record_io.h"

namespace zn {

// Converts a place to and from the fixed-width bytes of a place list record, where nothing marks a
// field's start, so DecodePlaceEntry and EncodePlaceEntry must step through the same fields in the
// same order and widths.
std::string PlaceEntryField(std::string_view text)
{
    std::string field = FixTextWidth(text, PlaceEntryNameChars);
    while (!field.empty() && field.back() == ' ')
        field.pop_back();
    return field;
}

PlaceEntry DecodePlaceEntry(std::string_view bytes)
{
    RecordReader r(bytes);
    PlaceEntry e;
    e.placeName = r.FixedText(PlaceEntryNameChars);
    e.country = r.FixedText(PlaceEntryNameChars);
    e.longitude = r.Single();
    e.latitude = r.Single();
    // Read in a statement of its own because C++ leaves the order of argument evaluation open: as
    // two arguments, the abbreviation's bytes could be taken before the hours.
    const float hours = r.Single();
    e.zone = MakeZoneRecord(hours, r.FixedText(ZoneAbbreviationChars));
    e.source = r.Byte();
    e.firstCode = r.Int16();
    e.secondCode = r.Int16();
    e.zoneTable = r.Int32();
    return e;
}

std::string EncodePlaceEntry(const PlaceEntry& entry)
{
    RecordWriter w;
    w.FixedText(entry.placeName, PlaceEntryNameChars);
    w.FixedText(entry.country, PlaceEntryNameChars);
    w.Single(entry.longitude);
    w.Single(entry.latitude);
    w.Single(entry.zone.hours);
    w.FixedText(entry.zone.abbreviation, ZoneAbbreviationChars);
    w.Byte(entry.source);
    w.Int16(entry.firstCode);
    w.Int16(entry.secondCode);
    w.Int32(entry.zoneTable);
    return w.Take();
}

} // namespace zn
