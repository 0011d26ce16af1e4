// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_comparisons.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks when two charts or event lists count as the same, which charts count as event charts, how
// events are sorted, and how a chart becomes a fixed-width export line. Details supplies a filled
// record for 1 June in Paris in which only name, year and hour vary, so a test can copy it and
// change one field at a time. The export tests use their own fixture, because the line depends on
// the shared month names. They check the text by column position first, then the whole line and
// the bytes appended to a file.
ChartDetails Details(const char* name, int year, int hour = 12)
{
    ChartDetails d;
    d.Name = name;
    d.Place = "Paris";
    d.Country = "France";
    d.Longitude = -2.3333f;
    d.Latitude = 48.8667f;
    d.DateTime.year = static_cast<std::int16_t>(year);
    d.DateTime.month = 6;
    d.DateTime.day = 1;
    d.DateTime.hour = static_cast<std::uint8_t>(hour);
    d.Zone = MakeZoneRecord(-1.0f, "CET");
    return d;
}

TEST(ChartComparisons, NameAndDateJoinsDateSeparatorAndTrimmedName)
{
    ChartDetails d = Details("  Anna  ", 1950);
    d.CalendarStyle = 2;
    // The date part is built with the same calendar style, 2, so the test pins the joining and
    // trimming, not the date format itself.
    EXPECT_EQ(ChartNameAndDate(d, " - "), DateRecordText(d.DateTime, 2) + " - Anna");
}

struct EventChartCase {
    const char* name;
    int chartClass, eventType;
    const char* chartName;
    bool radix, expected;
};

void PrintTo(const EventChartCase& c, std::ostream* os)
{
    *os << c.name;
}

class EventCharts : public ::testing::TestWithParam<EventChartCase> {};

TEST_P(EventCharts, Classified)
{
    ChartRecord c;
    c.ChartClass = static_cast<std::uint8_t>(GetParam().chartClass);
    c.EventType = static_cast<std::uint8_t>(GetParam().eventType);
    c.Details.Name = GetParam().chartName;
    EXPECT_EQ(IsEventChart(c, GetParam().radix), GetParam().expected);
}

// With radix true, event type 3 counts whatever the name, type 0 counts only if the name contains
// transit or event in any case, and type 1 does not count even when named so. With radix false the
// class decides: 17 counts despite type 1 and the name "x", 2 does not despite type 3 and the name
// "event".
INSTANTIATE_TEST_SUITE_P(
    Cases, EventCharts,
    ::testing::Values(EventChartCase{"UnspecifiedNamedTransit", 1, 0, "My TRANSIT chart", true,
                                     true},
                      EventChartCase{"MaleNamedTransit", 1, 1, "My Transit chart", true, false},
                      EventChartCase{"EventType", 1, 3, "Wedding", true, true},
                      EventChartCase{"UnspecifiedPlainName", 1, 0, "Maria", true, false},
                      EventChartCase{"UnspecifiedNamedEvents", 1, 0, "Events", true, true},
                      EventChartCase{"DerivedTransits", 17, 1, "x", false, true},
                      EventChartCase{"DerivedProgressed", 2, 3, "event", false, false}),
    test::NameOfCase{});

TEST(ChartComparisons, DetailsComparedAsTheirFieldsHoldThem)
{
    ChartDetails a = Details("Anna", 1950);
    ChartDetails b = a;
    // 4 letters and 46 blanks fill the 50 characters, so blank padding makes no difference.
    b.Name = "Anna" + std::string(46, ' ');
    EXPECT_TRUE(SameChartDetails(a, b)) << "the same 50-character field";
    b.Name = std::string("Anna") + std::string(46, '\0');
    EXPECT_FALSE(SameChartDetails(a, b)) << "NUL padding is another field content";
    b = a;
    // Floats near 48 lie about 0.000004 apart, so the added 1e-11 is lost in the cast.
    b.Latitude = static_cast<float>(48.8667 + 1e-11);
    EXPECT_TRUE(SameChartDetails(a, b)) << "equal once stored as Single";
    // Starting again from a leaves a single difference for each check.
    b = a;
    b.Zone.abbreviation = "CEST";
    EXPECT_FALSE(SameChartDetails(a, b));
    b = a;
    b.CalendarStyle = 1;
    EXPECT_FALSE(SameChartDetails(a, b));

    EventList x, y;
    x.Events = {EventRecord{a, "text"}};
    // Unlike the blank-padded name, event text is compared exactly, so a trailing blank counts.
    y.Events = {EventRecord{a, "text "}};
    EXPECT_FALSE(SameEventList(x, y));
    y.Events[0].Text = "text";
    EXPECT_TRUE(SameEventList(x, y));
    // The first events still match; the extra one alone makes the lists differ.
    y.Events.push_back(x.Events[0]);
    EXPECT_FALSE(SameEventList(x, y));
}

