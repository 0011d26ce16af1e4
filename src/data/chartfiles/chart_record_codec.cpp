// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_record_codec.h"

#include <cmath>

#include "core/records/chart_codes.h"
#include "core/values/zodiac_text.h"
#include "platform/codepage.h"

namespace zn {

// Moves chart data between the two older record layouts and ChartRecord. Reading takes two steps:
// a Read function unpacks the fields into a legacy struct, then the matching Convert function
// computes signed decimal coordinates and resets what the old layout lacks. Saving runs the other
// way, for the 110-byte layout alone: ConvertChartRecordToV34 builds the struct and
// WriteLegacyChartRecord1 packs it. The order of calls in the readers and the writer is the byte
// layout itself, so moving one shifts the fields after it.
void ReadLegacyChartRecord0(RecordReader& in, LegacyChartRecord0& r)
{
    r.Name = ReadWholeField(in, 30);
    r.ChartClass = in.Int16();
    r.ChartType = in.Int16();
    r.Place = ReadWholeField(in, ChartPlaceChars);
    r.Country = ReadWholeField(in, ChartCountryChars);
    r.ZoneHours = in.Single();
    r.ZoneAbbreviation = ReadWholeField(in, ZoneAbbreviationChars);
    r.Day = in.Int16();
    r.Month = in.Int16();
    r.Year = in.Int16();
    r.Hour = in.Int16();
    r.Minute = in.Int16();
    r.Second = in.Int16();
    r.LongitudeDegrees = in.Int16();
    r.LongitudeMinutes = in.Int16();
    r.EastFlag = in.Int16();
    r.LatitudeDegrees = in.Int16();
    r.LatitudeMinutes = in.Int16();
    r.NorthFlag = in.Int16();
    r.HouseSystem = in.Int16();
    r.Zodiac = in.Int16();
    r.Unused = in.Int16();
    r.SecondsFlag = in.Int16();
}

// The field widths add up to the 110 bytes of LegacyChartRecord1Bytes; a changed width or type
// here must be matched in WriteLegacyChartRecord1.
void ReadLegacyChartRecord1(RecordReader& in, LegacyChartRecord1& r)
{
    r.ChartClass = in.Byte();
    r.ChartType = in.Byte();
    r.OptionBits = in.Byte();
    r.TypeParam1 = in.Byte();
    r.TypeParam3 = in.Byte();
    r.Name = ReadWholeField(in, 30);
    r.Place = ReadWholeField(in, ChartPlaceChars);
    r.Country = ReadWholeField(in, ChartCountryChars);
    r.ZoneHours = in.Single();
    r.ZoneAbbreviation = ReadWholeField(in, ZoneAbbreviationChars);
    r.Day = in.Byte();
    r.Month = in.Byte();
    r.Year = in.Int16();
    r.Hour = in.Byte();
    r.Minute = in.Byte();
    r.Second = in.Byte();
    r.LongitudeSign = in.Byte();
    r.LongitudeDegrees = in.Byte();
    r.LongitudeMinutes = in.Byte();
    r.LongitudeSeconds = in.Byte();
    r.LatitudeSign = in.Byte();
    r.LatitudeDegrees = in.Byte();
    r.LatitudeMinutes = in.Byte();
    r.LatitudeSeconds = in.Byte();
    r.HouseSystem = in.Byte();
    r.Zodiac = in.Byte();
    r.UserSVP = in.Single();
    r.Coordinates = in.Byte();
    r.CommentLink = in.Int32();
}

// Mirrors ReadLegacyChartRecord1 call for call. FixedText gets the same widths the reader uses, so
// the numbers behind each text stay at their offsets.
void WriteLegacyChartRecord1(RecordWriter& out, const LegacyChartRecord1& r)
{
    out.Byte(r.ChartClass);
    out.Byte(r.ChartType);
    out.Byte(r.OptionBits);
    out.Byte(r.TypeParam1);
    out.Byte(r.TypeParam3);
    out.FixedText(r.Name, 30);
    out.FixedText(r.Place, ChartPlaceChars);
    out.FixedText(r.Country, ChartCountryChars);
    out.Single(r.ZoneHours);
    out.FixedText(r.ZoneAbbreviation, ZoneAbbreviationChars);
    out.Byte(r.Day);
    out.Byte(r.Month);
    out.Int16(r.Year);
    out.Byte(r.Hour);
    out.Byte(r.Minute);
    out.Byte(r.Second);
    out.Byte(r.LongitudeSign);
    out.Byte(r.LongitudeDegrees);
    out.Byte(r.LongitudeMinutes);
    out.Byte(r.LongitudeSeconds);
    out.Byte(r.LatitudeSign);
    out.Byte(r.LatitudeDegrees);
    out.Byte(r.LatitudeMinutes);
    out.Byte(r.LatitudeSeconds);
    out.Byte(r.HouseSystem);
    out.Byte(r.Zodiac);
    out.Single(r.UserSVP);
    out.Byte(r.Coordinates);
    out.Int32(r.CommentLink);
}

namespace {

// Fields the older records do not carry, as a read of them leaves them.
void ClearFieldsOlderRecordsLack(ChartRecord& c)
{
    // The chart passed in may still hold an earlier chart; without these resets its rating, source
    // or second name would show up under the new one.
    c.Details.CalendarStyle = 0;
    c.EventType = EventTypeUnspecified;
    c.Rating = std::string(ChartRatingChars, ' ');
    c.Source = std::string(ChartSourceChars, ' ');
    // Blanks are trimmed before a name is used, so SecondChartName finds no second name here.
    c.BaseDetails.Name = std::string(ChartNameChars, ' ');
    c.TypeVariant = c.TypeParam1 = c.TypeParam2 = c.OptionBits = c.TypeParam3 = 0;
    c.TypeValue = 0;
}

// A 30-character name in the 50-character field, padded with blanks.
std::string WidenName(const std::string& name30)
{
    std::string name = name30;
    // Counted in characters, not bytes, so an accented letter takes one place. A 30-character name
    // gets 20 blanks.
    size_t chars = Cp1252Length(name);
    // The test also keeps the unsigned subtraction from wrapping when the name is already longer
    // than the field.
    if (chars < ChartNameChars)
        name.append(ChartNameChars - chars, ' ');
    return name;
}

} // namespace

void ConvertLegacyChartRecord0(const LegacyChartRecord0& r, ChartRecord& c, float userSVP)
{
    // Keeps the low byte of the Int16: 258 becomes 2. Whether the code is a known one is left to
    // ClampChartClassAndType.
    c.ChartClass = static_cast<std::uint8_t>(r.ChartClass & 0xFF);
    c.ChartType = static_cast<std::uint8_t>(r.ChartType & 0xFF);
    c.Details.Name = WidenName(r.Name);
    c.Details.Place = r.Place;
    c.Details.Country = r.Country;
    double longitude, latitude;
    // With degrees 12 and a minute field of 3045 the parts are 30 minutes and 45 seconds, giving
    // 12 + (30 + 0.75) / 60 = 12.5125.
    if (r.SecondsFlag > 0) {
        // Minutes and seconds packed as minutes * 100 + seconds.
        const int longitudeMinutes = r.LongitudeMinutes / 100;
        const int latitudeMinutes = r.LatitudeMinutes / 100;
        longitude =
            r.LongitudeDegrees + (longitudeMinutes + (r.LongitudeMinutes % 100) / 60.0) / 60.0;
        latitude = r.LatitudeDegrees + (latitudeMinutes + (r.LatitudeMinutes % 100) / 60.0) / 60.0;
        c.Coordinates = static_cast<std::uint8_t>(r.SecondsFlag);
    } else {
        // Here the minute field is plain minutes: 12 and 30 give 12.5.
        longitude = r.LongitudeDegrees + r.LongitudeMinutes / 60.0;
        latitude = r.LatitudeDegrees + r.LatitudeMinutes / 60.0;
        c.Coordinates = 1;
    }
    // West and north are positive in the chart. The two flags are tested differently: a nonzero
    // EastFlag means east, while only -1 in NorthFlag means north, so 0 in both gives west and
    // south.
    if (r.EastFlag != 0)
        longitude = -longitude;
    if (r.NorthFlag != -1)
        latitude = -latitude;
    // The sums are done in double and narrowed once, at the end.
    c.Details.Longitude = static_cast<float>(longitude);
    c.Details.Latitude = static_cast<float>(latitude);
    c.Details.DateTime.year = r.Year;
    c.Details.DateTime.month = static_cast<std::uint8_t>(r.Month);
    c.Details.DateTime.day = static_cast<std::uint8_t>(r.Day);
    c.Details.DateTime.hour = static_cast<std::uint8_t>(r.Hour);
    c.Details.DateTime.minute = static_cast<std::uint8_t>(r.Minute);
    c.Details.DateTime.second = static_cast<std::uint8_t>(r.Second);
    c.Details.Zone.hours = r.ZoneHours;
    c.Details.Zone.abbreviation = r.ZoneAbbreviation;
    ClearFieldsOlderRecordsLack(c);
    c.HouseSystem = static_cast<std::uint8_t>(r.HouseSystem);
    c.Zodiac = static_cast<std::uint8_t>(r.Zodiac);
    c.UserSVP = userSVP;
    // Such records have no comment; 0 makes ReadChartRecord return an empty one.
    c.CommentLink = 0;
}

void ConvertLegacyChartRecord1(const LegacyChartRecord1& r, ChartRecord& c)
{
    c.ChartClass = r.ChartClass;
    c.ChartType = r.ChartType;
    c.Details.Name = WidenName(r.Name);
    c.Details.Place = r.Place;
    c.Details.Country = r.Country;
    // 51 degrees, 30 minutes, 36 seconds give 51 + (30 + 0.6) / 60 = 51.51. The parts are
    // unsigned, so the sign byte is applied to the finished sum; that way 0 degrees 30 minutes
    // south still comes out as -0.5.
    double latitude = r.LatitudeDegrees + (r.LatitudeMinutes + r.LatitudeSeconds / 60.0) / 60.0;
    if (r.LatitudeSign == 0)
        latitude = -latitude;
    double longitude = r.LongitudeDegrees + (r.LongitudeMinutes + r.LongitudeSeconds / 60.0) / 60.0;
    if (r.LongitudeSign == 0)
        longitude = -longitude;
    c.Details.Latitude = static_cast<float>(latitude);
    c.Details.Longitude = static_cast<float>(longitude);
    c.Details.DateTime.year = r.Year;
    c.Details.DateTime.month = r.Month;
    c.Details.DateTime.day = r.Day;
    c.Details.DateTime.hour = r.Hour;
    c.Details.DateTime.minute = r.Minute;
    c.Details.DateTime.second = r.Second;
    c.Details.Zone.hours = r.ZoneHours;
    c.Details.Zone.abbreviation = r.ZoneAbbreviation;
    // Also zeroes OptionBits, TypeParam1 and TypeParam3, although this record has bytes for them.
    ClearFieldsOlderRecordsLack(c);
    c.HouseSystem = r.HouseSystem;
    c.Zodiac = r.Zodiac;
    c.UserSVP = r.UserSVP;
    c.Coordinates = r.Coordinates;
    c.CommentLink = r.CommentLink;
}

namespace {

void SplitCoordinate(double value, std::uint8_t& sign, std::uint8_t& degrees, std::uint8_t& minutes,
                     std::uint8_t& seconds)
{
    int d, m, s;
    // The float in the chart can lie just under a whole second. Adding 0.00001 degrees, or 0.036
    // of a second, lifts it over; between 128 and 256 degrees the rounding error of a float is at
    // most about 0.0000076.
    DecimalToDMS(std::fabs(value) + 0.00001, d, m, s);
    // Taken from the original value because the split works on its magnitude. Zero counts as
    // positive, and 0 marks the negative side, as ConvertLegacyChartRecord1 expects.
    sign = value >= 0 ? 1 : 0;
    degrees = static_cast<std::uint8_t>(d);
    minutes = static_cast<std::uint8_t>(m);
    seconds = static_cast<std::uint8_t>(s);
}

} // namespace

// The layout has no place for the second name and its details, rating, source, event type,
// calendar style, TypeVariant, TypeParam2 or TypeValue, so these are lost in a save to it.
LegacyChartRecord1 ConvertChartRecordToV34(const ChartRecord& c)
{
    LegacyChartRecord1 r;
    r.ChartClass = c.ChartClass;
    r.ChartType = c.ChartType;
    r.OptionBits = c.OptionBits;
    r.TypeParam1 = c.TypeParam1;
    r.TypeParam3 = c.TypeParam3;
    r.Name = c.Details.Name; // the writer keeps the first 30 characters
    r.Place = c.Details.Place;
    r.Country = c.Details.Country;
    r.ZoneHours = c.Details.Zone.hours;
    r.ZoneAbbreviation = c.Details.Zone.abbreviation;
    r.Day = c.Details.DateTime.day;
    r.Month = c.Details.DateTime.month;
    r.Year = c.Details.DateTime.year;
    r.Hour = c.Details.DateTime.hour;
    r.Minute = c.Details.DateTime.minute;
    r.Second = c.Details.DateTime.second;
    SplitCoordinate(c.Details.Longitude, r.LongitudeSign, r.LongitudeDegrees, r.LongitudeMinutes,
                    r.LongitudeSeconds);
    SplitCoordinate(c.Details.Latitude, r.LatitudeSign, r.LatitudeDegrees, r.LatitudeMinutes,
                    r.LatitudeSeconds);
    r.HouseSystem = c.HouseSystem;
    r.Zodiac = c.Zodiac;
    r.UserSVP = c.UserSVP;
    r.Coordinates = c.Coordinates;
    r.CommentLink = c.CommentLink;
    return r;
}

// Class and type are tested separately, so a bad type does not cost the chart a valid class.
void ClampChartClassAndType(ChartRecord& c)
{
    if (!IsChartClassInRange(c.ChartClass))
        c.ChartClass = ChartClassNatal;
    if (!IsChartTypeInRange(c.ChartType))
        c.ChartType = ChartTypeChart;
}

std::string ChartFileVersionName(int kind)
{
    switch (kind) {
    case 0:
        return "ZNv1/2";
    case 1:
        return "ZNv3/4";
    case 2:
        return "ZNv5";
    case 3:
        return "ZNv6/7";
    case -1:
        return "Ostrel";
    default:
        return "Unknown";
    }
}

} // namespace zn
