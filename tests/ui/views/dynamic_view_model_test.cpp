// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_columns.h"
#include "core/tables/vocabulary.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/views/dynamic_view_model.h"

namespace zn::test {
namespace {

DynamicColumnLayout Layout(std::initializer_list<std::pair<int, float>> columns, float right)
{
    DynamicColumnLayout layout;
    for (const auto& [kind, left] : columns) {
        ++layout.Count;
        layout.Columns[static_cast<std::size_t>(layout.Count)].Kind = kind;
        layout.Columns[static_cast<std::size_t>(layout.Count)].Left = left;
    }
    layout.Columns[static_cast<std::size_t>(layout.Count) + 1].Left = right;
    return layout;
}

class DynamicViewModelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        InitVocabulary();
    }
};

TEST_F(DynamicViewModelTest, EveryColumnTypeSortsByItsKey)
{
    // Type -> sort key: point 1 (2), aspect (6), point 2 (3), E/X/L (1),
    // event type (5), position 1 (7), position 2 (8), else date/time (0).
    const int expected[kDynamicColumnKindCount] = {2, 0, 2, 6, 3, 0, 3, 1, 5, 5, 5, 0,
                                                   0, 0, 0, 0, 7, 0, 7, 8, 0, 8, 0, 0};
    for (int kind = 0; kind < kDynamicColumnKindCount; ++kind)
        EXPECT_EQ(DynamicSortKeyForColumn(kind), expected[kind]) << "type " << kind;
    EXPECT_EQ(DynamicSortKeyForColumn(-1), 0);
    EXPECT_EQ(DynamicSortKeyForColumn(24), 0);
    // No column chooses the weighting; the list names every key.
    for (int kind = 0; kind < kDynamicColumnKindCount; ++kind)
        EXPECT_NE(DynamicSortKeyForColumn(kind), 4);
    EXPECT_EQ(DynamicSortChoices().size(), 9U);
    EXPECT_EQ(DynamicSortChoices()[4], "Weighting");
}

TEST_F(DynamicViewModelTest, AnEdgeIsHitWithinFourPixels)
{
    const DynamicColumnLayout layout = Layout({{2, 4}, {3, 52}, {6, 82}}, 130);
    struct Case {
        double x, scale;
        int edge;
    };
    for (const Case& c : {Case{52, 1, 2}, Case{48, 1, 2}, Case{56, 1, 2}, Case{47, 1, 0},
                          Case{57, 1, 0}, Case{86, 1, 3}, Case{4, 1, 0}, Case{130, 1, 0},
                          Case{104, 2, 2}, Case{99, 2, 0}, Case{164, 2, 3}}) {
        EXPECT_EQ(DynamicColumnEdgeAt(layout, c.scale, c.x), c.edge) << c.x << " x" << c.scale;
    }
    // The header column under x: the last whose edge is left of it.
    EXPECT_EQ(DynamicHeaderColumnAt(layout, 1, 3), 0);
    EXPECT_EQ(DynamicHeaderColumnAt(layout, 1, 5), 1);
    EXPECT_EQ(DynamicHeaderColumnAt(layout, 1, 52), 1);
    EXPECT_EQ(DynamicHeaderColumnAt(layout, 1, 200), 3);
}

TEST_F(DynamicViewModelTest, ADraggedEdgeIsClampedAndMovesTheColumnsRightOfIt)
{
    DynamicColumnLayout layout = Layout({{2, 4}, {3, 52}, {6, 82}}, 130);
    const int minimum = DynamicResizeMinimum(layout, 3);
    EXPECT_EQ(minimum, 55);
    // Left of the previous edge + 3 stops there.
    EXPECT_EQ(DynamicResizePosition(20, minimum, 1), 55);
    EXPECT_EQ(DynamicResizePosition(70.4, minimum, 1), 70);
    EXPECT_EQ(DynamicResizePosition(20, minimum, 1.5), 82);
    // Dropped where it started: nothing changes.
    const DynamicColumnLayout before = layout;
    EXPECT_FALSE(ApplyDynamicColumnResize(layout, 3, 82, 1));
    EXPECT_EQ(layout, before);
    // Dropped at the clamp: column 3 and the right edge move by -27.
    EXPECT_TRUE(ApplyDynamicColumnResize(layout, 3, DynamicResizePosition(0, minimum, 1), 1));
    EXPECT_FLOAT_EQ(layout.Columns[2].Left, 52);
    EXPECT_FLOAT_EQ(layout.Columns[3].Left, 55);
    EXPECT_FLOAT_EQ(layout.RightEdge(), 103);
    // At scale 2 a drop at 130 pixels is report unit 65.
    EXPECT_TRUE(ApplyDynamicColumnResize(layout, 2, 130, 2));
    EXPECT_FLOAT_EQ(layout.Columns[2].Left, 65);
    EXPECT_FLOAT_EQ(layout.Columns[3].Left, 68);
    // The first column's edge cannot be dragged.
    EXPECT_FALSE(ApplyDynamicColumnResize(layout, 1, 100, 1));
}

