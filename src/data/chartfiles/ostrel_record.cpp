// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/ostrel_record.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "core/records/chart_codes.h"
#include "core/records/chart_ranges.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Points of the record's position table, by program point number.
constexpr std::array<int, 16> PointTable = {3,  1,  5,  6,  7,  8,  9,  10,
                                            11, 12, 20, 22, 23, 24, 25, 26};

double Sign(double x)
{
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Floored modulo: the result has the sign of the divisor.
double FloorMod(double x, double m)
{
    // For instance, FloorMod(-5, 24) is 19, where std::fmod would give -5.
    return x - m * std::floor(x / m);
}

// Whole numbers for the record's fields: a value the field cannot hold (NaN,
// infinite, beyond the int range) becomes 0 rather than overflow the cast.
std::int32_t ToInt32(double whole)
{
    return std::isfinite(whole) && std::fabs(whole) < 2147483647.0
               ? static_cast<std::int32_t>(whole)
               : 0;
}

std::int32_t RoundToInt(double x)
{
    // In the default rounding mode ties go to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
    return ToInt32(std::nearbyint(x));
}

std::int32_t TruncToInt(double x)
{
    return ToInt32(std::trunc(x));
}

std::int16_t ArcMinutes(double degrees)
{
    // Cuts toward zero: -12.51 degrees is -750.6 minutes and gives -750. Callers that want the
    // nearest minute pass the value through OstrelNormalise first. A full circle is 21600 minutes,
    // well within 16 bits.
    return static_cast<std::int16_t>(TruncToInt(degrees * 60));
}

void SplitToRecord(double value, std::uint8_t& sign, std::uint8_t& d, std::uint8_t& m,
                   std::uint8_t& s)
{
    // The parts are taken from the magnitude and the sign is kept apart, so -0.5 degree keeps its
    // sign although its degrees are 0. Zero counts as positive.
    int dd, mm, ss;
    DecimalToDMS(std::fabs(value), dd, mm, ss);
    sign = value >= 0 ? 1 : 0;
    d = static_cast<std::uint8_t>(dd);
    m = static_cast<std::uint8_t>(mm);
    s = static_cast<std::uint8_t>(ss);
}

// Dates the records keep in the Julian calendar: 14 October 1582 to the end
// of 1599.
bool IsOstrelJulianDate(int year, int month, int day)
{
    return year >= 1582 && year <= 1599 && (month * 100 + day > 1013 || year > 1582);
}

// The date bytes of a chart's day (the Julian day at 0h of its date), so that
// the day reads back as itself: in the Julian calendar up to the end of 1599
// (readers take 14 October 1582 on as Julian, and earlier dates are Julian
// anyway), in the Gregorian calendar from 1600 on.
void RecordDate(double dayJd, int& day, int& month, int& year)
{
    // The first call asks for the Julian date of any day from the Gregorian start on, and the
    // second replaces it if that date falls in 1600 or later. Gregorian 5 January 1600 is Julian
    // 26 December 1599 and stays so; Gregorian 11 January 1600 is Julian 1 January 1600 and is
    // written as 11 January.
    float d = 0;
    DateOfJulianDay(dayJd, d, month, year, dayJd >= GregorianStartDay - 0.5);
    if (year >= 1600)
        DateOfJulianDay(dayJd, d, month, year);
    day = static_cast<int>(d);
}

} // namespace

std::int32_t OstrelSigned24(std::string_view b)
{
    // High byte first, with the top bit as a sign and not two's complement: 80 00 05 is -5. The
    // step through unsigned char keeps bytes above 7F from turning negative where char is signed.
    auto u = [&](size_t i) { return static_cast<std::int32_t>(static_cast<unsigned char>(b[i])); };
    std::int32_t magnitude = ((u(0) & 0x7F) << 16) | (u(1) << 8) | u(2);
    return (u(0) & 0x80) ? -magnitude : magnitude;
}

std::int32_t OstrelUnsigned24(std::string_view b)
{
    // Longitudes need all 24 bits: 360 degrees at 36000 to the degree is 12960000, beyond the
    // 8388607 that OstrelSigned24 can return.
    auto u = [&](size_t i) { return static_cast<std::int32_t>(static_cast<unsigned char>(b[i])); };
    return (u(0) << 16) | (u(1) << 8) | u(2);
}

