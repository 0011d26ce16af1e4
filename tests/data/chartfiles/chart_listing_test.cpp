// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/text/regional_settings.h"
#include "core/values/value_text_settings.h"
#include "data/chartfiles/chart_date_keys.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "data/chartfiles/chart_names.h"
#include "data/chartfiles/ostrel_record.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// One source chart for the listing tests. Its position in kCharts, counted from 1, becomes its
// file record number, which is what the expected orders below are written in.
struct ChartCase {
    const char* name;
    int chartClass, chartType, eventType;
    int year, month, day, hour, minute;
    float zone, latitude, longitude;
    const char* place;
    // Kept apart from the record: MakeChart ignores it and SetUp stores it beside the chart in the
    // file entry.
    const char* comment;
};

// Four charts whose keys put them in a different order for each sort type.
// The dates include a negative year, year 0 and two adjacent days above 2^24
// (19900315 and 19900316, which a Single cannot tell apart).
const ChartCase kCharts[] = {
    {"Maria Lopez", 2, 1, 2, 1990, 3, 15, 10, 30, 5.0f, 40.5f, 74.0f, "New York", "second"},
    {"Adam Zorn", 5, 3, 1, -43, 3, 15, 23, 0, -1.0f, -33.9f, -18.4f, "Cape Town", "alpha"},
    {"Event of launch", 5, 15, 3, 0, 6, 1, 12, 0, 0.0f, 51.5f, -50.0f, "Berlin", ""},
    {"Zoe Baker", 5, 37, 1, 1990, 3, 16, 0, 15, -9.5f, 10.0f, -120.0f, "Ambon", "beta"},
};

// Builds the stored record from a row of the table. The casts narrow to the field widths of the
// record, so table values must fit: the year is signed 16-bit, which holds -43, and the other date
// and time parts are unsigned bytes.
ChartRecord MakeChart(const ChartCase& request)
{
    ChartRecord c;
    c.ChartClass = static_cast<std::uint8_t>(request.chartClass);
    c.ChartType = static_cast<std::uint8_t>(request.chartType);
    c.EventType = static_cast<std::uint8_t>(request.eventType);
    c.Details.Name = request.name;
    c.Details.Place = request.place;
    // The same for all charts, so a sort by country meets nothing but ties.
    c.Details.Country = "Land";
    c.Details.DateTime.year = static_cast<std::int16_t>(request.year);
    c.Details.DateTime.month = static_cast<std::uint8_t>(request.month);
    c.Details.DateTime.day = static_cast<std::uint8_t>(request.day);
    c.Details.DateTime.hour = static_cast<std::uint8_t>(request.hour);
    c.Details.DateTime.minute = static_cast<std::uint8_t>(request.minute);
    c.Details.Zone = MakeZoneRecord(request.zone, "ZZZ");
    c.Details.Latitude = request.latitude;
    c.Details.Longitude = request.longitude;
    return c;
}

// Gives 0 for Sunday up to 6 for Saturday, and -1 for any other text, so that weekdays can be
// compared in calendar order; as plain text, Friday would come before Monday.
int WeekdayNames(const std::string& name)
{
    const char* names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                           "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 7; ++i)
        if (name == names[i])
            return i;
    return -1;
}

// Writes the four charts to a real file in a temporary folder before each test. ListChartFile
// reports in two ways, through its result and through the global Listed arrays, so the program
// state is reset both before and after a test to keep one listing from reaching the next.
class ChartListingTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // Must follow the reset, so that the folder set here is the one in force when the test
        // body runs.
        FolderPaths[fpCharts] = folder;
        HeldChartFile image;
        image.Header.Title = "Sample charts";
        for (const ChartCase& request : kCharts)
            image.Entries.push_back({MakeChart(request), {}, request.comment});
        // Taken after the loop, when the entries are complete, so header and contents agree on
        // four charts.
        image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // file that was not written.
        ASSERT_TRUE(WriteChartFileImage(path, ChartFileV67, image));
    }
    void TearDown() override { test::ResetProgramState(); }

    // The file records in list order.
    std::vector<std::int32_t> ListedRecords() const
    {
        std::vector<std::int32_t> records;
        for (std::int32_t p = 1; p <= ListedChartCount; ++p)
            records.push_back(
                ListedChartRecords[static_cast<size_t>(ListedChartOrder[static_cast<size_t>(p)])]);
        return records;
    }

    ScopedRecordingMessages messages;
    ScopedRegionalSettings regional{false, true};
    // Has to be declared before path, because members are initialised in declaration order and
    // path is built from it.
    std::string folder = test::MakeTempFolder("listing");
    std::string path = folder + "sample.ZNcht";
};

