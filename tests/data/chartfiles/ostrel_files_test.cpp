// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "core/text/text_cleaning.h"
#include "core/time/julian_day.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_record_codec.h"
#include "data/chartfiles/ostrel_record.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::Bytes;

// Checks how 384-byte Ostrel chart records are read and written, from 24-bit numbers and house
// codes up to whole files. The reading tests build a record with OstrelRecord, pass it to
// ReadOstrelRecord and, where the program's own chart matters, on to ConvertLegacyChartRecord1.
// The writing tests hand WriteOstrelRecord a FakeCalculation with known positions, compare single
// bytes, and read the record back. FakeCalc also leaves the date and calendar style it was given
// in two file-level variables, which the written-date tests inspect right after each write.
struct Pack24Case {
    const char* name;
    std::int32_t value;
    std::string bytes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, where it would otherwise dump the raw bytes of the struct. The other case types here do
// the same.
void PrintTo(const Pack24Case& c, std::ostream* os)
{
    *os << c.name;
}

class OstrelNumbers : public ::testing::TestWithParam<Pack24Case> {};

// Each case runs in both directions. The top bit is a sign and the other 23 bits hold the size, so
// -5 is 80 00 05 and not the two's complement FF FF FB.
TEST_P(OstrelNumbers, SignedMagnitudeMostSignificantFirst)
{
    EXPECT_EQ(OstrelPack24(GetParam().value), GetParam().bytes);
    EXPECT_EQ(OstrelSigned24(GetParam().bytes), GetParam().value);
}

// The angles are degrees x 36000: 48 x 36000 = 1728000 = 1A 5E 00, and -33.5 x 36000 = -1206000,
// whose size 12 66 F0 becomes 92 66 F0 with the sign bit. 8388607 is the largest size that fits in
// 23 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OstrelNumbers,
    ::testing::Values(Pack24Case{"Zero", 0, Bytes::Of({0, 0, 0})},
                      Pack24Case{"Small", 5, Bytes::Of({0, 0, 5})},
                      Pack24Case{"MinusFive", -5, Bytes::Of({0x80, 0, 5})},
                      Pack24Case{"Longitude48", 1728000, Bytes::Of({0x1A, 0x5E, 0})},
                      Pack24Case{"MinusLatitude", -1206000, Bytes::Of({0x92, 0x66, 0xF0})},
                      Pack24Case{"Largest", 8388607, Bytes::Of({0x7F, 0xFF, 0xFF})}),
    test::NameOfCase{});

// The same three bytes give different numbers depending on the reader. A4 CB 80 is 10800000
// unsigned; read as signed, the top bit is taken off as a minus sign and 10800000 - 8388608 =
// 2411392 remains. Longitudes must therefore go through the unsigned reader.
TEST(OstrelNumbers, UnsignedReadsTheTopBitAsValue)
{
    EXPECT_EQ(OstrelUnsigned24(Bytes::Of({0xA4, 0xCB, 0x80})), 10800000); // 300 degrees x 36000
    EXPECT_EQ(OstrelPack24(10800000), Bytes::Of({0xA4, 0xCB, 0x80}))
        << "east longitudes keep 24 bits";
    EXPECT_EQ(OstrelSigned24(Bytes::Of({0xA4, 0xCB, 0x80})), -2411392);
}

struct HouseCase {
    const char* name;
    // The program's house system, the code written for it, and the system that this code gives
    // when read again.
    int program, ostrel, back;
};

void PrintTo(const HouseCase& c, std::ostream* os)
{
    *os << c.name;
}

class OstrelHouses : public ::testing::TestWithParam<HouseCase> {};

// Writing and reading use separate tables that are not inverses of each other, so the value read
// back is checked on its own and not against the starting one.
TEST_P(OstrelHouses, WritingAndReadingTables)
{
    EXPECT_EQ(OstrelHouseCode(GetParam().program), GetParam().ostrel);
    EXPECT_EQ(HouseSystemOfOstrelCode(GetParam().ostrel), GetParam().back);
}