// A zone of -5.5 hours arrives as -55000, whose magnitude is D6D8 in hex, and is written as 80 D6
// D8; OstrelSigned24 reads -55000 back. Higher bits of a larger value are dropped.
std::string OstrelPack24(std::int32_t value)
{
    // A value of 0 or more is written as its 24 bits, so east longitudes up to
    // 360 degrees (read back unsigned) keep their top bit; a negative value is
    // its magnitude with the sign bit set.
    std::uint32_t bits = value >= 0 ? static_cast<std::uint32_t>(value) & 0xFFFFFF
                                    : (static_cast<std::uint32_t>(-value) & 0x7FFFFF) | 0x800000;
    std::string out(3, '\0');
    out[0] = static_cast<char>((bits >> 16) & 0xFF);
    out[1] = static_cast<char>((bits >> 8) & 0xFF);
    out[2] = static_cast<char>(bits & 0xFF);
    return out;
}

float OstrelNormalise(float x)
{
    // Half a minute is added away from zero so that the cut in ArcMinutes rounds to the nearest
    // minute: 10.995 degrees becomes 660 minutes instead of 659. It is added before the modulo, so
    // 359.995 wraps to 0 and never yields 21600.
    constexpr double HalfMinute = 0.00833333333;
    if (x >= 0)
        return static_cast<float>(std::fmod(x + HalfMinute, 360.0));
    return static_cast<float>(-std::fmod(-x + HalfMinute, 360.0));
}

double OstrelSVP(double t)
{
    // t is in Julian centuries from 1900. Both angles are worked out in arc seconds and divided by
    // 3600 to get degrees; d needs no reduction because it only goes into a sine.
    double node = FloorMod((933060 - 6962911 * t + 7.5 * t * t) / 3600, 360);
    double d = (259205536 * t + 2013816) / 3600;
    // The two sine terms are in arc seconds, hence their own division by 3600. At t = 0 they come
    // to about -17.35 seconds, giving about 336.6512 degrees.
    return 336.656064 - 1.39611 * t - 0.000308736 * t * t +
           (17.23 * std::sin(node * std::numbers::pi / 180) +
            1.27 * std::sin(d * std::numbers::pi / 180)) /
               3600;
}

int OstrelHouseCode(int houseSystem)
{
    // Entry 0 only fills the place, as house systems start at 1. Some systems share a code, so a
    // round trip can change them: 6 and 27 both become 7, which reads back as 6, and 9 and 30 both
    // become 13, which reads back as 9.
    static constexpr std::array<int, 12> Low = {0, 4, 1, 5, 8, 2, 7, 3, 6, 13, 12, 10};
    if (houseSystem >= 1 && houseSystem <= 11)
        return Low[static_cast<size_t>(houseSystem)];
    if (houseSystem >= 12 && houseSystem <= 24)
        return houseSystem + 2;
    switch (houseSystem) {
    case 25:
        return 28;
    case 26:
        return 11;
    case 27:
        return 7;
    case 28:
        return 9;
    case 29:
        return 27;
    case 30:
        return 13;
    default:
        return 0; // outside 1..30: the caller never asks
    }
}

int HouseSystemOfOstrelCode(int code)
{
    // Two characters per code, a value of 0 meaning 9.
    static const std::string Table =
        " 9 2 5 7 1 3 8 6 4 0 01011 91213141516171819202122 024 925 0 0 0 0 0 0 0 0 0";
    // Both characters of the entry must lie inside the table; any code beyond it gets 9, like an
    // entry of 0.
    if (code < 0 || static_cast<size_t>(code) * 2 + 2 > Table.size())
        return 9;
    // Code 14 takes the characters at 28 and 29, "12", matching the 12 + 2 of OstrelHouseCode.
    // std::stoi skips the leading blank of one-digit entries.
    int value = std::stoi(Table.substr(static_cast<size_t>(code) * 2, 2));
    return value == 0 ? 9 : value;
}

