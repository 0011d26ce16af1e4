// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/records/chart_record_bytes.h"

#include "platform/codepage.h"

namespace zn {

// Converts chart records, their details and their life events to packed bytes and back, one field
// at a time, so the memory layout of the structs never reaches a file. The readers and writers
// mirror each other: the bytes carry no field tags, so a field added, moved or widened on one side
// has to change in the same way on the other. Larger records are built from smaller ones: a chart
// record holds two details blocks, an event one block and a text. Text is Windows-1252 in the
// bytes and UTF-8 in memory.
std::string ReadWholeField(RecordReader& in, size_t width)
{
    return Cp1252ToUtf8(in.RawBytes(width));
}

void ReadChartDetails(RecordReader& in, ChartDetails& d)
{
    // The widths must add up to ChartDetailsBytes: 90 of text, 8 of coordinates, 7 of date and
    // time, 9 of zone and 1 of calendar style make 115.
    d.Name = ReadWholeField(in, ChartNameChars);
    d.Place = ReadWholeField(in, ChartPlaceChars);
    d.Country = ReadWholeField(in, ChartCountryChars);
    d.Longitude = in.Single();
    d.Latitude = in.Single();
    // DateTime.reserved is not touched, so a details object that is used again keeps its old value
    // there.
    d.DateTime.year = in.Int16();
    d.DateTime.month = in.Byte();
    d.DateTime.day = in.Byte();
    d.DateTime.hour = in.Byte();
    d.DateTime.minute = in.Byte();
    d.DateTime.second = in.Byte();
    d.Zone.hours = in.Single();
    d.Zone.abbreviation = ReadWholeField(in, ZoneAbbreviationChars);
    d.CalendarStyle = in.Byte();
}

void WriteChartDetails(RecordWriter& out, const ChartDetails& d)
{
    out.FixedText(d.Name, ChartNameChars);
    out.FixedText(d.Place, ChartPlaceChars);
    out.FixedText(d.Country, ChartCountryChars);
    out.Single(d.Longitude);
    out.Single(d.Latitude);
    out.Int16(d.DateTime.year);
    out.Byte(d.DateTime.month);
    out.Byte(d.DateTime.day);
    out.Byte(d.DateTime.hour);
    out.Byte(d.DateTime.minute);
    out.Byte(d.DateTime.second);
    out.Single(d.Zone.hours);
    out.FixedText(d.Zone.abbreviation, ZoneAbbreviationChars);
    out.Byte(d.CalendarStyle);
}

void ReadChartRecordBytes(RecordReader& in, ChartRecord& c)
{
    c.ChartClass = in.Byte();
    c.ChartType = in.Byte();
    ReadChartDetails(in, c.Details);
    c.EventType = in.Byte();
    c.Rating = ReadWholeField(in, ChartRatingChars);
    c.Source = ReadWholeField(in, ChartSourceChars);
    in.Skip(1); // reserved
    c.HouseSystem = in.Byte();
    c.Zodiac = in.Byte();
    c.UserSVP = in.Single();
    c.Coordinates = in.Byte();
    c.CommentLink = in.Int32();
    // The base details start at byte 162 of the 292; a wrong width anywhere above would shift them
    // and everything after.
    ReadChartDetails(in, c.BaseDetails);
    in.Skip(2); // reserved
    c.TypeVariant = in.Byte();
    c.TypeParam1 = in.Byte();
    c.TypeParam2 = in.Byte();
    c.OptionBits = in.Byte();
    c.TypeParam3 = in.Byte();
    c.TypeValue = in.Double();
}

void WriteChartRecordBytes(RecordWriter& out, const ChartRecord& c)
{
    out.Byte(c.ChartClass);
    out.Byte(c.ChartType);
    WriteChartDetails(out, c.Details);
    out.Byte(c.EventType);
    out.FixedText(c.Rating, ChartRatingChars);
    out.FixedText(c.Source, ChartSourceChars);
    // Fills the byte that the reader skips; without it each later field would sit one byte early.
    out.Byte(0);
    out.Byte(c.HouseSystem);
    out.Byte(c.Zodiac);
    out.Single(c.UserSVP);
    out.Byte(c.Coordinates);
    out.Int32(c.CommentLink);
    WriteChartDetails(out, c.BaseDetails);
    out.Int16(0);
    out.Byte(c.TypeVariant);
    out.Byte(c.TypeParam1);
    out.Byte(c.TypeParam2);
    out.Byte(c.OptionBits);
    out.Byte(c.TypeParam3);
    out.Double(c.TypeValue);
}

std::string ReadVariableText(RecordReader& in)
{
    std::int32_t length = in.Int32();
    if (length <= 0)
        return {};
    // The sign test has to come first: cast to size_t, a length of -1 would become a huge number
    // and throw instead of meaning no text.
    if (static_cast<size_t>(length) > in.Remaining())
        throw ShortRecordError("text length " + std::to_string(length) + " beyond the end");
    return Cp1252ToUtf8(in.RawBytes(static_cast<size_t>(length)));
}

void WriteVariableText(RecordWriter& out, std::string_view utf8)
{
    std::string bytes = Utf8ToCp1252(utf8);
    // The length is taken after the conversion, because "é" is two bytes in UTF-8 but one on file.
    out.Int32(static_cast<std::int32_t>(bytes.size()));
    out.RawBytes(bytes);
}

void ReadEventRecord(RecordReader& in, EventRecord& event)
{
    ReadChartDetails(in, event.Details);
    event.Text = ReadVariableText(in);
}

void WriteEventRecord(RecordWriter& out, const EventRecord& event)
{
    WriteChartDetails(out, event.Details);
    WriteVariableText(out, event.Text);
}

void ReadEventList(RecordReader& in, EventList& events)
{
    // Cleared before the count is read, so a count of 0 leaves no events from an earlier use.
    events.Events.clear();
    std::int32_t count = in.Int32();
    if (count <= 0)
        return;
    // Dividing avoids a product that could overflow. With 1000 bytes left, 1000 / 119 gives 8, so
    // a count of 9 throws. Long texts can still run out later, in ReadEventRecord.
    if (static_cast<size_t>(count) > in.Remaining() / MinEventRecordBytes)
        throw ShortRecordError("event count " + std::to_string(count) + " beyond the end");
    events.Events.resize(static_cast<size_t>(count));
    for (EventRecord& event : events.Events)
        ReadEventRecord(in, event);
}

void WriteEventList(RecordWriter& out, const EventList& events)
{
    out.Int32(events.Count());
    for (const EventRecord& event : events.Events)
        WriteEventRecord(out, event);
}

} // namespace zn