// Several systems do not survive the round trip. System 10 is written as 12, which reads as 11; 11
// is written as 10, which reads as 9. Systems 9 and 30 share code 13, so both come back as 9. A
// change to one table needs a look at the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, OstrelHouses,
    ::testing::Values(
        HouseCase{"Campanus", 1, 4, 1}, HouseCase{"Two", 2, 1, 2}, HouseCase{"Nine", 9, 13, 9},
        HouseCase{"TenComesBackEleven", 10, 12, 11}, HouseCase{"ElevenComesBackNine", 11, 10, 9},
        HouseCase{"TwelvePlusTwo", 12, 14, 12}, HouseCase{"TwentyTwo", 22, 24, 22},
        HouseCase{"TwentyThreeComesBackNine", 23, 25, 9}, HouseCase{"TwentyFour", 24, 26, 24},
        HouseCase{"TwentyFive", 25, 28, 25}, HouseCase{"TwentySix", 26, 11, 10},
        HouseCase{"TwentySevenComesBackSix", 27, 7, 6}, HouseCase{"TwentyEight", 28, 9, 9},
        HouseCase{"TwentyNineComesBackNine", 29, 27, 9},
        HouseCase{"ThirtyComesBackNine", 30, 13, 9}),
    test::NameOfCase{});

// Covers zero, a code above those in the table cases, and one that would be negative in a signed
// byte.
TEST(OstrelHouses, UnknownCodesReadAsNine)
{
    EXPECT_EQ(HouseSystemOfOstrelCode(0), 9);
    EXPECT_EQ(HouseSystemOfOstrelCode(37), 9);
    EXPECT_EQ(HouseSystemOfOstrelCode(200), 9);
}

// A 384-byte record at the offsets of the format:
//   0 class | 2 name(24) | 26 month | 27 day | 28 year i16 | 30 hour12 | 31 min | 32 sec |
//  39 zone x10000 s24 | 42 abbr(4) | 48 "AM"/"PM" | 56 east lon x36000 u24 |
//  59 lat x36000 s24 | 65 place text(24) | 120 house code
std::string OstrelRecord(int month, int day, int year, int hour, const char* half,
                         std::string lon24, std::string lat24)
{
    // At moves the write position and each write advances it, so fields that follow one another
    // need no offset of their own.
    Bytes r(384);
    // The accented letters are single bytes, E9 and ED, as in a Latin-1 style code page. The
    // reading test expects them as Unicode characters, so it also covers the conversion of the
    // text.
    r.U8(1)
        .At(2)
        .Text("Jos\xE9 Mart\xED", 20)
        .At(26)
        .U8(month)
        .U8(day)
        .I16(year)
        .U8(hour)
        .U8(15)
        .U8(30);
    // The number takes bytes 39 to 41, which puts the abbreviation at 42. Zones are stored as
    // hours x 10000 with east negative: -5.5 -> -55000.
    r.At(39).Raw(OstrelPack24(-55000)).Text("IST", 4); // 5.5 hours east
    // Both coordinates must be exactly three bytes long: the latitude follows the longitude
    // without an offset and has to land at 59.
    r.At(48).Raw(half).At(56).Raw(lon24).Raw(lat24).At(65).Text("Bogot\xE1 Colombia", 22);
    // Code 12 reads back as house system 11, which the reading test expects.
    r.At(120).U8(12);
    return r.Str();
}