void ReadOstrelRecord(std::string_view record, LegacyChartRecord1& out)
{
    // Clearing first means a field the record does not supply keeps its default. The record must
    // hold at least 121 bytes, since the house code at 120 is indexed directly.
    out = LegacyChartRecord1{};
    RecordReader in(record);
    out.ChartClass = in.Byte();
    out.ChartType = ChartTypeChart;
    in.Seek(2);
    out.Name = Cp1252ToUtf8(in.RawBytes(24));
    in.Seek(65);
    out.Place = Cp1252ToUtf8(in.RawBytes(20));
    // The record has one text for place and country together, so all that is read goes into Place
    // and the country stays blank.
    out.Country = std::string(ChartCountryChars, ' ');
    in.Seek(42);
    out.ZoneAbbreviation = Cp1252ToUtf8(in.RawBytes(4));
    // Stored in ten-thousandths of an hour: 55000 is 5.5 hours.
    out.ZoneHours = static_cast<float>(OstrelSigned24(record.substr(39, 3)) / 10000.0);

    in.Seek(26);
    int month = in.Byte();
    int day = in.Byte();
    int year = in.Int16();
    if (IsOstrelJulianDate(year, month, day)) {
        // A Julian-calendar date: the same day in the Gregorian calendar. The
        // Julian reckoning is asked for outright, so 14 October 1582 (which
        // would count as Julian anyway) is not turned into a Gregorian date.
        bool invert = IsGregorianDate(year, month, day);
        double jd = JulianDayWithStyle(static_cast<float>(day), month, year, invert);
        float gregorianDay;
        DateOfJulianDay(jd, gregorianDay, month, year);
        day = static_cast<int>(gregorianDay);
    }
    out.Day = static_cast<std::uint8_t>(day);
    out.Month = static_cast<std::uint8_t>(month);
    out.Year = static_cast<std::int16_t>(year);

    // The hour is on a 12-hour clock with its half day at bytes 48 and 49: 12 AM becomes 0, 12 PM
    // stays 12 and 3 PM becomes 15. The writer stores midnight as 0 AM, which passes through
    // unchanged.
    int hour = static_cast<unsigned char>(record[30]);
    const std::string half = UpperCaseAscii(record.substr(48, 2));
    if (half == "AM" && hour == 12)
        hour = 0;
    else if (half == "PM" && hour != 12)
        hour += 12;
    out.Hour = static_cast<std::uint8_t>(hour);
    out.Minute = static_cast<unsigned char>(record[31]);
    out.Second = static_cast<unsigned char>(record[32]);

    // Stored eastward from 0 to 360 degrees, then folded to -180..180: 350 becomes -10.
    double x = OstrelUnsigned24(record.substr(56, 3)) / 36000.0;
    if (x > 180)
        x -= 360;
    // The nudge of 0.0001 degree, 0.36 arc second, goes away from zero and lifts a value just
    // short of a whole second over it. Sign gives 0 for 0, so an exact zero is left alone.
    x += 0.0001 * Sign(x);
    // Negated because the chart record counts west as positive: 350 degrees east ends as sign 1
    // and 10 degrees.
    SplitToRecord(-x, out.LongitudeSign, out.LongitudeDegrees, out.LongitudeMinutes,
                  out.LongitudeSeconds);
    double y = OstrelSigned24(record.substr(59, 3)) / 36000.0;
    y += 0.0001 * Sign(y);
    SplitToRecord(y, out.LatitudeSign, out.LatitudeDegrees, out.LatitudeMinutes,
                  out.LatitudeSeconds);

    out.HouseSystem =
        static_cast<std::uint8_t>(HouseSystemOfOstrelCode(static_cast<unsigned char>(record[120])));
    // Zodiac and coordinates are set to fixed values here, not read from the record.
    out.Zodiac = 1;
    out.Coordinates = 1;
    out.CommentLink = 0;
    out.UserSVP = 0;
}