TEST_F(DynamicViewModelTest, ChartColumnsComeBackTwentyThreeThenTwentyTwo)
{
    DynamicColumnLayout layout = Layout({{2, 4}, {3, 52}}, 82);
    EXPECT_EQ(AddDynamicChartColumns(layout, true, true), (std::vector<int>{23, 22}));
    ASSERT_EQ(layout.Count, 4);
    EXPECT_EQ(layout.Columns[3].Kind, 23);
    EXPECT_FLOAT_EQ(layout.Columns[3].Left, 82);
    EXPECT_EQ(layout.Columns[4].Kind, 22);
    EXPECT_FLOAT_EQ(layout.Columns[4].Left, 282);
    EXPECT_FLOAT_EQ(layout.RightEdge(), 482);
    // Present ones stay as they are.
    EXPECT_TRUE(AddDynamicChartColumns(layout, true, true).empty());
    DynamicColumnLayout one = Layout({{22, 4}}, 204);
    EXPECT_EQ(AddDynamicChartColumns(one, true, true), (std::vector<int>{23}));
    EXPECT_TRUE(AddDynamicChartColumns(one, false, false).empty());
    // A full table takes none.
    DynamicColumnLayout full;
    full.Count = kMaxDynamicReportColumns;
    EXPECT_TRUE(AddDynamicChartColumns(full, true, true).empty());
    EXPECT_EQ(full.Count, kMaxDynamicReportColumns);
}

TEST_F(DynamicViewModelTest, HeaderCellsSetTheLastRightEdgeAndSkipUnknownKinds)
{
    DynamicColumnLayout layout = Layout({{2, 4}, {99, 52}, {11, 82}}, 0);
    const auto cells = DynamicHeaderCells(layout, 1, 400, 3);
    ASSERT_EQ(cells.size(), 3U);
    EXPECT_EQ(cells[0].text, "P1 (H)");
    EXPECT_EQ(cells[0].textX, 4);
    EXPECT_FALSE(cells[0].separator);
    EXPECT_EQ(cells[1].text, "");
    EXPECT_EQ(cells[1].textX, 55);
    EXPECT_TRUE(cells[1].separator);
    EXPECT_EQ(cells[2].text, "Date");
    EXPECT_EQ(cells[2].right, 162);
    EXPECT_FLOAT_EQ(layout.RightEdge(), 162);
}

