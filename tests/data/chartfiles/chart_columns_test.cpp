// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/text/regional_settings.h"
#include "data/chartfiles/chart_columns.h"
#include "data/chartfiles/chart_date_keys.h"
#include "data/chartfiles/chart_names.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how column layouts are stored, read back and defaulted, how a found chart turns into row
// cells and sort numbers, how dates map to whole numbers, and how chart names are picked. The
// fixture serves the layout tests: values written under the "Columns ChartDB" section are what
// LoadListColumns reads for the owner "ChartDB", and SetupChartListColumns then turns the layout
// into headers. Program state is shared between tests, so it is reset before and after each test
// of the fixture. The chart tests instead start from one sample entry, FoundChart, and change only
// the fields they need.
class ListColumns : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // A fatal failure in SetUp keeps the test body from running, so no test writes settings
        // without this folder.
        ASSERT_TRUE(MakeFolderPath(FolderPaths[fpSettings]));
    }
    void TearDown() override { test::ResetProgramState(); }
    // Optional so that the home is built inside SetUp, after the reset, and not together with the
    // fixture. It is destroyed with the fixture, after TearDown.
    std::optional<test::TempHome> home;

    void Store(const char* key, double value)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(WriteIniValue("Columns ChartDB", key, value, FormSettingsFile()));
    }
};

TEST_F(ListColumns, StoredValuesOutsideTheirRangesReadAsTheLowBound)
{
    Store("NumColumns", 4);
    Store("Col1Type", 30);
    Store("Col1Width", 2);
    Store("Col2Type", 5);
    // A width that is too large also falls to the low bound 5, not to the nearest upper limit.
    // Type and width are checked apart: the type 5 of this column is kept as ccPlace.
    Store("Col2Width", 900);
    Store("Col3Type", -1);
    Store("Col3Width", 120);
    // Column 4 has no keys at all.
    ListColumnLayout layout;
    LoadListColumns("ChartDB", layout);
    // The count comes from NumColumns, not from the keys present, so column 4 exists with
    // low-bound values. Column() counts from 1.
    ASSERT_EQ(layout.Count(), 4);
    EXPECT_EQ(layout.Column(1).Type, ccType);
    EXPECT_EQ(layout.Column(1).Width, 5);
    EXPECT_EQ(layout.Column(2).Type, ccPlace);
    EXPECT_EQ(layout.Column(2).Width, 5);
    EXPECT_EQ(layout.Column(3).Type, ccType);
    EXPECT_EQ(layout.Column(3).Width, 120);
    EXPECT_EQ(layout.Column(4).Type, ccType);
    EXPECT_EQ(layout.Column(4).Width, 5);
}

TEST_F(ListColumns, TooManyColumnsGiveNoneAndTheOwnersDefaultFollows)
{
    Store("NumColumns", 25);
    ListColumnLayout layout;
    // This entry must vanish: it shows that a refused column count empties the layout instead of
    // leaving the old one.
    layout.Columns = {{ccName, 100}};
    LoadListColumns("ChartDB", layout);
    EXPECT_EQ(layout.Count(), 0);
    // The layout is empty here, so the headers come from the default for "ChartDB", which is also
    // written back into the layout.
    std::vector<ListColumnHeader> headers = SetupChartListColumns("ChartDB", layout, 1.0);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].Text, "Name");
    EXPECT_EQ(headers[0].Width, 130);
    EXPECT_EQ(headers[1].Text, "Date");
    EXPECT_EQ(headers[1].Width, 73);
    EXPECT_EQ(headers[2].Text, "Type");
    EXPECT_EQ(headers[2].Width, 42);
    EXPECT_EQ(layout.Count(), 3) << "the default becomes the layout";
}

TEST_F(ListColumns, MissingSectionLeavesTheLayoutEmpty)
{
    ListColumnLayout layout;
    LoadListColumns("ChartSearch", layout);
    EXPECT_EQ(layout.Count(), 0);
}

