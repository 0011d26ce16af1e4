// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Exercises point selections, which hold a flag for each point in two columns plus a count for
// each column. Files built in a temporary folder are read into a selection, and the tests check
// the flags, the counts, the result code and the messages shown. Others cover inline lists,
// intersection, writing, loading a chart's own file and the editor lists. Displayed points, folder
// paths and the name of the edited file are shared program state, so the fixture resets before and
// after each test.
std::set<int> Column(const PointSelection& s, int column)
{
    std::set<int> points;
    for (int p = 1; p <= kMaxPoints; ++p)
        if (s.Selected(p, column))
            points.insert(p);
    return points;
}

// 22-byte records: a 20-byte name, then the Int16 flag (-1 selected).
std::string PointFileOf(std::initializer_list<int> selected, int records = 50)
{
    test::Bytes out;
    for (int p = 1; p <= records; ++p) {
        out.Text("P" + std::to_string(p), 20);
        // Unselected records hold 7 instead of 0, which shows that only -1 selects and not just
        // any nonzero flag.
        out.I16(std::find(selected.begin(), selected.end(), p) != selected.end() ? -1 : 7);
    }
    return out.Str();
}

class PointFiles : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder = test::MakeTempFolder("pts");
        // Set after the reset so that it applies to the fresh state; chart point files are named
        // without a folder.
        FolderPaths[fpPointsColors] = folder;
    }
    void TearDown() override { test::ResetProgramState(); }

    PointSelection Read(const std::string& bytes, std::int16_t* resultOut = nullptr)
    {
        test::WriteFileBytes(folder + "f.pts", bytes);
        PointSelection s;
        std::int16_t result = 5;
        ReadPointFile(folder + "f.pts", s, true, result);
        if (resultOut)
            *resultOut = result;
        return s;
    }

    // File names are appended directly, with no separator added here.
    std::string folder;
    ScopedRecordingMessages messages;
};

struct ColumnCase {
    const char* name;
    std::initializer_list<int> selected;
    std::set<int> column1, column2;
};