TEST_F(DynamicViewModelTest, PressDragAndArrowKeysFollowThePage)
{
    const DynamicPageState page{10, 20, 100}; // lines 11..30 on the page
    EXPECT_EQ(DynamicLineAtPress(0, 16, page), 0);
    EXPECT_EQ(DynamicLineAtPress(1, 16, page), 11);
    EXPECT_EQ(DynamicLineAtPress(16 * 19 + 15, 16, page), 30);
    EXPECT_EQ(DynamicLineAtPress(16 * 20, 16, page), 0);
    EXPECT_EQ(DynamicLineAtPress(40, 16, DynamicPageState{0, 20, 2}), 0);
    EXPECT_EQ(DynamicLineAtDrag(-50, 16, page), 11);
    EXPECT_EQ(DynamicLineAtDrag(5000, 16, page), 30);
    EXPECT_EQ(DynamicLineAtDrag(5000, 16, DynamicPageState{0, 20, 7}), 7);

    struct Case {
        int direction, selected;
        DynamicPageState page;
        int selectedAfter, topAfter;
    };
    for (const Case& c : {
             Case{1, 30, page, 31, 11},            // last row: the page follows by one
             Case{-1, 11, page, 10, 9},            // first row: back by one
             Case{1, 15, page, 16, 10},            // inside: no scroll
             Case{-1, 1, {0, 20, 100}, 1, 0},      // not past the first line
             Case{1, 100, {90, 20, 100}, 100, 90}, // nor past the last
             Case{1, 0, {0, 20, 100}, 1, 0},       // nothing chosen: the first line
             Case{1, 60, {0, 20, 100}, 61, 41},    // scrolled away: brought back
         }) {
        const DynamicKeyStep step = DynamicArrowKey(c.direction, c.selected, c.page);
        EXPECT_EQ(step.selected, c.selectedAfter) << c.direction << " from " << c.selected;
        EXPECT_EQ(step.top, c.topAfter) << c.direction << " from " << c.selected;
    }
    EXPECT_EQ(DynamicSelectionAfterDelete(100, 99), 99);
    EXPECT_EQ(DynamicSelectionAfterDelete(5, 99), 5);
    EXPECT_EQ(DynamicSelectionAfterDelete(1, 0), 0);
}

TEST_F(DynamicViewModelTest, PrintPagesCountTheHeaderLines)
{
    // 1000 units high, lines 16.5 high, no margins: 990 usable, 60 lines fit,
    // 55 on a page; three header lines.
    const std::string header = "Chart\r\nPeriod\r\nTransits";
    struct Case {
        int lines, pages, last;
    };
    for (const Case& c : {Case{10, 1, 13}, Case{52, 1, 55}, Case{53, 2, 1}, Case{0, 1, 3},
                          Case{107, 2, 55}, Case{108, 3, 1}}) {
        const DynamicPrintPlan plan = PlanDynamicPrint(c.lines, header, 1000, 0, 0, 16.5);
        EXPECT_EQ(plan.linesPerPage, 55);
        EXPECT_EQ(plan.headerLines, 3);
        EXPECT_EQ(plan.totalLines, c.lines + 3);
        EXPECT_EQ(plan.pages, c.pages) << c.lines << " lines";
        EXPECT_EQ(plan.lastPageLines, c.last) << c.lines << " lines";
    }
    EXPECT_EQ(DynamicPrintQuestion(PlanDynamicPrint(53, header, 1000, 0, 0, 16.5)),
              "Send 2 pages to printer? (Last page has 1 lines)");
    // Margins take their share: 1000 x (1 - 0.1 - 0.1 - 0.01) / 10 = 79 fit.
    EXPECT_EQ(PlanDynamicPrint(1, "", 1000, 0.1, 0.1, 10).linesPerPage, 74);
    // A page too short for the header still prints a line a page.
    EXPECT_EQ(PlanDynamicPrint(3, "", 50, 0, 0, 10).linesPerPage, 1);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DynamicViewModelTest, OnlyTheCurrentColumnSetIsReplaced)
{
    TempHome home;
    const std::string file = home / "dyncols.ini";
    // The other column set, with a comment and spacing the program never
    // writes: it must come back byte for byte.
    const std::string other = "[Columns RD]\r\n; kept\r\nColWidth1 = 4\r\nColTypes1=2\r\n"
                              "ColWidth2=52.5\r\nColTypes2=23\r\n\r\n";
    const std::string current = "[Columns ]\r\nColWidth1=4\r\nColTypes1=2\r\nColWidth2=60\r\n"
                                "ColTypes2=3\r\nColWidth3=90\r\nColTypes3=6\r\nColWidth4=130\r\n";
    {
        std::ofstream out(file, std::ios::binary);
        out << other << current << "[Zenthra]\r\nDynViewWidth=700\r\n";
    }
    const DynamicColumnLayout layout = Layout({{11, 4}, {7, 84}}, 117);
    ASSERT_TRUE(SaveDynamicViewColumns(layout, false, false, 812, file));
    const std::string after = ReadAll(file);
    EXPECT_NE(after.find(other), std::string::npos) << after;
    EXPECT_EQ(ReadDynamicViewWidth(file, 0), 812);
    const DynamicColumnLayout back = ReadDynamicColumns(false, false, file);
    ASSERT_EQ(back.Count, 2);
    EXPECT_EQ(back.Columns[1].Kind, 11);
    EXPECT_EQ(back.Columns[2].Kind, 7);
    EXPECT_FLOAT_EQ(back.Columns[2].Left, 84);
    // The keys of the columns beyond the set are gone from its section.
    const std::size_t start = after.find("[Columns ]");
    ASSERT_NE(start, std::string::npos);
    const std::string section = after.substr(start, after.find('[', start + 1) - start);
    for (const char* key : {"ColWidth3", "ColTypes3", "ColWidth4"})
        EXPECT_EQ(section.find(key), std::string::npos) << key;
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.Path()))
        files += entry.path().filename().string().find("dyncols") != std::string::npos;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(ReadDynamicViewWidth(home / "missing.ini", 640), 640);
}