namespace {

void WritePositions(RecordWriter& out, const CalcChartImage& geo, const CalcChartImage& helio)
{
    // Point numbers start at 1, the arrays at 0.
    auto at = [](const auto& array, int point) { return array[static_cast<size_t>(point - 1)]; };
    // A point's values are spread over several tables, hence a seek before each one. The tables
    // must not overlap: 16 longitudes of 3 bytes fill 166 to 213, latitudes follow at 214, speeds
    // at 232, right ascensions at 256 and declinations at 288.
    for (size_t i = 0; i < PointTable.size(); ++i) {
        double lon = at(geo.Longitude, PointTable[i]);
        std::int16_t minutes = ArcMinutes(lon);
        out.Seek(166 + 3 * i);
        out.Int16(minutes);
        // Seconds are what the cut to whole minutes left over: 123.4567 degrees is 7407.402
        // minutes, stored as 7407 and 24.
        out.Byte(static_cast<std::uint8_t>(TruncToInt((lon * 60 - minutes) * 60)));
        out.Seek(256 + 2 * i);
        out.Int16(
            ArcMinutes(OstrelNormalise(static_cast<float>(at(geo.RightAscension, PointTable[i])))));
        out.Seek(288 + 2 * i);
        out.Int16(ArcMinutes(at(geo.Declination, PointTable[i])));
        if (i < 11) {
            std::int32_t speed = TruncToInt(at(geo.LongitudeSpeed, PointTable[i]) * 3600);
            // This point's speed can pass the 16-bit limit of 32767. A speed of 13.2 degrees is
            // 47520 seconds, and taking off 65536 gives -18016, which has the same 16 bits.
            if (PointTable[i] == 1)
                speed -= 65536;
            out.Seek(232 + 2 * i);
            out.Int16(static_cast<std::int16_t>(speed));
        }
    }
    // Latitudes have a shorter list of their own: nine of the table's points, without point 3.
    const std::array<int, 9> latitudePoints = {1, 5, 6, 7, 8, 9, 10, 11, 12};
    for (size_t j = 0; j < latitudePoints.size(); ++j) {
        out.Seek(214 + 2 * j);
        out.Int16(ArcMinutes(at(geo.Latitude, latitudePoints[j])));
    }
    for (size_t c = 0; c < 6; ++c) {
        out.Seek(320 + 2 * c);
        out.Int16(ArcMinutes(OstrelNormalise(static_cast<float>(geo.Cusps[c]))));
    }
    // The second calculation supplies points 5 to 12 only, in three tables of 16 bytes each from
    // 332 to 379.
    for (int k = 0; k < 8; ++k) {
        int point = 5 + k;
        out.Seek(332 + 2 * static_cast<size_t>(k));
        out.Int16(ArcMinutes(OstrelNormalise(static_cast<float>(at(helio.Longitude, point)))));
        out.Seek(348 + 2 * static_cast<size_t>(k));
        out.Int16(ArcMinutes(OstrelNormalise(static_cast<float>(at(helio.Latitude, point)))));
        out.Seek(364 + 2 * static_cast<size_t>(k));
        out.Int16(static_cast<std::int16_t>(TruncToInt(at(helio.LongitudeSpeed, point) * 3600)));
    }
    out.Seek(380);
    out.Int32(0);
}

} // namespace