struct SortCase {
    const char* name;
    int sortBy;
    std::vector<std::int32_t> ascending; // file records in list order
    const char* header;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface rather than TestWithParam because the fixture already derives from
// testing::Test, and a second Test base would be ambiguous.
class ChartListingSort : public ChartListingTest, public ::testing::WithParamInterface<SortCase> {};

// Checks the order through both outputs: the global arrays and the record number shown in each
// row. The descending list must be the exact mirror of the ascending one, ties included: equal
// countries give 1, 2, 3, 4 and then 4, 3, 2, 1.
TEST_P(ChartListingSort, AscendingThenDescendingReversed)
{
    const SortCase& c = GetParam();
    ChartListingOptions options;
    options.SortBy = c.sortBy;
    options.Columns.Columns = {{ccRecordNumber, 25}};
    ChartListingResult result = ListChartFile(path, options);
    ASSERT_TRUE(result.Opened);
    EXPECT_EQ(result.FirstHeader, c.header);
    EXPECT_EQ(ListedRecords(), c.ascending);
    // Stops the test on a size mismatch, since the loop below indexes Rows by the expected length.
    ASSERT_EQ(result.Rows.size(), c.ascending.size());
    for (size_t i = 0; i < c.ascending.size(); ++i)
        EXPECT_EQ(result.Rows[i][0], std::to_string(c.ascending[i])) << "row " << i + 1;

    options.SortOrder = kSortDescending;
    // The result can be dropped because the call refills the global arrays that ListedRecords
    // reads.
    ListChartFile(path, options);
    std::vector<std::int32_t> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(ListedRecords(), descending);
}

// Type sorts by the shown text, not the number: Coalescent (37) comes before Composite (3), and
// Progressed (1) is last. Name sorts on the name as given, so Adam Zorn leads. An empty comment
// sorts first. Where the four charts tie, file order is expected. Only the file order, name and
// date sorts add a note to the header.
INSTANTIATE_TEST_SUITE_P(
    EveryType, ChartListingSort,
    ::testing::Values(SortCase{"FileOrder", kSortFileOrder, {1, 2, 3, 4}, "Name (File order)"},
                      SortCase{"Type", ccType, {4, 2, 3, 1}, "Name"},
                      SortCase{"Name", ccName, {2, 3, 1, 4}, "Name (Alphabetical order)"},
                      SortCase{"Date", ccDate, {2, 3, 1, 4}, "Name (Date order)"},
                      SortCase{"Time", ccTime, {4, 1, 3, 2}, "Name"},
                      SortCase{"Zone", ccZone, {4, 2, 3, 1}, "Name"},
                      SortCase{"Place", ccPlace, {4, 3, 2, 1}, "Name"},
                      SortCase{"Country", ccCountry, {1, 2, 3, 4}, "Name"},
                      SortCase{"Latitude", ccLatitude, {2, 4, 1, 3}, "Name"},
                      SortCase{"Longitude", ccLongitude, {4, 3, 2, 1}, "Name"},
                      SortCase{"Coords", ccCoords, {1, 2, 3, 4}, "Name"},
                      SortCase{"Zodiac", ccZodiac, {1, 2, 3, 4}, "Name"},
                      SortCase{"Houses", ccHouses, {1, 2, 3, 4}, "Name"},
                      SortCase{"Rating", ccRating, {1, 2, 3, 4}, "Name"},
                      SortCase{"File", ccFile, {1, 2, 3, 4}, "Name"},
                      SortCase{"Folder", ccFolder, {1, 2, 3, 4}, "Name"},
                      SortCase{"RecordNumber", ccRecordNumber, {1, 2, 3, 4}, "Name"},
                      SortCase{"Comments", ccComments, {3, 2, 4, 1}, "Name"}),
    test::NameOfCase{});

// Keys that depend on today's date or on the weekday: the list follows the key.
TEST_F(ChartListingTest, DaysToBirthdayAndWeekdayOrderFollowTheirKeys)
{
    // These keys are checked against each other instead of a fixed order, as the days to a
    // birthday change with the day the test runs.
    for (int sortBy : {ccDaysToBirthday, ccDayOfWeek}) {
        for (int order : {0, kSortDescending}) {
            ChartListingOptions options;
            options.SortBy = sortBy;
            options.SortOrder = order;
            options.Columns.Columns = {{sortBy, 25}};
            ChartListingResult result = ListChartFile(path, options);
            ASSERT_EQ(result.Rows.size(), 4u);
            std::vector<std::string> keys;
            for (const auto& row : result.Rows)
                keys.push_back(row[0]);
            // Days are compared as numbers, because as text "10" would sort before "9".
            auto less = [&](const std::string& a, const std::string& b) {
                return sortBy == ccDaysToBirthday ? std::stoi(a) < std::stoi(b)
                                                  : WeekdayNames(a) < WeekdayNames(b);
            };
            // Turning the descending keys round lets one ascending check serve both directions;
            // equal neighbours pass it.
            if (order == kSortDescending)
                std::reverse(keys.begin(), keys.end());
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), less)) << sortBy;
        }
    }
}