// Texts measured in the roomy layout: the room each counts for its column,
// by the column's alignment (report units; columns 2000 wide from 4).
TEST_F(DynamicViewModelTest, AMeasuredTextCountsForItsOwnColumn)
{
    DynamicColumnLayout layout = Layout({{2, 4}, {3, 52}, {6, 82}}, 130);
    layout.Columns[2].Alignment = dcaRight;
    layout.Columns[3].Alignment = dcaCentred;
    const DynamicColumnLayout roomy = RoomyDynamicColumns(layout);
    EXPECT_EQ(roomy.Columns[2].Left, 2004);
    EXPECT_EQ(roomy.RightEdge(), 6004);
    EXPECT_EQ(roomy.Columns[2].Alignment, dcaRight);
    struct Span {
        const char* name;
        int from, to;
        std::vector<int> needed; // columns 0..3 afterwards
    };
    const Span spans[] = {
        {"left column from its edge", 14, 54, {0, 50, 0, 0}},
        {"right column to its edge", 3900, 4000, {0, 0, 104, 0}},
        {"centred column its width", 4100, 4130, {0, 0, 0, 30}},
        {"before the first column", 0, 3, {0, 0, 0, 0}},
        {"past the last column", 6100, 6200, {0, 0, 0, 0}},
        {"of no width", 20, 20, {0, 0, 0, 0}},
    };
    for (const Span& s : spans) {
        std::vector<int> needed(4, 0);
        NoteDynamicTextSpan(roomy, s.from, s.to, needed);
        EXPECT_EQ(needed, s.needed) << s.name;
    }
    // A wider text of the same column wins, a narrower one does not.
    std::vector<int> needed(4, 0);
    NoteDynamicTextSpan(roomy, 14, 54, needed);
    NoteDynamicTextSpan(roomy, 4, 24, needed);
    EXPECT_EQ(needed[1], 50);
}

// Widening: a column takes its text and a blank or its header and three
// blanks, whichever is wider; the later columns move right by what it grew,
// and a column with room to spare keeps its width.
TEST_F(DynamicViewModelTest, ColumnsWidenToTheirTextsAndHeaders)
{
    const auto header = [](const std::string&) { return 20; };
    DynamicColumnLayout layout = Layout({{2, 4}, {3, 52}, {6, 82}}, 130);
    WidenDynamicColumns(layout, {0, 60, 10, 0}, 5, header);
    // Column 1 wants 65 of its 48: 17 more; column 2 wants 35 of its 30: 5.
    EXPECT_EQ(layout.Columns[1].Left, 4);
    EXPECT_EQ(layout.Columns[2].Left, 69);
    EXPECT_EQ(layout.Columns[3].Left, 104);
    EXPECT_EQ(layout.RightEdge(), 152);

    DynamicColumnLayout roomy = Layout({{2, 4}, {3, 104}}, 204);
    const DynamicColumnLayout before = roomy;
    WidenDynamicColumns(roomy, {0, 30, 0}, 5, header);
    EXPECT_EQ(roomy, before);
}

} // namespace
} // namespace zn::test