TEST_F(PointFiles, HeliocentricColumnFollowsTheRules)
{
    // Point 3 in column 1 becomes point 2 in column 2. When 2 and 3 are both selected they meet on
    // 2, so the counts are 2 and 1. Points 1 and 20 leave column 2 empty.
    const ColumnCase cases[] = {
        {"SunAndMercury", {3, 5}, {3, 5}, {2, 5}},
        {"EarthAndSunCountOnce", {2, 3}, {2, 3}, {2}},
        {"MoonAndNodeNeverHeliocentric", {1, 20}, {1, 20}, {}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PointSelection s = Read(PointFileOf(c.selected));
        EXPECT_EQ(Column(s, 1), c.column1);
        EXPECT_EQ(Column(s, 2), c.column2);
        EXPECT_EQ(s.count[1], static_cast<int>(c.column1.size()));
        EXPECT_EQ(s.count[2], static_cast<int>(c.column2.size()));
    }
}

TEST_F(PointFiles, ShortFilesAndExtraPoints)
{
    // Only ten records are written, so point 30 never reaches the file and must stay off.
    PointSelection s = Read(PointFileOf({3, 30}, 10)); // records 11..50 missing
    EXPECT_EQ(Column(s, 1), (std::set<int>{3}));

    // Ten extra points occupy 51 to 60 and are switched on by reading a file that does not mention
    // them. Together with point 3 the count is 11. The number must be set before the read.
    SetExtraPointCount(10);
    s = Read(PointFileOf({3}));
    EXPECT_TRUE(s.Selected(51, 1) && s.Selected(60, 2));
    EXPECT_FALSE(s.Selected(61, 1));
    EXPECT_EQ(s.count[1], 11);
}

TEST_F(PointFiles, EmptyAndMissingFilesLeaveTheSelection)
{
    std::int16_t result = 0;
    // Starts from a selection with 50 points on, so a read that cleared it would show in the
    // count.
    PointSelection s = DisplayedPoints;
    test::WriteFileBytes(folder + "empty.pts", "");
    ReadPointFile(folder + "empty.pts", s, true, result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(messages->Last().title, "Empty File");
    EXPECT_EQ(s.count[1], 50);

    // Cleared so that the single message expected below can only come from the missing file.
    messages->Clear();
    ReadPointFile(folder + "missing.pts", s, false, result);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(messages->shown.size(), 1u); // reported like any file that cannot be opened
    EXPECT_NE(messages->Last().text.find("Error 53"), std::string::npos);
    EXPECT_EQ(s.count[1], 50);
}

TEST_F(PointFiles, InlineListsSelectTwoDigitPointsOnly)
{
    SetExtraPointCount(10);
    PointSelection s;
    std::int16_t result = 9;
    // The list lies between the two ~| marks and is read two characters at a time: 01 03 xx 99 00
    // 02 03. The entries xx, 99 and 00 select nothing, the second 03 changes nothing, and 1213
    // after the second mark is ignored.
    ReadPointFile("any~|0103xx99000203~|1213", s, false, result);
    EXPECT_EQ(result, 9); // left as the caller set it
    EXPECT_EQ(Column(s, 1), (std::set<int>{1, 2, 3}));
    EXPECT_FALSE(s.Selected(51, 1)); // points above 50 are not forced on
}

TEST_F(PointFiles, IntersectionAndMidpointMembers)
{
    PointSelection a, b;
    for (int p : {1, 3, 5})
        a.Select(p, 1, true);
    for (int p : {3, 5, 7})
        b.Select(p, 1, true);
    // The result replaces the first selection, and its count is brought into line: {1, 3, 5} with
    // {3, 5, 7} leaves two points.
    IntersectPointSelections(a, b);
    EXPECT_EQ(Column(a, 1), (std::set<int>{3, 5}));
    EXPECT_EQ(a.count[1], 2);

    // The argument is also an output: the Sun is accepted but replaced by the Earth, while Mars
    // passes unchanged and the Ascendant is refused.
    std::int16_t point = ptSun;
    EXPECT_TRUE(CheckMidpointMember(point));
    EXPECT_EQ(point, ptEarth);
    point = ptAscendant;
    EXPECT_FALSE(CheckMidpointMember(point));
    point = ptMars;
    EXPECT_TRUE(CheckMidpointMember(point));
    EXPECT_EQ(point, ptMars);
}

TEST_F(PointFiles, WrittenFileReadsBackAndChartFilesLoadOnce)
{
    DisplayedPoints = PointSelection{};
    DisplayedPoints.Select(ptMars, 1, true);
    ASSERT_TRUE(WritePointFile(folder + "mars.pts", "mars", pfkDisplayed));
    EXPECT_EQ(test::ReadFileBytes(folder + "mars.pts").size(), 50u * 22);
    EXPECT_EQ(Column(Read(test::ReadFileBytes(folder + "mars.pts")), 1), (std::set<int>{ptMars}));

    ResetCalcChartList();
    // The explicit length of 9 keeps the zero byte and the text after it in the string. Loading
    // must cut the name at the zero byte.
    ChartSlot(1).PointFile = std::string("mars\0junk", 9);
    // Emptied so that Mars can only be on again because the chart's file was loaded.
    DisplayedPoints = PointSelection{};
    EXPECT_EQ(LoadChartPointFile(1, "", "", "plan&ch"), "mars");
    EXPECT_TRUE(DisplayedPoints.Selected(ptMars, 1));
    EXPECT_EQ(ChartSlot(1).PointFile, "mars");
    // With the file's name passed as the third argument, nothing is loaded and the returned name
    // is empty.
    EXPECT_EQ(LoadChartPointFile(1, "", "mars", "plan&ch"), "");
}

// A new file becomes the file being edited, and gives its editor the lists
// it shows: the displayed points on, the rest off, each with its glyph.
TEST_F(PointFiles, NewFilesOpenTheirEditor)
{
    DisplayedPoints = PointSelection{};
    DisplayedPoints.Select(ptMars, 1, true);
    ASSERT_TRUE(WritePointFile(folder + "a.pts", "a", pfkDisplayed));
    EXPECT_EQ(PointEditFile, "a");
    EXPECT_FALSE(IsExtraPointFileKind(pfkDisplayed));
    std::vector<PointEditorItem> on, off;
    // The caller supplies the glyph, here one byte per point. Each list entry is that glyph, a
    // space and the point's name.
    PointEditorLists(folder + "a.pts", on, off,
                     [](int point) { return std::string(1, char(180 + point)); });
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].point, ptMars);
    EXPECT_EQ(on[0].text, std::string(1, char(180 + ptMars)) + " " + PointNames[ptMars]);
    EXPECT_EQ(off.size(), 49u);
    ASSERT_TRUE(WritePointFile(folder + "b.etp", "b", pfkExtraTransiting));
    EXPECT_EQ(PointEditFile, "b");
    EXPECT_TRUE(IsExtraPointFileKind(pfkExtraTransiting));
    // A file of this extra point kind starts with no bytes, unlike the 50 records of a displayed
    // points file.
    EXPECT_EQ(test::ReadFileBytes(folder + "b.etp"), "");
}

} // namespace
} // namespace zn