TEST(OstrelRecords, CoordinatesZoneNameAndPlace)
{
    LegacyChartRecord1 r;
    ReadOstrelRecord(
        OstrelRecord(3, 4, 1990, 1, "PM", Bytes::Of({0x1A, 0x5E, 0}), OstrelPack24(-1206000)), r);
    ChartRecord c;
    ConvertLegacyChartRecord1(r, c);
    EXPECT_EQ(StripAtNull(c.Details.Name), "Jos\u00E9 Mart\u00ED");
    EXPECT_EQ(StripAtNull(c.Details.Place), "Bogot\u00E1 Colombia");
    // The record has one text for place and country. Reading puts all of it in the place and does
    // not try to split off the country.
    EXPECT_EQ(StripAtNull(c.Details.Country), "");
    EXPECT_FLOAT_EQ(c.Details.Zone.hours, -5.5f);
    EXPECT_EQ(StripAtNull(c.Details.Zone.abbreviation), "IST");
    // 48 degrees east, stored as -48.0001 and split into whole seconds: 48 00 00.
    EXPECT_EQ(r.LongitudeSign, 0);
    EXPECT_EQ(r.LongitudeDegrees, 48);
    EXPECT_EQ(r.LongitudeMinutes, 0);
    EXPECT_EQ(r.LongitudeSeconds, 0);
    // The program counts longitude positive to the west, so 48 east becomes -48.
    EXPECT_FLOAT_EQ(c.Details.Longitude, -48.0f);
    // A sign of 0 means east for the longitude and south for the latitude, here 33.5 south.
    EXPECT_EQ(r.LatitudeSign, 0);
    EXPECT_NEAR(c.Details.Latitude, -33.5, 1e-6);
    EXPECT_EQ(c.Details.DateTime.hour, 13);
    EXPECT_EQ(c.HouseSystem, 11);
    EXPECT_EQ(c.Zodiac, 1);
    EXPECT_EQ(c.Coordinates, 1);

    // Reads into the same legacy record again, so the sign and degrees of the first reading must
    // be overwritten. The bytes are 10800000 / 36000 = 300 degrees east, and 360 - 300 = 60 west.
    ReadOstrelRecord(
        OstrelRecord(3, 4, 1990, 1, "PM", Bytes::Of({0xA4, 0xCB, 0x80}), OstrelPack24(0)), r);
    EXPECT_EQ(r.LongitudeSign, 1) << "300 degrees east is 60 west";
    EXPECT_EQ(r.LongitudeDegrees, 60);
    EXPECT_EQ(r.LongitudeMinutes, 0);
}

struct OstrelClockCase {
    const char* name;
    int hour;
    const char* half;
    // The hour on the 24-hour clock, 0 to 23.
    int expected;
};

void PrintTo(const OstrelClockCase& c, std::ostream* os)
{
    *os << c.name;
}

class OstrelClock : public ::testing::TestWithParam<OstrelClockCase> {};

// Only the hour and the half-day mark vary, so the converted hour can be compared directly in the
// legacy record.
TEST_P(OstrelClock, TwelveHourClockReads)
{
    LegacyChartRecord1 r;
    ReadOstrelRecord(OstrelRecord(1, 1, 2000, GetParam().hour, GetParam().half,
                                  Bytes::Of({0, 0, 0}), Bytes::Of({0, 0, 0})),
                     r);
    EXPECT_EQ(r.Hour, GetParam().expected);
}

// Twelve is the special hour: 12 AM is 0 and 12 PM stays 12 instead of becoming 24. Other PM hours
// gain 12, as in 3 + 12 = 15, and the mark is accepted in small letters too.
INSTANTIATE_TEST_SUITE_P(Cases, OstrelClock,
                         ::testing::Values(OstrelClockCase{"TwelveAM", 12, "AM", 0},
                                           OstrelClockCase{"TwelvePM", 12, "PM", 12},
                                           OstrelClockCase{"OnePM", 1, "PM", 13},
                                           OstrelClockCase{"ElevenAM", 11, "AM", 11},
                                           OstrelClockCase{"LowerCasePm", 3, "pm", 15}),
                         test::NameOfCase{});

