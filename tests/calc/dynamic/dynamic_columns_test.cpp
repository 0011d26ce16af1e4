// SPDX-License-Identifier: AGPL-3.0-or-later
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_columns.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/report_writer.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how the column layout of the dynamic report is read from, chosen by and saved to
// dyncols.ini. SetUp only builds the path in a temporary folder, so a test that writes nothing
// runs against a missing file. The tests then write raw ini text or save a layout, read it back
// and compare two flat lists, the column kinds and the left edges. Columns count from 1, and the
// entry after the last one holds the right edge of the report, so the list of edges is one longer
// than the list of kinds.
class DynamicColumnsTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
        folder = test::MakeTempFolder("dyncols");
        file = folder + "dyncols.ini";
    }

    std::vector<int> Kinds(const DynamicColumnLayout& layout) const
    {
        std::vector<int> kinds;
        for (int i = 1; i <= layout.Count; ++i)
            kinds.push_back(layout.Columns[static_cast<std::size_t>(i)].Kind);
        return kinds;
    }
    std::vector<float> Lefts(const DynamicColumnLayout& layout) const
    {
        std::vector<float> lefts;
        for (int i = 1; i <= layout.Count + 1; ++i)
            lefts.push_back(layout.Columns[static_cast<std::size_t>(i)].Left);
        return lefts;
    }

    std::string folder, file;
};