TEST_F(ListColumns, SavedLayoutReadsBack)
{
    ListColumnLayout saved;
    // The widths lie above the low bound 5, so reading replaces none of them.
    saved.Columns = {{ccDayOfWeek, 40}, {ccComments, 200}, {ccRecordNumber, 25}};
    ASSERT_TRUE(SaveListColumns("ChartSearch", saved));
    ListColumnLayout read;
    LoadListColumns("ChartSearch", read);
    ASSERT_EQ(read.Count(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(read.Column(n).Type, saved.Column(n).Type);
        EXPECT_EQ(read.Column(n).Width, saved.Column(n).Width);
    }
}

TEST(ListColumnDefaults, OwnersAndScreenScale)
{
    ListColumnLayout search = DefaultListColumns("ChartSearch", 1.25);
    ASSERT_EQ(search.Count(), 5);
    EXPECT_EQ(search.Column(4).Type, ccFile);
    EXPECT_EQ(search.Column(5).Width, 250);
    ListColumnLayout main = DefaultListColumns("frmChartSel", 1.0, 400);
    ASSERT_EQ(main.Count(), 3);
    EXPECT_EQ(main.Column(1).Width, 60);
    EXPECT_EQ(main.Column(2).Type, ccRecordNumber);
    EXPECT_EQ(main.Column(3).Width, 309);
    // An owner without a default gets an empty layout, not an error.
    EXPECT_EQ(DefaultListColumns("Other", 1.0).Count(), 0);
}

// Zone hours and longitude count west as positive, so this Indian place has -5.5 and -77.25. The
// place is padded with blanks, which the row text has to lose.
FoundChartEntry FoundChart()
{
    FoundChartEntry e;
    e.Folder = "/charts/";
    e.FileName = "family.ZNcht";
    e.ChartName = "Ida Berg";
    e.ChartTypeText = "Female";
    e.DateTime.year = 1990;
    e.DateTime.month = 3;
    e.DateTime.day = 16;
    e.DateTime.hour = 13;
    e.DateTime.minute = 5;
    e.DateTime.second = 9;
    e.Zone = MakeZoneRecord(-5.5f, "IST");
    e.Latitude = 12.5f;
    e.Longitude = -77.25f;
    e.Place = "Bangalore           ";
    e.RecordNumber = 42;
    e.DaysToBirthday = 17;
    return e;
}

TEST(FoundCharts, SortValuesAreWholeNumbers)
{
    const FoundChartEntry e = FoundChart();
    // 19900316 is above 2^24: as a Single it would equal 19900315's neighbour.
    EXPECT_EQ(ChartColumnSortValue(e, ccDate), 19900316);
    // Above 2^24 a Single holds only even whole numbers: 19900315 would round to 19900316, and the
    // two days would sort as equal.
    EXPECT_NE(ChartColumnSortValue(e, ccDate), 19900315);
    EXPECT_EQ(ChartColumnSortValue(e, ccTime), 13 * 3600 + 5 * 60 + 9);
    // Hours become seconds: -5.5 * 3600 = -19800. The coordinates become arc seconds the same way,
    // 12.5 * 3600 = 45000.
    EXPECT_EQ(ChartColumnSortValue(e, ccZone), -19800);
    EXPECT_EQ(ChartColumnSortValue(e, ccLatitude), 45000);
    EXPECT_EQ(ChartColumnSortValue(e, ccLongitude), -278100);
    EXPECT_EQ(ChartColumnSortValue(e, ccRecordNumber), 42);
    EXPECT_EQ(ChartColumnSortValue(e, ccDaysToBirthday), 17);
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(ChartColumnSortValue(e, ccDayOfWeek), 6) << "16 March 1990 was a Friday";
    // A text column has no sort number and gives 0.
    EXPECT_EQ(ChartColumnSortValue(e, ccPlace), 0);
}

TEST(FoundCharts, RowKeyAndCellsFollowTheLayout)
{
    ScopedRegionalSettings regional(false, true);
    ListColumnLayout layout;
    // The widths of 1 show that the cells are not cut to the column width. 99 is no known column
    // type and gives the cell "?".
    layout.Columns = {{ccName, 1}, {ccPlace, 1},     {ccRecordNumber, 1},
                      {ccFile, 1}, {ccDayOfWeek, 1}, {99, 1}};
    FoundChartRow row = FoundChartRowTexts(7, FoundChart(), layout, ChartFileV67);
    EXPECT_EQ(row.Key, "K7");
    EXPECT_EQ(row.Cells, (std::vector<std::string>{"Ida Berg", "Bangalore", "42", "family.ZNcht",
                                                   "Friday", "?"}));
}

TEST(FoundCharts, CommentColumnReadsTheChartsOwnFile)
{
    // A comment file of 32-byte records (Int32 next, 28 characters): record 1
    // heads the free list, record 2 holds the comment.
    const std::string chm = test::Bytes().I32(0).Fill(28, ' ').I32(0).Text("Found it here", 28);
    FoundChartEntry e = FoundChart();
    e.Folder = test::MakeTempFolder("found");
    e.FileName = "family.cht";
    // Records count from 1, so link 2 starts at byte 32.
    e.CommentLink = 2;
    // The comment file is found by the chart file's own base name, in the same folder.
    test::WriteFileBytes(e.Folder + "family.chm", chm);
    ListColumnLayout layout;
    layout.Columns = {{ccComments, 200}};
    EXPECT_EQ(FoundChartRowTexts(1, e, layout, ChartFileV5).Cells,
              std::vector<std::string>{"Found it here"});
}

// The number is year * 10000 + month * 100 + day, with the sign of the year put on the whole.
struct DateKeyCase {
    const char* name;
    int year, month, day;
    std::int32_t number;
};

// GoogleTest finds this by the argument's namespace and prints the case name instead of raw bytes.
void PrintTo(const DateKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateKeys : public ::testing::TestWithParam<DateKeyCase> {};

TEST_P(DateKeys, NumberAndBack)
{
    DateRecord d{static_cast<std::int16_t>(GetParam().year),
                 static_cast<std::uint8_t>(GetParam().month),
                 static_cast<std::uint8_t>(GetParam().day)};
    EXPECT_EQ(DateRecordNumber(d), GetParam().number);
    // Year 0 gives 0 for 31 December too, so month and day are lost and there is no way back.
    if (GetParam().year != 0) {
        EXPECT_EQ(static_cast<DateRecord>(DateRecordFromNumber(GetParam().number)), d);
    }
}

// For -43 the sign covers month and day as well: -(430000 + 315) = -430315, not -430000 + 315. The
// far years are the limits of the 16-bit year field, and their numbers still fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, DateKeys,
                         ::testing::Values(DateKeyCase{"Modern", 1990, 3, 15, 19900315},
                                           DateKeyCase{"BeforeChrist", -43, 3, 15, -430315},
                                           DateKeyCase{"YearZero", 0, 12, 31, 0},
                                           DateKeyCase{"FarPast", -32768, 1, 1, -327680101},
                                           DateKeyCase{"FarFuture", 32767, 12, 31, 327671231}),
                         test::NameOfCase{});

TEST(DateKeys, TimeOfDaySeconds)
{
    DateTimeRecord t;
    t.hour = 23;
    t.minute = 59;
    t.second = 59;
    // 23 * 3600 + 59 * 60 + 59 = 86399; the date fields play no part.
    EXPECT_EQ(TimeOfDaySeconds(t), 86399);
}

TEST(ChartNames, DisplayAndSecondNames)
{
    ChartRecord c;
    // The length is passed because a plain C string would end at the NUL. A name that starts with
    // NUL counts as empty, whatever follows it, so the base name is shown, trimmed.
    c.Details.Name = std::string("\0junk", 5);
    c.BaseDetails.Name = "  Partner  ";
    EXPECT_EQ(ChartDisplayName(c), "Partner");
    EXPECT_EQ(SecondChartName(c), "") << "no first name";
    c.BaseDetails.Name = "";
    EXPECT_EQ(ChartDisplayName(c), "(No name)");
    c.Details.Name = "Smith";
    c.BaseDetails.Name = "Smith";
    EXPECT_EQ(SecondChartName(c), "");
    // The two names are compared with case, so "SMITH" counts as a second name beside "Smith".
    c.BaseDetails.Name = "SMITH";
    EXPECT_EQ(SecondChartName(c), "SMITH");
}

TEST(ChartNames, EventChartNamesFollowTheDate)
{
    EXPECT_EQ(MakeEventChartName("transits for today", "1 Jan 2001"), "Transits 1 Jan 2001");
    EXPECT_EQ(MakeEventChartName("EVENT OF 3 May", "4 May 2001"), "Event of 4 May 2001");
    // Only a name that begins with the event wording is rebuilt; "Transit" further on leaves it
    // alone.
    EXPECT_EQ(MakeEventChartName("Ann Transit", "4 May 2001"), "Ann Transit");
}

} // namespace
} // namespace zn