struct DateCase {
    const char* name;
    int month, day, year;
    // The date expected after reading, in the same month, day, year order as the stored one.
    int gMonth, gDay, gYear;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class OstrelDates : public ::testing::TestWithParam<DateCase> {};

// Dates from 14 October 1582 to the end of 1599 are taken as Julian and moved forward by ten days;
// dates outside that span are left alone.
TEST_P(OstrelDates, JulianDatesAroundTheReformBecomeGregorian)
{
    const DateCase& k = GetParam();
    LegacyChartRecord1 r;
    ReadOstrelRecord(
        OstrelRecord(k.month, k.day, k.year, 9, "AM", Bytes::Of({0, 0, 0}), Bytes::Of({0, 0, 0})),
        r);
    EXPECT_EQ(r.Month, k.gMonth);
    EXPECT_EQ(r.Day, k.gDay);
    EXPECT_EQ(r.Year, k.gYear);
}

// The cases sit on both sides of each limit. 13 October 1582 is kept while the 14th becomes the
// 24th. 31 December 1599 plus ten days is 10 January 1600, so month and year have to carry over,
// and 1 January 1600 is kept again.
INSTANTIATE_TEST_SUITE_P(Cases, OstrelDates,
                         ::testing::Values(DateCase{"Oct1590", 10, 20, 1590, 10, 30, 1590},
                                           DateCase{"Oct13th1582Kept", 10, 13, 1582, 10, 13, 1582},
                                           DateCase{"Oct14th1582", 10, 14, 1582, 10, 24, 1582},
                                           DateCase{"Dec31st1599", 12, 31, 1599, 1, 10, 1600},
                                           DateCase{"Year1600Kept", 1, 1, 1600, 1, 1, 1600},
                                           DateCase{"Year1581Kept", 12, 1, 1581, 12, 1, 1581}),
                         test::NameOfCase{});

// The date and calendar style of the last chart calculated.
DateRecord CalculatedDate;
// Starts at -1 so that an untouched variable cannot pass for the automatic style, which is 0.
int CalculatedStyle = -1;

// A calculation stand-in with known positions.
bool FakeCalc(const ChartRecord& chart, CalcChartImage& image)
{
    CalculatedDate = chart.Details.DateTime;
    CalculatedStyle = chart.Details.CalendarStyle;
    image = CalcChartImage{};
    // Heliocentric charts get other longitudes and latitudes than the rest, so a byte in the
    // record shows which of the two calculations it came from.
    bool helio = chart.Coordinates == 2;
    for (int p = 1; p <= 100; ++p) {
        // The added 1/120 degree is 30 arc-seconds, which lets a test see that minutes and seconds
        // are stored apart: point 3 is at 30 degrees 30 minutes 30 seconds.
        image.Longitude[p - 1] = helio ? 200.0 + p : 10.0 * p + 0.5 + 1.0 / 120;
        image.Latitude[p - 1] = helio ? -1.5 : 0.25;
        // Point 1 gets a speed too large for a signed 16-bit number in arc-seconds: 13.2 x 3600 =
        // 47520, above 32767.
        image.LongitudeSpeed[p - 1] = p == 1 ? 13.2 : 0.5;
        image.Declination[p - 1] = -20.0;
        // Just short of the full circle: 359.999 x 60 = 21599.94 arc-minutes rounds to 21600,
        // which has to be stored as 0.
        image.RightAscension[p - 1] = 359.999;
    }
    for (int c = 0; c < 12; ++c)
        image.Cusps[c] = 30.0 * c + 1.0;
    // Reports failure for house system 27. RecordBytesAndCallerChartUnchanged writes a chart with
    // that system and expects success, so the write must not hinge on a calculation with 27
    // itself.
    return chart.HouseSystem != 27;
}

// Delta T 0 and the fixed positions of FakeCalc.
class FakeCalculation : public OstrelCalculation {
  public:
    // With no correction, the Julian day in the record can be compared directly with one computed
    // from the chart's date and Universal Time.
    double DeltaT(double) override { return 0.0; }
    bool CalcChart(const ChartRecord& chart, CalcChartImage& image) override
    {
        return FakeCalc(chart, image);
    }
};

// Gives the writing tests a calculation with fixed results and a recorder for messages, and resets
// the program state after each test.
class OstrelWriting : public ::testing::Test {
  protected:
    void TearDown() override { test::ResetProgramState(); }
    FakeCalculation calculation;
    ScopedRecordingMessages messages;
};

// Writes one chart, checks the bytes at their offsets, then reads the record back into a chart.
// House system and coordinates are compared afterwards because the record uses other values than
// the caller's chart, which must not be altered.
TEST_F(OstrelWriting, RecordBytesAndCallerChartUnchanged)
{
    ChartRecord c;
    c.Details.Name = "Midnight Baby";
    c.Details.Place = "Quito";
    c.Details.Country = "Ecuador";
    c.Details.Longitude = 78.5f; // west
    c.Details.Latitude = -0.25f;
    c.Details.DateTime.year = 2000;
    c.Details.DateTime.month = 1;
    c.Details.DateTime.day = 1;
    c.Details.DateTime.hour = 0;
    c.Details.Zone.hours = 5;
    c.Details.Zone.abbreviation = "EST";
    c.HouseSystem = 27;
    c.Coordinates = 1;
    ChartRecord before = c;
    std::string r;
    ASSERT_TRUE(WriteOstrelRecord(c, &calculation, r));
    ASSERT_EQ(r.size(), 384u);
    EXPECT_EQ(c.HouseSystem, 27);
    EXPECT_EQ(c.Coordinates, 1);
    // Midnight is stored as hour 0 with AM, not as 12, and the reading at the end returns hour 0.
    EXPECT_EQ(r[30], 0) << "hour 0";
    EXPECT_EQ(r.substr(48, 2), "AM");
    EXPECT_EQ(r[120], 7) << "house 27 written as Ostrel 7";
    EXPECT_EQ(r[127], 1);
    // Place and country are joined by a space and padded with spaces to 24 characters.
    EXPECT_EQ(r.substr(65, 24), "Quito Ecuador           ");
    // Julian day of 2000-01-01 05:00 UT = 2451545.5 - 0.5 + 5/24.
    double jd = JulianDayOfDateTime(1, 1, 2000, 5.0);
    // Only the whole days are kept: 2451544.5 + 5/24 = 2451544.708 is cut to 2451544.
    EXPECT_EQ(OstrelSigned24(r.substr(33, 3)), static_cast<std::int32_t>(jd));
    // West 78.5 becomes east 360 - 78.5 = 281.5. Times 36000 that is 10134000, more than 23 bits
    // hold, so it needs the unsigned reader.
    EXPECT_EQ(OstrelUnsigned24(r.substr(56, 3)), static_cast<std::int32_t>(281.5 * 36000));
    EXPECT_EQ(OstrelSigned24(r.substr(59, 3)), -9000);
    EXPECT_EQ(OstrelSigned24(r.substr(39, 3)), 50000);
    // 78.5 degrees west is 5h 14m 00s of time.
    EXPECT_EQ(r[50], 5);
    EXPECT_EQ(r[51], 14);
    // Sun (point 3) at 30.5 + 1/120 degrees: 1830 arc-minutes and 30 arc-seconds.
    EXPECT_EQ(test::I16At(r, 166), 1830);
    EXPECT_EQ(static_cast<unsigned char>(r[168]), 30);
    // 47520 arc-seconds a day do not fit in a signed 16-bit number, so reading the two bytes as
    // signed gives 47520 - 65536 = -18016. The bytes themselves are those of 47520.
    EXPECT_EQ(test::I16At(r, 232 + 2), static_cast<std::int16_t>(47520 - 65536)) << "Moon's speed";
    EXPECT_EQ(test::I16At(r, 256), 0) << "359.999 normalised wraps to 0";
    EXPECT_EQ(test::I16At(r, 288), -1200);
    EXPECT_EQ(test::I16At(r, 320), 60);
    EXPECT_EQ(test::I16At(r, 332), 205 * 60) << "heliocentric Mercury";
    // The heliocentric latitude of -1.5 degrees in arc-minutes; the other calculation would have
    // given 15.
    EXPECT_EQ(test::I16At(r, 348), -90);

    LegacyChartRecord1 back;
    ReadOstrelRecord(r, back);
    ChartRecord read;
    ConvertLegacyChartRecord1(back, read);
    EXPECT_EQ(StripAtNull(read.Details.Name), "Midnight Baby");
    // Reading splits the angle into whole seconds, so the result may be off by up to one
    // arc-second.
    EXPECT_NEAR(read.Details.Longitude, 78.5, 1.0 / 3600);
    EXPECT_NEAR(read.Details.Latitude, -0.25, 1.0 / 3600);
    EXPECT_EQ(read.Details.DateTime.hour, 0);
    EXPECT_FLOAT_EQ(read.Details.Zone.hours, 5.0f);
    EXPECT_EQ(before.Details.Name, c.Details.Name);
}

// Chart dates and the date bytes that read back as the same day: readers take
// 14 October 1582 to the end of 1599 as Julian-calendar dates.
struct WrittenDateCase {
    const char* name;
    // The chart's own date and calendar style: 0 is the automatic calendar, and 2 marks the Old
    // Style case, whose date is Julian although it lies after the reform.
    int day, month, year, style;
    // The date as it must stand in the record's bytes, which can differ from the chart's date.
    int recordDay, recordMonth, recordYear;
    int readDay, readMonth, readYear; // read back, in the calendar standard for the date
};

void PrintTo(const WrittenDateCase& c, std::ostream* os)
{
    *os << c.name;
}

class OstrelWrittenDates : public OstrelWriting,
                           public ::testing::WithParamInterface<WrittenDateCase> {};

// Follows one date through the writer, the record's bytes and the reader. Since the reader shifts
// some dates by ten days, the writer has to store a date that the shift turns into the right one.
TEST_P(OstrelWrittenDates, ReadBackAsTheSameDay)
{
    const WrittenDateCase& k = GetParam();
    ChartRecord c;
    c.Details.DateTime.day = static_cast<std::uint8_t>(k.day);
    c.Details.DateTime.month = static_cast<std::uint8_t>(k.month);
    c.Details.DateTime.year = static_cast<std::int16_t>(k.year);
    c.Details.CalendarStyle = static_cast<std::uint8_t>(k.style);
    std::string r;
    ASSERT_TRUE(WriteOstrelRecord(c, &calculation, r));
    EXPECT_EQ(static_cast<unsigned char>(r[27]), k.recordDay);
    EXPECT_EQ(static_cast<unsigned char>(r[26]), k.recordMonth);
    EXPECT_EQ(test::I16At(r, 28), k.recordYear);
    // 0h at zone 0 with no Delta T: the whole Julian day of the noon before.
    double jd = JulianDayOfDate(k.readDay, k.readMonth, k.readYear);
    EXPECT_EQ(OstrelSigned24(r.substr(33, 3)), static_cast<std::int32_t>(jd));
    LegacyChartRecord1 back;
    ReadOstrelRecord(r, back);
    EXPECT_EQ(back.Day, k.readDay);
    EXPECT_EQ(back.Month, k.readMonth);
    EXPECT_EQ(back.Year, k.readYear);
    // The positions are those of the same moment: the calculation, which
    // follows the automatic calendar, gets that calendar's date.
    EXPECT_EQ(JulianDayOfDate(CalculatedDate.day, CalculatedDate.month, CalculatedDate.year), jd);
    // The Old Style case sets style 2, yet the calculation gets 0 along with the converted date.
    // Converting the date and leaving the style would apply the calendar difference twice.
    EXPECT_EQ(CalculatedStyle, 0);
}

// 30 October 1590 is stored as the 20th, since reading adds ten days. 5 January 1600 is stored as
// 26 December 1599 for the same reason, while 11 January 1600 is stored unchanged because ten days
// earlier is 1 January 1600, which readers no longer shift. 15 October 1582 is stored as the 5th,
// which is before the shifted span and reads as the Julian date of the same day. 1 March 1700 Old
// Style becomes 12 March, eleven days later.
INSTANTIATE_TEST_SUITE_P(
    Cases, OstrelWrittenDates,
    ::testing::Values(
        WrittenDateCase{"JulianBeforeReform", 4, 10, 1582, 0, 4, 10, 1582, 4, 10, 1582},
        WrittenDateCase{"FirstGregorianDay", 15, 10, 1582, 0, 5, 10, 1582, 5, 10, 1582},
        WrittenDateCase{"Oct24th1582", 24, 10, 1582, 0, 14, 10, 1582, 24, 10, 1582},
        WrittenDateCase{"Oct1590", 30, 10, 1590, 0, 20, 10, 1590, 30, 10, 1590},
        WrittenDateCase{"Jan5th1600", 5, 1, 1600, 0, 26, 12, 1599, 5, 1, 1600},
        WrittenDateCase{"Jan11th1600", 11, 1, 1600, 0, 11, 1, 1600, 11, 1, 1600},
        WrittenDateCase{"OldStyle1700", 1, 3, 1700, 2, 12, 3, 1700, 12, 3, 1700},
        WrittenDateCase{"Modern", 2, 6, 1980, 0, 2, 6, 1980, 2, 6, 1980}),
    test::NameOfCase{});

// The output string must be left alone on failure, so a caller never picks up a half-built record.
TEST_F(OstrelWriting, WithoutCalculationNothingIsWritten)
{
    std::string r = "unchanged";
    EXPECT_FALSE(WriteOstrelRecord(ChartRecord{}, nullptr, r));
    EXPECT_EQ(r, "unchanged");
}

// Takes one file through its life: create, open, rename, write record 1, close, and open again to
// read it.
TEST_F(OstrelWriting, FileTitleAtOnePositionAndRecordsByNumber)
{
    std::string folder = test::MakeTempFolder("ost");
    std::string path = folder + "wheel.OST";
    // Starts at a value other than 0 so that the success status has to come from the call; the
    // count below starts at -1 for the same reason.
    int status = -1;
    CreateChartFile(path, -1, "Wheel charts", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = -1;
    int f = OpenChartFile(path, count);
    ASSERT_NE(f, 0);
    EXPECT_EQ(CurrentChartFileKind, -1) << "upper-case extension";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ChartFileTitle(-1, f), "Wheel charts");
    // The new title is five characters shorter than the old one. The rest of the old title has to
    // be cleared, or it would read as "Renamedharts".
    SetChartFileTitle(-1, f, "Renamed");
    EXPECT_EQ(ChartFileTitle(-1, f), "Renamed");
    EXPECT_EQ(test::ReadFileBytes(path).substr(0, 7), "Renamed");
    ChartRecord c;
    c.Details.Name = "One";
    c.Details.DateTime = DateTimeRecord{};
    c.Details.DateTime.year = 1980;
    c.Details.DateTime.month = 6;
    c.Details.DateTime.day = 2;
    // The refused write must leave nothing behind: record 1 is written right after it, and the
    // file then has room for exactly one record.
    EXPECT_FALSE(WriteChartFileRecord(-1, f, 1, c)) << "no positions, no record";
    ASSERT_TRUE(WriteChartFileRecord(-1, f, 1, c, &calculation));
    // The file is closed before its size is checked, so that everything written has reached the
    // disk.
    CloseChartFile(-1, f);
    EXPECT_EQ(test::ReadFileBytes(path).size(), 128u + 384u);
    f = OpenChartFile(path, count);
    EXPECT_EQ(count, 1);
    ChartRecord read;
    ASSERT_TRUE(ReadChartFileRecord(-1, f, 1, read));
    EXPECT_EQ(StripAtNull(read.Details.Name), "One");
    EXPECT_EQ(read.Details.DateTime.day, 2);
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