TEST_F(ChartListingTest, RowsSplitTheListedNameAndTypeAndShowEachColumn)
{
    ChartListingOptions options;
    options.SortBy = ccDate;
    options.Columns.Columns = {{ccName, 130}, {ccType, 42}, {ccPlace, 50}, {ccComments, 200}};
    ChartListingResult result = ListChartFile(path, options);
    EXPECT_EQ(result.Title, "Sample charts");
    EXPECT_EQ(result.ChartCount, 4);
    ASSERT_EQ(result.Rows.size(), 4u);
    EXPECT_EQ(result.Rows[0],
              (std::vector<std::string>{"Adam Zorn", "Composite", "Cape Town", "alpha"}));
    EXPECT_EQ(result.Rows[3][1], "Coalescent");
    // The Listed arrays stay in file order whatever the sort: slot 1 is Maria Lopez although the
    // date sort puts her third. Name and type share one string, parted by a space and a tab, and
    // the rows show them as separate columns without that separator.
    EXPECT_EQ(ListedChartNames[1], "Maria Lopez \tProgressed");
    EXPECT_EQ(ListedChartDates[1], 19900315);
    // A date key is year * 10000 + month * 100 + day, with the sign put on the whole: 43, 3 and 15
    // give 430315, then -430315. Year 0 gives the key 0 whatever its month and day, so it falls
    // between negative and positive years.
    EXPECT_EQ(ListedChartDates[2], -430315);
    EXPECT_EQ(ListedChartDates[3], 0);
    EXPECT_EQ(ListedChartOrder[0], 0);
}

TEST_F(ChartListingTest, SelectionAndScrollPositions)
{
    // Positions count from 1. Asking for 0 selects the first chart without scrolling, -1 selects
    // nothing, and 5, one past the end, selects nothing but still scrolls to 4.
    struct {
        std::int32_t asked, selected, scrolled;
    } cases[] = {{-1, -1, -1}, {0, 1, -1}, {2, 2, 4}, {4, 4, 4}, {5, -1, 4}};
    for (const auto& c : cases) {
        ChartListingOptions options;
        options.SelectPosition = c.asked;
        ChartListingResult result = ListChartFile(path, options);
        EXPECT_EQ(result.SelectedPosition, c.selected) << c.asked;
        EXPECT_EQ(result.ScrollPosition, c.scrolled) << c.asked;
    }
}

TEST_F(ChartListingTest, ListingClearsTheStaleMarkAndAnEmptyFileKeepsTheArrays)
{
    ChartListingStale = true;
    ListChartFile(path, {});
    EXPECT_FALSE(ChartListingStale);
    ASSERT_EQ(ListedChartCount, 4);

    const std::string empty = folder + "empty.ZNcht";
    // Starts at a non-zero value so that the 0 checked below must come from CreateChartFile.
    int status = -1;
    CreateChartFile(empty, ChartFileV67, "Nothing yet", status);
    ASSERT_EQ(status, 0);
    ChartListingResult result = ListChartFile(empty, {});
    EXPECT_TRUE(result.Opened);
    EXPECT_EQ(result.ChartCount, 0);
    EXPECT_TRUE(result.Rows.empty());
    EXPECT_EQ(result.SelectedPosition, -1);
    // After an empty file the result and the globals disagree on purpose: ChartCount is 0 while
    // ListedChartCount still describes the previous file. Code that reads the arrays must not take
    // them to belong to the file listed last.
    EXPECT_EQ(ListedChartCount, 4) << "an empty file leaves the last listing";

    ChartListingResult missing = ListChartFile(folder + "missing.ZNcht", {});
    EXPECT_FALSE(missing.Opened);
}

TEST_F(ChartListingTest, DatesAreShownInTheDefaultCalendarStyleAndTheSwitchComesBack)
{
    // Turned off first so that the check after the listing can tell whether the call put the
    // option back; the dates must still come out without the OS and NS marks.
    ProgramSettings.CalendarUseDefault = false;
    ApplySettingsSnapshots();
    ChartListingOptions options;
    options.Columns.Columns = {{ccDate, 73}};
    ChartListingResult result = ListChartFile(path, options);
    EXPECT_FALSE(CurrentValueTextOptions().calendarUseDefault);
    ASSERT_EQ(result.Rows.size(), 4u);
    EXPECT_EQ(result.Rows[0][0].find(" OS"), std::string::npos);
    EXPECT_EQ(result.Rows[0][0].find(" NS"), std::string::npos);
}