bool WriteOstrelRecord(const ChartRecord& chart, OstrelCalculation* calculation,
                       std::string& record)
{
    // Any failure returns before record is assigned, so the caller's string is left as it was.
    if (!calculation || !ChartRecordInRange(chart))
        return false;
    const LegacyChartRecord1 r = ConvertChartRecordToV34(chart);
    // The buffer starts as zeros, so bytes that no field covers stay 0.
    RecordWriter out(std::string(OstrelRecordBytes, '\0'));
    out.Seek(0);
    out.Byte(1);
    out.Byte(0);
    out.RawBytes(Utf8ToCp1252(r.Name).substr(0, 24).append(24, ' ').substr(0, 24));

    // The chart's day in its own calendar style (the 110-byte form has none).
    const std::uint8_t style = chart.Details.CalendarStyle;
    const bool gregorian = IsGregorianDate(r.Year, r.Month, r.Day);
    // The inversion is asked for only when the chart's own style disagrees with the automatic
    // choice. A date in style 2 that IsGregorianDate calls Gregorian is inverted; style 0 never
    // is.
    const bool invert = (style == 1 && !gregorian) || (style == 2 && gregorian);
    const double dayJd = JulianDayWithStyle(static_cast<float>(r.Day), r.Month, r.Year, invert);
    // The zone is added, so it is positive west of Greenwich. 20:30 in zone 5 gives 25.5 hours,
    // and the division by 24 below carries that into the next day.
    double universalHours = r.Hour + r.ZoneHours + r.Minute / 60.0 + r.Second / 3600.0;
    double deltaTHours = calculation->DeltaT(dayJd) * 24;
    double ephemerisDay = dayJd + (universalHours + deltaTHours) / 24;
    double t = JulianCenturies1900(ephemerisDay);

    int day, month, year;
    RecordDate(dayJd, day, month, year);
    // From here to the end of the place text fields follow one another without a seek, so their
    // order and lengths fix the offsets ReadOstrelRecord relies on: hour at 30, zone at 39, AM or
    // PM at 48, longitude at 56, place at 65.
    out.Seek(26);
    out.Byte(static_cast<std::uint8_t>(month));
    out.Byte(static_cast<std::uint8_t>(day));
    out.Int16(static_cast<std::int16_t>(year));
    out.Byte(static_cast<std::uint8_t>(r.Hour > 12 ? r.Hour - 12 : r.Hour));
    out.Byte(r.Minute);
    out.Byte(r.Second);
    // Day and fraction are packed apart because 24 bits cannot hold both: 2451545.25 becomes
    // 2451545 and 250000 millionths.
    double whole = std::trunc(ephemerisDay);
    out.RawBytes(OstrelPack24(ToInt32(whole)));
    out.RawBytes(OstrelPack24(RoundToInt((ephemerisDay - whole) * 1000000)));
    out.RawBytes(OstrelPack24(RoundToInt(r.ZoneHours * 10000.0)));
    out.RawBytes((Utf8ToCp1252(r.ZoneAbbreviation) + "    ").substr(0, 4));
    out.Int16(static_cast<std::int16_t>(TruncToInt(deltaTHours * 3600)));
    out.RawBytes(r.Hour <= 11 ? "AM" : "PM");

    double lon = r.LongitudeDegrees + r.LongitudeMinutes / 60.0 + r.LongitudeSeconds / 3600.0;
    // West longitudes are turned into eastward ones up to 360: 10 west is written as 350. A zero
    // with sign 1 becomes 360, which the reader folds back to 0.
    if (r.LongitudeSign == 1)
        lon = 360 - lon;
    double lat = r.LatitudeDegrees + r.LatitudeMinutes / 60.0 + r.LatitudeSeconds / 3600.0;
    if (r.LatitudeSign == 0)
        lat = -lat;
    int hh, mm, ss;
    // Longitude as time at 15 degrees to the hour, kept within 0 to 24: 75 east gives -5, stored
    // as 19 hours.
    DecimalToDMS(FloorMod(-lon / 15, 24), hh, mm, ss);
    out.Byte(static_cast<std::uint8_t>(hh));
    out.Byte(static_cast<std::uint8_t>(mm));
    out.Byte(static_cast<std::uint8_t>(ss));
    // The angle is reduced to one turn before scaling, so it stays below or at 864000 and fits
    // three bytes.
    out.RawBytes(OstrelPack24(
        RoundToInt(FloorMod(279.6966778 + 36000.76982 * t + 0.0003025 * t * t, 360) * 2400)));
    out.RawBytes(OstrelPack24(RoundToInt(lon * 36000)));
    out.RawBytes(OstrelPack24(RoundToInt(lat * 36000)));
    out.RawBytes(OstrelPack24(RoundToInt(OstrelSVP(t) * 36000)));
    std::string country = Utf8ToCp1252(r.Country);
    country.resize(ChartCountryChars, ' ');
    // The country is put after the place and the whole is cut to 24 bytes, so a long place name
    // pushes the country out.
    out.RawBytes((Utf8ToCp1252(StripAtNull(r.Place)) + " " + country + "    ").substr(0, 24));
    out.Seek(120);
    out.Byte(static_cast<std::uint8_t>(OstrelHouseCode(r.HouseSystem)));
    out.Seek(127);
    out.Byte(1);

    // The positions are calculated for the moment the date bytes describe: the
    // calculation reads dates in the automatic calendar, so a date in the other
    // style is handed over as the same day in the automatic calendar.
    ChartRecord copy = chart;
    float automaticDay = 0;
    int automaticMonth = 0, automaticYear = 0;
    DateOfJulianDay(dayJd, automaticDay, automaticMonth, automaticYear);
    // The calendar style is reset to 0 along with the date; leaving it set would have the
    // converted date read in the old style again.
    copy.Details.DateTime.day = static_cast<std::uint8_t>(automaticDay);
    copy.Details.DateTime.month = static_cast<std::uint8_t>(automaticMonth);
    copy.Details.DateTime.year = static_cast<std::int16_t>(automaticYear);
    copy.Details.CalendarStyle = 0;
    // System 27 is calculated as 6. OstrelHouseCode gives both the code 7, so the cusps agree with
    // the house byte already written.
    if (copy.HouseSystem == 27)
        copy.HouseSystem = 6;
    CalcChartImage geo, helio;
    if (!calculation->CalcChart(copy, geo))
        return false;
    // The same moment is calculated again with only the coordinates changed, for the heliocentric
    // tables; geo is already filled and not affected.
    copy.Coordinates = 2;
    if (!calculation->CalcChart(copy, helio))
        return false;
    WritePositions(out, geo, helio);
    record = out.Take();
    record.resize(OstrelRecordBytes, '\0');
    return true;
}

} // namespace zn