TEST(ChartComparisons, EventsSortByDateAndSelectionFollows)
{
    EventList events;
    events.Events = {EventRecord{Details("A", 2001), ""}, EventRecord{Details("B", 1999), ""},
                     EventRecord{Details("C", 2000), ""}, EventRecord{Details("D", 1999), ""}};
    // The selection counts from 1, so 2 is "B". It sorts to the front, and the selection becomes
    // 1.
    int selected = 2;
    SortEventsByDate(events, selected);
    std::string order;
    for (const EventRecord& e : events.Events)
        order += e.Details.Name;
    EXPECT_EQ(order, "BDCA") << "equal dates keep their order";
    EXPECT_EQ(selected, 1);
    // The zone moves the moment: 23:00 at -2 hours is before 22:00 at +0.
    ChartDetails late = Details("L", 2000, 23);
    // Zone hours are positive to the west, so they are added to the clock: 23 - 2 = 21:00 comes
    // before 22:00.
    late.Zone.hours = -2;
    ChartDetails early = Details("E", 2000, 22);
    early.Zone.hours = 0;
    EXPECT_LT(EventJulianDay(late), EventJulianDay(early));
}

// Many events on one moment among others: the sort ends, keeps the equal
// ones in their order and the selection follows its event.
TEST(ChartComparisons, EventSortEndsOnEqualDates)
{
    EventList events;
    const std::string names = "ABCDEFGHIJ";
    // Every third event from the first, A, D, G and J, falls in 1990 and the other six in 2000.
    // That gives ADGJ followed by BCEFHI, with "E" moving from place 5 to place 7.
    for (size_t i = 0; i < names.size(); ++i)
        events.Events.push_back(
            EventRecord{Details(std::string(1, names[i]).c_str(), i % 3 == 0 ? 1990 : 2000), ""});
    int selected = 5; // "E"
    SortEventsByDate(events, selected);
    std::string order;
    for (const EventRecord& e : events.Events)
        order += e.Details.Name;
    EXPECT_EQ(order, "ADGJBCEFHI");
    EXPECT_EQ(selected, 7);
}

TEST(ChartComparisons, Padding)
{
    // Only the first character of the fill text is used.
    EXPECT_EQ(PadRightTo("ab", 5, "xy"), "abxxx");
    EXPECT_EQ(PadLeftTo("ab", 5, "0"), "000ab");
    // Text longer than the width is cut, not returned whole.
    EXPECT_EQ(PadRightTo("abcdef", 3, " "), "abc");
    // In UTF-8 these three characters take five bytes, so counting bytes would add no dot at width
    // 4.
    EXPECT_EQ(PadLeftTo("\u00E9t\u00E9", 4, "."), ".\u00E9t\u00E9") << "counts characters";
}

// Sets the shared month names that the export line prints in capitals. The table starts with an
// empty entry so that month numbers 1 to 12 index it directly.
class ExportLine : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        const char* names[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int m = 0; m <= 12; ++m)
            MonthShortNames[m] = names[m];
    }
    void TearDown() override { test::ResetProgramState(); }
};

// The zone is in hours, positive to the west, while the printed offset is positive to the east:
// -5.5 prints as "+05:30".
struct ClockCase {
    const char* name;
    int hour, minute, second;
    float zone;
    const char* time;
    const char* offset;
};

void PrintTo(const ClockCase& c, std::ostream* os)
{
    *os << c.name;
}