struct NameCase {
    const char* label;
    const char* name;
    int eventType, nameOrder;
    const char* listed;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no chart file or fixture, as ListedChartName works from a record and a name order alone.
class ListedNames : public ::testing::TestWithParam<NameCase> {};

// With order 0 the last word moves to the front, so "John Paul Smith" becomes "Smith, John Paul".
// A name that has a comma, a single word, or event type 3 or 4 stays as it is. Order 1 keeps the
// word order and trims the outer spaces.
TEST_P(ListedNames, SurnameFirstRules)
{
    ChartRecord c;
    c.Details.Name = GetParam().name;
    c.EventType = static_cast<std::uint8_t>(GetParam().eventType);
    EXPECT_EQ(ListedChartName(c, GetParam().nameOrder), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedNames,
    ::testing::Values(NameCase{"TwoWords", "John Smith", 1, 0, "Smith, John"},
                      NameCase{"ThreeWords", "John Paul Smith", 2, 0, "Smith, John Paul"},
                      NameCase{"AlreadyHasComma", "Smith, John", 1, 0, "Smith, John"},
                      NameCase{"EventKeepsName", "Moon Landing", 3, 0, "Moon Landing"},
                      NameCase{"HoraryKeepsName", "Lost Ring", 4, 0, "Lost Ring"},
                      NameCase{"AsGivenOrder", "  John Smith  ", 1, 1, "John Smith"},
                      NameCase{"OneWord", "Cher", 2, 0, "Cher"},
                      NameCase{"NoNameAtAll", "", 0, 0, "(No name)"}),
    [](const auto& info) { return std::string(info.param.label); });

// A 384-byte record of the other chart-wheel program's files at its offsets:
//   0 class | 2 name(24) | 26 month | 27 day | 28 year i16 | 30 hour | 48 "AM"/"PM" |
//  65 place(24) | 120 house code
std::string OstrelRecordBytes(int chartClass, const char* name, int year)
{
    return test::Bytes(384)
        .U8(chartClass)
        .At(2)
        .Text(name, 24)
        .U8(7)
        .U8(4)
        .I16(year)
        .U8(9)
        .At(48)
        .Text("AM", 2)
        .At(65)
        .Text("Lima", 24)
        .At(120)
        .U8(12);
}

TEST_F(ChartListingTest, OstrelFileListsOnlyNatalChartsWithTheirOwnRecords)
{
    const std::string ost = folder + "wheel.ost";
    // A 128-byte header comes before the records, so record n starts at 128 + (n - 1) * 384;
    // record 3 is at 896.
    std::string bytes = test::Bytes(128).Text("Wheel 1", 7);
    bytes += OstrelRecordBytes(1, "Alma Ruiz", 1961);
    bytes += OstrelRecordBytes(2, "Progressed Alma", 1970);
    bytes += OstrelRecordBytes(1, "Bruno Diaz", 1975);
    bytes += OstrelRecordBytes(4, "Return Bruno", 1980);
    bytes += OstrelRecordBytes(1, "Carla Soto", 1983);
    test::WriteFileBytes(ost, bytes);

    ChartListingOptions options;
    options.Columns.Columns = {{ccName, 130}, {ccRecordNumber, 25}, {ccDate, 73}};
    ChartListingResult result = ListChartFile(ost, options);
    ASSERT_TRUE(result.Opened);
    EXPECT_EQ(result.Kind, ChartFileOstrel);
    ASSERT_EQ(ListedChartCount, 3);
    // Records of class 2 and 4 are left out but still counted, so the listed charts keep file
    // numbers 1, 3 and 5. The leading 0 is the unused slot 0.
    EXPECT_EQ(ListedChartRecords, (std::vector<std::int32_t>{0, 1, 3, 5}));
    // Slot 2 is the second listed chart, Bruno Diaz of 4 July 1975, not the second record in the
    // file.
    EXPECT_EQ(ListedChartDates[2], 19750704);
    ASSERT_EQ(result.Rows.size(), 3u);
    EXPECT_EQ(result.Rows[1][0], "Bruno Diaz");
    EXPECT_EQ(result.Rows[1][1], "3");
    EXPECT_EQ(result.Rows[2][0], "Carla Soto");
    EXPECT_EQ(result.Rows[2][1], "5");
    // Leaving records out is normal for this kind of file and must not show the user a message.
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