TEST_F(DynamicColumnsTest, DefaultLayoutWithoutAFile)
{
    const DynamicColumnLayout layout = ReadDynamicColumns(false, false, file);
    EXPECT_EQ(Kinds(layout), (std::vector<int>{2, 3, 6, 7, 10, 11, 12, 14, 15, 18, 21}));
    // From 4 by the default widths 48, 30, 48, 33, 50, 80, 80, 40, 50, 70, 70.
    EXPECT_EQ(Lefts(layout),
              (std::vector<float>{4, 52, 82, 130, 163, 213, 293, 373, 413, 463, 533, 603}));
    EXPECT_EQ(layout.RightEdge(), 603);
    // Reading falls back to the defaults in memory and must not create the file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The section and the chart columns follow the requests of the run.
TEST_F(DynamicColumnsTest, RequestsChooseTheSectionAndChartColumns)
{
    // Builds a request from its two chart ids alone; equal ids mean the positions come from the
    // radix chart itself.
    auto entry = [](int radix, int pos) {
        DynamicRequestListEntry e;
        e.RadixChartId = static_cast<std::int16_t>(radix);
        e.PosChartId = static_cast<std::int16_t>(pos);
        return e;
    };
    // Both flags start as true so that the false results below prove the call sets them. The first
    // element of each list is an empty placeholder, as requests count from 1.
    bool different = true, several = true;
    const std::vector<DynamicRequestListEntry> one = {{}, entry(3, 3)};
    DynamicRequestColumnFlags(one, different, several);
    EXPECT_FALSE(different);
    EXPECT_FALSE(several);
    EXPECT_EQ(InitDynRepColumns(one, file).Count, 11);

    // Two requests, each with one chart for both roles, add a single chart column: 11 + 1 = 12.
    const std::vector<DynamicRequestListEntry> two = {{}, entry(3, 3), entry(4, 4)};
    DynamicRequestColumnFlags(two, different, several);
    EXPECT_FALSE(different);
    EXPECT_TRUE(several);
    DynamicColumnLayout layout = InitDynRepColumns(two, file);
    EXPECT_EQ(layout.Count, 12);
    EXPECT_EQ(layout.Columns[12].Kind, dckChart1);
    // This call takes several before different, while DynamicRequestColumnFlags takes them the
    // other way round. Both are bool, so the compiler would not notice a swap.
    EXPECT_EQ(DynamicColumnsSection(several, different), "Columns R");

    // Entry (3, 5) takes its positions from another chart than its radix, which sets the second
    // flag and adds a second chart column: 11 + 2 = 13.
    const std::vector<DynamicRequestListEntry> mixed = {{}, entry(3, 3), entry(3, 5)};
    DynamicRequestColumnFlags(mixed, different, several);
    EXPECT_TRUE(different);
    EXPECT_TRUE(several);
    layout = InitDynRepColumns(mixed, file);
    EXPECT_EQ(layout.Count, 13);
    EXPECT_EQ(layout.Columns[13].Kind, dckChart2);
    EXPECT_EQ(layout.RightEdge(), layout.Columns[13].Left + 200);
    EXPECT_EQ(DynamicColumnsSection(several, different), "Columns RD");

    // The run writer loads them for the program's request list.
    DynamicState.RequestList = mixed;
    // The writer works on DynamicState, so the request list has to be in place before the columns
    // are loaded. Both flags are set for this list, hence the section "Columns RD"; its one column
    // starts at 10 and is 200 wide by default, giving the right edge 210.
    ReportWriter writer{DynamicState};
    test::WriteFileBytes(file, "[Columns RD]\r\nColWidth1=10\r\nColTypes1=22\r\n");
    writer.InitDynRepColumns(file);
    EXPECT_EQ(DynamicState.DynamicReportColumns.Count, 1);
    EXPECT_EQ(DynamicState.DynamicReportColumns.Columns[1].Kind, dckChart1);
    EXPECT_EQ(DynamicState.DynamicReportColumns.RightEdge(), 210);
}

struct ColumnsCase {
    const char* name;
    const char* ini; // the section "Columns " of dyncols.ini
    std::vector<int> kinds;
    std::vector<float> lefts; // left edges
};

class DynamicColumnsFileTest : public DynamicColumnsTest,
                               public ::testing::WithParamInterface<ColumnsCase> {};

TEST_P(DynamicColumnsFileTest, ReadsTheSection)
{
    // The section header is put in front here, so a case supplies only the keys. A case that opens
    // with another header leaves this section empty.
    test::WriteFileBytes(file, std::string("[Columns ]\r\n") + GetParam().ini);
    const DynamicColumnLayout layout = ReadDynamicColumns(false, false, file);
    EXPECT_EQ(Kinds(layout), GetParam().kinds);
    std::vector<float> lefts = Lefts(layout);
    // The right edge: the last left edge and the last kind's default width.
    EXPECT_EQ(lefts.back(),
              lefts[lefts.size() - 2] + DynamicColumnDefaultWidth(GetParam().kinds.back()));
    // The right edge has been checked above; the cases list left edges only.
    lefts.pop_back();
    EXPECT_EQ(lefts, GetParam().lefts);
}

// Despite its name, ColWidth holds a left edge, here 10 times the column number. The kind wraps at
// 24 to stay valid: column 25 gets edge 250 and kind 0, so the longer lists test the limit on the
// count and not a bad kind.
std::string Keys(int count)
{
    std::string ini;
    for (int i = 1; i <= count; ++i)
        ini += "ColWidth" + std::to_string(i) + "=" + std::to_string(10 * i) + "\r\nColTypes" +
               std::to_string(i) + "=" + std::to_string((i - 1) % 24) + "\r\n";
    return ini;
}

std::vector<int> KindsUpTo(int count)
{
    std::vector<int> kinds;
    for (int i = 1; i <= count; ++i)
        kinds.push_back((i - 1) % 24);
    return kinds;
}

std::vector<float> LeftsUpTo(int count)
{
    std::vector<float> lefts;
    for (int i = 1; i <= count; ++i)
        lefts.push_back(static_cast<float>(10 * i));
    return lefts;
}

// The cases keep only the c_str() pointers of these strings, so they must live as long as the
// tests; a temporary would leave a dangling pointer.
const std::string kFive = Keys(5);
const std::string kTwentyFour = Keys(24);
const std::string kTwentyFive = Keys(25);
const std::string kThirty = Keys(30);

// In ZeroWidthStopsTheReading five ColWidth keys give five columns, but the edges 300 and 400
// after the zero are ignored. Column 3 falls back to 82, left of column 2 at 100: edges are
// neither sorted nor shifted to fit.
INSTANTIATE_TEST_SUITE_P(
    Dyncols, DynamicColumnsFileTest,
    ::testing::Values(
        // Five columns named: five columns, whatever the default count.
        ColumnsCase{"FiveColumns", kFive.c_str(), {0, 1, 2, 3, 4}, {10, 20, 30, 40, 50}},
        // A left edge of 0 for column 3 keeps columns 3 to 5 at their defaults;
        // the right edge follows the last column's default width.
        ColumnsCase{"ZeroWidthStopsTheReading",
                    "ColWidth1=10\r\nColTypes1=16\r\nColWidth2=100\r\nColWidth3=0\r\n"
                    "ColWidth4=300\r\nColWidth5=400\r\n",
                    {16, 3, 6, 7, 10},
                    {10, 100, 82, 130, 163}},
        // Kinds default to the column's default kind; one outside 0..23 too.
        ColumnsCase{"KindsKeepTheirDefaults",
                    "ColWidth1=5\r\nColWidth2=50\r\nColTypes2=24\r\n",
                    {2, 3},
                    {5, 50}},
        // A gap in the keys ends the count.
        ColumnsCase{"CountEndsAtTheFirstMissingKey", "ColWidth1=5\r\nColWidth3=50\r\n", {2}, {5}},
        ColumnsCase{"TwentyFourColumns", kTwentyFour.c_str(), KindsUpTo(24), LeftsUpTo(24)},
        // More than 24 columns: the first 24, with the right edge after them.
        ColumnsCase{"TwentyFiveClampedTo24", kTwentyFive.c_str(), KindsUpTo(24), LeftsUpTo(24)},
        ColumnsCase{"ThirtyClampedTo24", kThirty.c_str(), KindsUpTo(24), LeftsUpTo(24)},
        // Another section of the file is not read.
        ColumnsCase{"OtherSectionIgnored",
                    "[Columns R]\r\nColWidth1=5\r\n",
                    {2, 3, 6, 7, 10, 11, 12, 14, 15, 18, 21},
                    {4, 52, 82, 130, 163, 213, 293, 373, 413, 463, 533}}),
    test::NameOfCase{});

TEST_F(DynamicColumnsTest, SavedLayoutReadsBackAndReplacesTheFileWhole)
{
    // ColWidth12 lies beyond the gap after column 1, so the count is 1. The save below has to drop
    // such leftover keys, or they would count again once columns 2 to 11 were filled, yet keep the
    // comment line and the other section.
    test::WriteFileBytes(file, "; the user's column layouts\r\n[Columns R]\r\nColWidth1=7\r\n"
                               "[Columns ]\r\nColWidth1=9\r\nColWidth12=99\r\nColTypes12=4\r\n");
    DynamicColumnLayout layout = ReadDynamicColumns(false, false, file);
    ASSERT_EQ(layout.Count, 1);
    layout = DefaultDynamicColumns(false, false);
    // Column 1 keeps its default, kind 2 at 4; the fractional edge in column 2 checks that saving
    // does not round.
    layout.Count = 3;
    layout.Columns[2] = {dckAge, dcaLeft, 60.5f};
    layout.Columns[3] = {dckChart2, dcaLeft, 90};
    ASSERT_TRUE(SaveDynamicColumns(layout, false, false, file));
    EXPECT_EQ(test::ReadFileBytes(file),
              "; the user's column layouts\r\n[Columns R]\r\nColWidth1=7\r\n"
              "[Columns ]\r\nColWidth1=4\r\nColTypes1=2\r\n"
              "ColWidth2=60.5\r\nColTypes2=15\r\nColWidth3=90\r\n"
              "ColTypes3=23\r\n");
    const DynamicColumnLayout back = ReadDynamicColumns(false, false, file);
    EXPECT_EQ(Kinds(back), (std::vector<int>{dckPoint1House, dckAge, dckChart2}));
    // The right edge is not among the saved keys; reading derives it as 90 + 200 = 290.
    EXPECT_EQ(Lefts(back), (std::vector<float>{4, 60.5f, 90, 290}));
    // Written through a temporary file renamed over the old one: nothing else
    // is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);

    // A layout can be saved with 1 to 24 columns; the counts just outside are refused by the
    // return value, not by an exception.
    layout.Count = 25;
    EXPECT_FALSE(SaveDynamicColumns(layout, false, false, file));
    layout.Count = 0;
    EXPECT_FALSE(SaveDynamicColumns(layout, false, false, file));
}

// Valid kinds run from 0 to 23, so 24 and -1 are the nearest values that must throw. Reading a
// file is more lenient: there a kind of 24 is replaced by the column's default.
TEST_F(DynamicColumnsTest, KindOutsideTheTableFails)
{
    EXPECT_EQ(DynamicColumnHeader(dckPos1DR), "Pos1");
    EXPECT_EQ(DynamicColumnLongName(dckChart2), "Alt. Rad. Posns Chart");
    EXPECT_THROW(DynamicColumnHeader(24), VbError);
    EXPECT_THROW(DynamicColumnDefaultWidth(-1), VbError);
}

} // namespace
} // namespace zn