// ExportLine is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ExportClock : public ExportLine, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ExportClock, TwelveHourClockAndZoneOffset)
{
    ChartRecord c;
    c.Details = Details("X", 1976);
    c.Details.DateTime.hour = static_cast<std::uint8_t>(GetParam().hour);
    c.Details.DateTime.minute = static_cast<std::uint8_t>(GetParam().minute);
    c.Details.DateTime.second = static_cast<std::uint8_t>(GetParam().second);
    c.Details.Zone.hours = GetParam().zone;
    std::string line = ChartExportLine(c);
    // name 23 | "JUN 01, 1976" 12 | time 11 | zone 4 | offset 6
    EXPECT_EQ(line.substr(35, 11), GetParam().time);
    // 23 + 12 + 11 + 4 = 50 is where the offset starts. The fraction of the hour becomes minutes:
    // 0.75 * 60 = 45.
    EXPECT_EQ(line.substr(50, 6), GetParam().offset);
}

// The first hour of the day keeps 00 and does not become 12, while noon stays 12 with PM. From 13
// on, 12 is taken off: 23 prints as 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportClock,
    ::testing::Values(ClockCase{"FiveAfterMidnight", 0, 5, 0, 0.0f, "00:05:00 AM", "+00:00"},
                      ClockCase{"HalfPastNoon", 12, 30, 0, -5.5f, "12:30:00 PM", "-05:30"},
                      ClockCase{"LastSecond", 23, 59, 59, 5.0f, "11:59:59 PM", "+05:00"},
                      ClockCase{"Morning", 11, 0, 1, 9.75f, "11:00:01 AM", "+09:45"}),
    test::NameOfCase{});

TEST_F(ExportLine, YearsKeepFourDigitsAfterTheirSign)
{
    ChartRecord c;
    c.Details = Details("X", -5);
    // The sign takes the place of the blank after the comma, so the field stays 12 characters wide
    // for either kind of year.
    EXPECT_EQ(ChartExportLine(c).substr(23, 12), "JUN 01,-0005");
    c.Details.DateTime.year = 812;
    EXPECT_EQ(ChartExportLine(c).substr(23, 12), "JUN 01, 0812");
}

TEST_F(ExportLine, WholeLineAppendedWithCrLf)
{
    ScopedRecordingMessages messages;
    ChartRecord c;
    c.Details.Name = "Jos\u00E9 Smith";
    c.Details.Place = "New York";
    c.Details.Country = "NY";
    c.Details.Longitude = 74.0f;
    c.Details.Latitude = 40.75f;
    c.Details.DateTime.year = 1976;
    c.Details.DateTime.month = 7;
    c.Details.DateTime.day = 4;
    c.Details.DateTime.hour = 9;
    c.Details.DateTime.minute = 30;
    c.Details.Zone = MakeZoneRecord(5.0f, "EST");
    // Pins the form of the coordinate texts before the line is compared. The line shows the same
    // values without the degree sign and with two more digits, 074W00'00.
    ASSERT_EQ(LongitudeText(74.0), "074\u00B0W00'");
    ASSERT_EQ(LatitudeText(40.75), "40\u00B0N45'");
    //                     name (23)             date (12)   time (11)  zone offset
    std::string expected = "Jos\u00E9 Smith             JUL 04, 197609:30:00 AM EST+05:00"
                           "074W00'00 40N45'00 New York, NY              ";
    EXPECT_EQ(ChartExportLine(c), expected);
    std::string path = test::MakeTempFolder("export") + "out.txt";
    AppendChartExportLine(c, path);
    // The second call must add a line and leave the first in place.
    AppendChartExportLine(c, path);
    std::string bytes = test::ReadFileBytes(path);
    // The file holds one byte, E9, for the accented letter, where the returned line holds two in
    // UTF-8. The blank after the escape also ends it, since a hex escape takes in all hex digits
    // that follow.
    std::string line = "Jos\xE9 Smith             JUL 04, 197609:30:00 AM EST+05:00"
                       "074W00'00 40N45'00 New York, NY              \r\n";
    EXPECT_EQ(bytes, line + line);
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
