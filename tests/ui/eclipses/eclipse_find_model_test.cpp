// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_find_model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/eclipses/eclipse_columns.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

// The library itself, as the oracle (its macros after our headers).
#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Checks the logic behind an eclipse search and its report without opening a window. A form is
// loaded, changed, stored and turned into a search request or header text, and an EclipseSet is
// then selected from, laid out in columns, copied as text and counted into print pages. Mouse,
// keyboard and border-drag tests pass one EclipseReportState through successive calls, so the
// order of the calls inside a test matters. The column tests work on the global EclipseColumns and
// call InitEclipseColumnSet first. This fixture gives each test fresh program state and a
// temporary home, and a second fixture adds the calculation setup that real aspects need.
class EclipseFindModelTest : public ::testing::Test {
  protected:
    // The folders are created and MainSettingsFile is set only once the temporary home exists, so
    // the settings that a test saves land there.
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        for (int folder : {fpSettings, fpAppDataLocal})
            MakeFolderPath(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
    }
    // Runs in the order opposite to SetUp's end: the program state is reset while the temporary
    // home still exists, and only then is the home dropped.
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }

    // Optional so that SetUp can build the home after the reset and TearDown can end it at a
    // chosen moment, instead of both being tied to the fixture's own construction and destruction.
    std::optional<test::TempHome> home;
};

// Records 1..n, one day apart; the kind alternates when `mixed`.
EclipseSet Numbered(int n, bool mixed = false)
{
    // Counting starts at 1 so that an eclipse's number equals its row in the set, which is also
    // 1-based; the selection tests rely on this.
    EclipseSet set;
    for (int i = 1; i <= n; ++i) {
        if (mixed && i % 2 == 0)
            set.AddLunarEclipse(i, 2460000.5 + i, 1, 120, 0.5f, 0.4f, 1.4f, 100.0, 0, 60);
        else
            set.AddSolarEclipse(i, 2460000.5 + i, 2, 139, 0.34f, 1.05f, 19.4, 268);
    }
    return set;
}

// Walks the rows in ascending order, so the expected lists in the tests are sorted however the
// clicks were made.
std::vector<int> SelectedOf(const EclipseSet& set)
{
    std::vector<int> s;
    for (int i = 1; i <= set.Count(); ++i)
        if (set.Selected(i))
            s.push_back(i);
    return s;
}

// With nothing stored, the dates run ten years either side of the given year: 2026 gives 2016 to
// 2036. The second half saves a changed form and loads it again.
TEST_F(EclipseFindModelTest, FirstOpeningHasTheDefaultsAndASearchStoresEveryKey)
{
    const EclipseFindForm f = LoadEclipseFindSettings(2026, "Standard", "Default");
    EXPECT_EQ(f.DateFrom, "Jan 1 2016");
    EXPECT_EQ(f.DateTo, "Dec 31 2036");
    EXPECT_TRUE(f.AllSolar && f.AllLunar && f.AllSaros);
    EXPECT_FALSE(f.UseFixed || f.UseRadix);
    EXPECT_EQ(f.Saros, "100");
    EXPECT_EQ(f.FixedPos, "00°Ar00'00''");
    EXPECT_EQ(f.Aspects, "Standard");
    EXPECT_EQ(f.Points, "Default");

    EclipseFindForm g = f;
    g.SolarSelected = {false, true, false, true};
    g.LunarSelected = {true, false, false};
    g.AllSolar = false;
    g.Saros = " 145 ";
    CheckUseRadix(g, true);
    SaveEclipseFindSettings(g);
    // A chosen kind is stored as -1 but UseRadix as 1, so the loader has to take both as true. The
    // digit in the key is the zero-based index into SolarSelected.
    EXPECT_EQ(ReadIniString(kEclipseSearchSection, "Solar1"), "-1");
    EXPECT_EQ(ReadIniString(kEclipseSearchSection, "Solar0"), "0");
    EXPECT_EQ(ReadIniString(kEclipseSearchSection, "AllSolar"), "0");
    EXPECT_EQ(ReadIniString(kEclipseSearchSection, "UseRadix"), "1");
    // Loaded with another year and other set names on purpose: ten years before 2000 would be
    // 1990, so the 2016 expected below shows that stored values win over defaults. Saros comes
    // back without the blanks around it.
    const EclipseFindForm back = LoadEclipseFindSettings(2000, "x", "y");
    EXPECT_EQ(back.SolarSelected, g.SolarSelected);
    EXPECT_EQ(back.LunarSelected, g.LunarSelected);
    EXPECT_FALSE(back.AllSolar);
    EXPECT_TRUE(back.UseRadix);
    EXPECT_EQ(back.Saros, "145");
    EXPECT_EQ(back.DateFrom, "Jan 1 2016");
}

// Ticking one condition through its Check function clears the other, so fixed position and radix
// chart are not both on. The Aspects box belongs to either condition, FixedPos to the first, and
// Charts and Points to the second.
TEST_F(EclipseFindModelTest, TheAspectConditionsExcludeEachOtherAndEnableTheirBoxes)
{
    EclipseFindForm f;
    EXPECT_FALSE(EnabledControls(f).Aspects);
    CheckUseFixed(f, true);
    EXPECT_TRUE(EnabledControls(f).Aspects);
    EXPECT_TRUE(EnabledControls(f).FixedPos);
    EXPECT_FALSE(EnabledControls(f).Charts);
    CheckUseRadix(f, true);
    EXPECT_FALSE(f.UseFixed);
    EXPECT_TRUE(EnabledControls(f).Charts && EnabledControls(f).Points);
    EXPECT_FALSE(EnabledControls(f).FixedPos);
    CheckUseFixed(f, true);
    EXPECT_FALSE(f.UseRadix);
    // A list is enabled when its "all" box is off. AllLunar is left at its default here, which
    // keeps the lunar list disabled while the solar list opens.
    f.AllSolar = false;
    f.AllSaros = false;
    EXPECT_TRUE(EnabledControls(f).SolarList);
    EXPECT_FALSE(EnabledControls(f).LunarList);
    EXPECT_TRUE(EnabledControls(f).Saros);
}

TEST_F(EclipseFindModelTest, TypesTextAndHeaderFollowTheControls)
{
    struct Case {
        const char* name;
        bool allSolar, allLunar, allSaros;
        std::array<bool, 4> solar;
        std::array<bool, 3> lunar;
        const char* text;
    };
    // A group with no kind chosen drops out of the sentence together with its comma, and the "and"
    // goes too once only the Saros part remains. The third case shows the order of the kinds:
    // solar index 1 is Annular and 2 is Total, lunar index 2 is Total.
    const Case cases[] = {
        {"all",
         true,
         true,
         true,
         {},
         {},
         "All Solar Eclipses, All Lunar Eclipses, and All Saros "
         "Numbers"},
        {"no solar part", false, true, true, {}, {}, "All Lunar Eclipses, and All Saros Numbers"},
        {"chosen kinds",
         false,
         false,
         false,
         {false, true, true, false},
         {false, false, true},
         "Annular, Total Solar Eclipses, Total Lunar Eclipses, and Saros Number: 139"},
        {"nothing chosen", false, false, false, {}, {}, "Saros Number: 139"},
    };
    for (const Case& c : cases) {
        EclipseFindForm f;
        f.AllSolar = c.allSolar;
        f.AllLunar = c.allLunar;
        f.AllSaros = c.allSaros;
        f.SolarSelected = c.solar;
        f.LunarSelected = c.lunar;
        f.Saros = "139";
        EXPECT_EQ(EclipseTypesText(f), c.text) << c.name;
    }
    EclipseFindForm f;
    f.DateFrom = "1 Jan 2024";
    f.DateTo = "31 Dec 2026";
    EXPECT_EQ(SearchHeaderText(f, false),
              "Search Date Range: From 1 Jan 2024 To 31 Dec 2026\r\nEclipse Types: All Solar "
              "Eclipses, All Lunar Eclipses, and All Saros Numbers\r\nTimes reported are Eclipse "
              "Maximum");
    // One line each for the date range, the eclipse types and the meaning of the times. An aspect
    // condition puts two more between the last two, which makes the 5 expected below.
    EXPECT_EQ(HeaderLineCount(f), 3);
    f.UseRadix = true;
    f.ChartText = "N 1 Anna";
    f.Aspects = "Standard";
    f.Points = "Default";
    // The second argument changes only the closing line about the times; HeaderLineCount does not
    // take it, as the number of lines stays the same.
    const std::string h = SearchHeaderText(f, true);
    EXPECT_NE(h.find("\r\nEclipse Aspects: Find only eclipses with aspects to radix chart: N 1 "
                     "Anna\r\n  Aspect Set: Standard, Point Set: Default\r\nTimes reported are "
                     "exact Lunar Phase (full or new moon)"),
              std::string::npos);
    EXPECT_EQ(HeaderLineCount(f), 5);
}

// SarosBoxText reads a leading number, rounds it and holds it to 0..300, and text without a number
// becomes 0. SarosStepText does not apply that range: it steps from 300 to 301 and stops only at
// the ends of a 16-bit integer.
TEST_F(EclipseFindModelTest, SarosBoxIsHeldToItsRangeAndTheArrowsStopAtTheIntegerEnds)
{
    for (auto [in, out] : {std::pair{"400", "300"}, std::pair{"abc", "0"}, std::pair{"12.6", "13"},
                           std::pair{"-5", "0"}, std::pair{" 145 North", "145"}})
        EXPECT_EQ(SarosBoxText(in), out) << in;
    EXPECT_EQ(SarosStepText("300", 1), "301");
    EXPECT_EQ(SarosStepText("x", -1), "-1");
    EXPECT_EQ(SarosStepText("32767", 1), "32767");
    EXPECT_EQ(SarosStepText("-32768", -1), "-32768");
}

// The date a box held when it got the focus gives the year of a date typed
// without one; a box left with no date keeps the focus.
TEST_F(EclipseFindModelTest, ALeftDateBoxTakesTheYearItHeld)
{
    int month = -1, year = -1;
    DateBoxDefaults("14 Mar 2025", month, year);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(year, 2025);
    // Only the missing part is filled in: the typed May wins over the remembered March, and 2025
    // supplies the year. A complete date, as in the next check, ignores both defaults.
    EXPECT_EQ(LeftDateBoxText("9 May", month, year), "May 9 2025");
    EXPECT_EQ(LeftDateBoxText("1 Jan 2030", month, year), "Jan 1 2030");
    EXPECT_EQ(LeftDateBoxText("the 45th of Smarch", month, year), std::nullopt);
    // Text without a date sets both values to 0 instead of leaving the 3 and 2025 of the earlier
    // call in place.
    DateBoxDefaults("no date", month, year);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(year, 0);
    EXPECT_EQ(FixedPositionText("15 Taurus 30"), "15°Ta30'00''");
}

TEST_F(EclipseFindModelTest, ReadSearchParamsTakesKindsDatesAndRefusesABadDate)
{
    EclipseFindForm f;
    f.DateFrom = "1 Jan 2024";
    f.DateTo = "31 Dec 2026";
    f.AllSolar = false;
    f.SolarSelected = {false, false, true, false};
    f.AllSaros = false;
    // Above the range on purpose: the request is expected to carry 300, the same limit that
    // SarosBoxText applies to the box.
    f.Saros = "400";
    EclipseSearchRequest r;
    std::string message;
    ASSERT_TRUE(ReadSearchParams(f, r, message)) << message;
    EXPECT_EQ(r.SolarTypes, (std::array<bool, 4>{false, false, true, false}));
    // AllLunar is still on, so the request marks the three lunar kinds although none was ticked in
    // LunarSelected.
    EXPECT_EQ(r.LunarTypes, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(r.Saros, 300);
    EXPECT_EQ(r.DateFrom, (DateRecord{2024, 1, 1}));
    EXPECT_EQ(r.DateTo, (DateRecord{2026, 12, 31}));
    f.DateTo = "the 45th of Smarch";
    EXPECT_FALSE(ReadSearchParams(f, r, message));
    // The message quotes the text that could not be read, so the user can tell which entry is
    // wrong.
    EXPECT_NE(message.find("Smarch"), std::string::npos);
    // A radix condition without a listed chart is refused, not searched.
    f.DateTo = "31 Dec 2026";
    // The end date is valid again by now, so the refusal below can come only from the chart
    // condition.
    f.UseRadix = true;
    f.ChartIndex = 0;
    EXPECT_FALSE(ReadSearchParams(f, r, message));
}

// The last two arguments of ReportMouseDown are Shift and Ctrl. A plain or Ctrl click moves the
// anchor to the clicked row, while a Shift click selects from the anchor and leaves it where it
// is.
TEST_F(EclipseFindModelTest, ClicksSelectRowsWithShiftAndCtrl)
{
    EclipseSet set = Numbered(10);
    EclipseReportState s;
    // Shift with no anchor is a plain click.
    ReportMouseDown(set, s, 4, true, false);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{4}));
    EXPECT_EQ(s.AnchorRow, 4);
    // Stands in for releasing the button, since pressing it starts a drag selection.
    s.DragSelecting = false;
    // Shift from the anchor; the anchor stays.
    ReportRedraw r = ReportMouseDown(set, s, 7, true, false);
    EXPECT_TRUE(r.full);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(s.AnchorRow, 4);
    // Ctrl on a selected row deselects only that row.
    ReportMouseDown(set, s, 5, false, true);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{4, 6, 7}));
    // The anchor moves to row 5 even though that row has just been deselected, and the next range
    // starts from there.
    EXPECT_EQ(s.AnchorRow, 5);
    // Shift with Ctrl adds the range to the selection.
    ReportMouseDown(set, s, 2, true, true);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // A plain click below the last row clears the selection and the anchor,
    // so the next Shift click acts as a plain one.
    ReportMouseDown(set, s, 11, false, false);
    EXPECT_TRUE(SelectedOf(set).empty());
    EXPECT_EQ(s.AnchorRow, 0);
    ReportMouseDown(set, s, 9, true, false);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{9}));
    EXPECT_EQ(s.AnchorRow, 9);
}

TEST_F(EclipseFindModelTest, DraggingMovesTheSingleSelectionWithinTheSet)
{
    EclipseSet set = Numbered(5);
    EclipseReportState s;
    s.RowHeight = 10;
    // With rows 10 high and nothing scrolled, y = 15 lies in the second row.
    ReportMouseDown(set, s, RowToIndex(s, 15), false, false);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{2}));
    ReportRedraw r = ReportMouseDrag(set, s, RowToIndex(s, 200));
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{5}));
    // Only the row that lost the selection and the row that gained it need redrawing.
    EXPECT_EQ(r.rows, (std::vector<int>{2, 5}));
    // Row 9 is cut to the last row, 5, which is already selected, so nothing is redrawn. Row -3 is
    // cut to 1 in the same way.
    EXPECT_TRUE(ReportMouseDrag(set, s, 9).rows.empty());
    ReportMouseDrag(set, s, -3);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{1}));
    // Once the drag has ended, pointer movement no longer changes the selection.
    s.DragSelecting = false;
    ReportMouseDrag(set, s, 3);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{1}));
}

TEST_F(EclipseFindModelTest, ArrowKeysMoveOneSelectionAndScrollItIntoView)
{
    EclipseSet set = Numbered(10);
    EclipseReportState s;
    // ScrollValue is the number of rows above the first visible one, so with four visible rows a
    // value of 1 shows rows 2 to 5.
    s.VisibleRows = 4;
    set.SetSelected(1, true);
    EXPECT_TRUE(ReportArrowKey(set, s, true).rows.empty());
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{1}));
    for (int i = 0; i < 4; ++i)
        ReportArrowKey(set, s, false);
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{5}));
    EXPECT_EQ(s.ScrollValue, 1); // row 5 is the last visible one
    EXPECT_EQ(s.AnchorRow, 5);
    // Shows rows 7 to 10, which leaves the selected row 5 above the view. Moving up to row 4
    // scrolls back just far enough, to 4 - 1 = 3.
    s.ScrollValue = 6;
    ReportArrowKey(set, s, true);
    EXPECT_EQ(s.ScrollValue, 3); // row 4 becomes the first visible
    set.ClearSelection();
    set.SetSelected(10, true);
    EXPECT_TRUE(ReportArrowKey(set, s, false).rows.empty());
    // With two rows selected there is no single row to move from, so the arrow key leaves the
    // selection alone.
    set.SetSelected(9, true);
    EXPECT_TRUE(ReportArrowKey(set, s, true).rows.empty());
    EXPECT_EQ(SelectedOf(set), (std::vector<int>{9, 10}));
}

// The maximum is rows minus visible rows plus 2, so 10 - 5 + 2 = 7, and it is cut at 0 when the
// rows fit (3 - 10 + 2 is negative). A page step is one row less than the view, which keeps one
// row in sight.
TEST_F(EclipseFindModelTest, ScrollRangeReachesTwoRowsBeyondTheEnd)
{
    EXPECT_EQ(EclipseScrollRange(10, 5).maximum, 7);
    EXPECT_EQ(EclipseScrollRange(10, 5).largeChange, 4);
    EXPECT_EQ(EclipseScrollRange(3, 10).maximum, 0);
}

TEST_F(EclipseFindModelTest, BorderDragStopsAtItsColumnAndSharesTheRestOut)
{
    InitEclipseColumnSet(3);
    std::vector<int> bounds;
    EclipseColumns->GetBounds(100, true, true, bounds);
    // bounds[k] is the left edge of column k in report units, so column 2 runs from 5 to 12. An
    // unexpected start here would make the pixel values below meaningless, hence the ASSERT.
    ASSERT_EQ(bounds[2], 5);
    EclipseReportState s;
    // Pixels twice the report units.
    EXPECT_TRUE(HeaderHover(s, 27, bounds, 2)); // bound 3 at 24: column 2
    EXPECT_EQ(s.DragColumn, 2);
    // Column 2 starts at pixel 5 * 2 = 10, and its right border has to stay at least 3 pixels
    // beyond that. Dragging to 2 therefore stops at 13.
    EXPECT_EQ(s.DragMinX, 13);
    HeaderDrag(s, 2);
    EXPECT_EQ(s.DragX, 13);
    HeaderDrag(s, 40);
    EndBorderDrag(*EclipseColumns, s, bounds, 2, 100);
    // Pixel 40 is 20 report units, and the column starts at 5, which leaves a width of 15.
    EXPECT_FLOAT_EQ(EclipseColumns->Column(2)->ColumnWidth(), 15);
    // Column 2 was 7 wide, so the others shared 93 of the 100 units and now share 85. Each is
    // scaled by 85 / 93, which keeps the total at 100.
    EXPECT_FLOAT_EQ(EclipseColumns->Column(1)->ColumnWidth(), 5 * 85.0f / 93);
    float total = 0;
    for (int k = 1; k <= EclipseColumns->Count(); ++k)
        total += EclipseColumns->Column(k)->ColumnWidth();
    EXPECT_NEAR(total, 100, 1e-3);
    // Away from the borders the pointer names the column for a click.
    EXPECT_FALSE(HeaderHover(s, 60, bounds, 2)); // 30 units: column 3 (12..23)? no, 4 (23..34)
    EXPECT_EQ(s.HoverColumn, 4);
    EXPECT_EQ(s.DragColumn, 0);
}

// Each drawn column holds its captions and its texts with room each side;
// a column the user made wider keeps its width, the others stay as they are.
TEST_F(EclipseFindModelTest, FittedColumnsHoldTheirTextsAndNeverNarrow)
{
    InitEclipseColumnSet(3);
    const EclipseSet solar = Numbered(3);
    EclipseColumnSet& columns = *EclipseColumns;
    std::vector<float> before;
    int drawnSum = 0;
    for (int k = 1; k <= columns.Count(); ++k) {
        // One column far too wide and the rest far too narrow, so that one run shows both keeping
        // a width and growing. The widths are whole numbers, so the cast to int below loses
        // nothing.
        columns.Column(k)->SetColumnWidth(k == 1 ? 400.0f : 2.0f);
        before.push_back(columns.Column(k)->ColumnWidth());
        if (EclipseColumnDrawn(*columns.Column(k), true, false))
            drawnSum += static_cast<int>(before.back());
    }
    // One unit a character: the area the columns share is their own sum.
    const auto characters = [](const std::string& text) {
        return static_cast<double>(text.size());
    };
    const double total =
        FitEclipseColumnWidths(columns, solar, true, false, false, drawnSum, characters);
    double sum = 0;
    for (int k = 1; k <= columns.Count(); ++k) {
        const auto c = columns.Column(k);
        const float was = before[static_cast<size_t>(k - 1)];
        // Columns that are not drawn for a solar-only report keep their width and do not count
        // towards the returned total.
        if (!EclipseColumnDrawn(*c, true, false)) {
            EXPECT_FLOAT_EQ(c->ColumnWidth(), was) << k;
            continue;
        }
        // The text a column must hold is the longest of its two caption lines and its cell in each
        // eclipse; the check below asks for three characters more than that.
        std::size_t longest =
            std::max(c->ShortDescription1().size(), c->ShortDescription2().size());
        for (int i = 1; i <= solar.Count(); ++i)
            longest =
                std::max(longest, solar.Eclipse(i)->TextDataIn(c->ColumnType(), false).size());
        EXPECT_GE(c->ColumnWidth(), static_cast<float>(longest + 3)) << k;
        EXPECT_GE(c->ColumnWidth(), was) << k;
        sum += c->ColumnWidth();
    }
    EXPECT_FLOAT_EQ(columns.Column(1)->ColumnWidth(), 400.0f);
    EXPECT_NEAR(total, sum, 1e-3);
    // The narrow columns had to grow and the 400-wide one gave nothing up, so the fitted width
    // exceeds the area passed in. The caller learns the width needed from the return value.
    EXPECT_GT(total, drawnSum);
}

TEST_F(EclipseFindModelTest, ColumnHeadsSortByTheirSortItem)
{
    const auto& items = EclipseSortItems();
    // Indexes the items without a check, so it suits only column types that have a sort item. Type
    // 14 has none and yields -1, which must not be used as an index.
    auto itemColumn = [&](int type) { return items[SortItemForColumn(type)].column; };
    EXPECT_EQ(itemColumn(4), 3);
    EXPECT_EQ(itemColumn(12), 11);
    EXPECT_EQ(itemColumn(13), 11);
    EXPECT_EQ(itemColumn(7), 7);
    EXPECT_EQ(SortItemForColumn(14), -1);
}

// The printed header has as many lines as the print question counts, and
// only CR LF parts it.
TEST_F(EclipseFindModelTest, PrintedHeaderLinesAreTheLinesThePageCountCounts)
{
    // Both settings are tried because a fixed position adds the two aspect lines to the header.
    for (bool fixed : {false, true}) {
        EclipseFindForm form = LoadEclipseFindSettings(2025, "Default", "Default");
        form.UseFixed = fixed;
        const std::vector<std::string> lines = SearchHeaderLines(SearchHeaderText(form, false));
        EXPECT_EQ(static_cast<int>(lines.size()), HeaderLineCount(form)) << fixed;
    }
    // The result has one line more than there are CR LF pairs: an empty header is one empty line,
    // and a CR LF at the end opens another. A lone CR or LF stays inside its line.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\n", {"one", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"one\ntwo\rthree", {"one\ntwo\rthree"}},
    };
    for (const auto& [header, lines] : cases)
        EXPECT_EQ(SearchHeaderLines(header), lines) << header;
}

TEST_F(EclipseFindModelTest, PageCountKeepsAnEclipseWithItsAspectsOnOnePage)
{
    // Header 3 lines + 1 blank + 6 rows = 10 lines.
    EXPECT_EQ(CountPrintPages(Numbered(6), 10, 3, false).pages, 1);
    EXPECT_EQ(CountPrintPages(Numbered(6), 10, 3, false).lastLines, 10);
    EXPECT_EQ(CountPrintPages(Numbered(7), 10, 3, false).pages, 2);
    // The header is not repeated on page 2, so the seventh row stands there alone.
    EXPECT_EQ(CountPrintPages(Numbered(7), 10, 3, false).lastLines, 1);
    EXPECT_EQ(PrintQuestion({2, 1}), "Send 2 pages to printer? (Last page has 1 lines)");
}

TEST_F(EclipseFindModelTest, CopyOfASolarOnlySetBlanksTheUmbralCaptionButKeepsEveryColumn)
{
    InitEclipseColumnSet(3);
    EclipseSet set;
    set.AddSolarEclipse(7, 2460409.2575, 2, 139, 0.3431f, 1.0566f, 19.4, 268);
    const std::string text = BuildCopyText(set, *EclipseColumns, "H1\r\nH2", false, true, 0);
    // Each caption right-aligned in its column's text width (5, 7, 11, 11,
    // 11, 6, 8, 6, 7, 7, 7, 7, 7), a TAB after each; the magnitude
    // column's "(Umbral)" left out as 7 blanks.
    const std::string expected =
        "H1\r\nH2\r\n--------\r\n\r\n"
        "  S/L\t   Type\t       Date\t       Time\t   Position\tSaros #\t Saros #\t Gamma\t"
        "Magnitude\tMagnitude\tDuration\tSD Total\tSD Partial\t\r\n"
        "     \t       \t           \t       (UT)\t           \t (vdB)\t   (J/B)\t      \t"
        "       \t(Penumb)\t(Min:Sec)\t(Hr:Min)\t(Hr:Min)\t\r\n";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    // The prefix matched above ends with the captions, so the rest is the data row. In it 19.4
    // degrees becomes 19Ar24 (0.4 * 60 = 24) and 268 seconds become 4:28.
    const std::string row = text.substr(expected.size());
    // The one row, the lunar-only cells blank; no aspect lines (none
    // recorded).
    EXPECT_EQ(row, "Solar\t  Total\t Apr 8 2024\t   18:10:47\t     19Ar24\t   139\t 8 North\t "
                   ".3431\t 1.0566\t       \t   4:28\t       \t       \t\r\n");
}

// Eclipses with the aspects a search records: the total solar eclipse of
// 2024-04-08 (greatest eclipse 18:17 UT, the Sun at 19 Aries 24) in
// conjunction with a fixed position at 19 Aries.
class EclipseAspectsTest : public test::CalcTest {
  protected:
    // The base setup has to be called explicitly because this override hides it. The aspect file
    // is then written into the temporary home before the manager is given its name.
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        MakeFolderPath(FolderPaths[fpAspects]);
        AspectSet standard;
        MakeStandardAspectSet(standard);
        test::WriteFileBytes(FolderPaths[fpAspects] + "ecltest.asp", AspectSetBytes(standard));
        TheAspectManager.SetTempAspects("ecltest", true);
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }
    // The Sun stands about 0.4 degrees past the fixed position at 19.0, so each eclipse records
    // one conjunction and takes two printed lines, its row and its aspect.
    EclipseSet WithConjunctions(int n)
    {
        EclipseSet set;
        for (int i = 1; i <= n; ++i) {
            set.AddSolarEclipse(i, 2460409.2620, 2, 139, 0.3431f, 1.0566f, 19.4, 268);
            set.Eclipse(i)->FindPointAspect(19.0, CalcOptions());
        }
        return set;
    }
    std::optional<test::TempHome> home;
};

TEST_F(EclipseAspectsTest, AnEclipseThatDoesNotFitMovesWholeToTheNextPage)
{
    const EclipseSet set = WithConjunctions(3);
    // The page counts below rest on exactly one aspect line per eclipse.
    ASSERT_EQ(set.Eclipse(1)->Aspects().size(), 1U);
    // The header's 5 lines and a blank, then 2 lines per eclipse: 6 + 2 + 2
    // fills 10 lines; the third eclipse starts page 2.
    EXPECT_EQ(CountPrintPages(set, 10, 5, true).pages, 2);
    EXPECT_EQ(CountPrintPages(set, 10, 5, true).lastLines, 2);
    // One line short of holding the third eclipse: it is not split.
    EXPECT_EQ(CountPrintPages(set, 11, 5, true).pages, 2);
    EXPECT_EQ(CountPrintPages(set, 12, 5, true).pages, 1);
    EXPECT_EQ(CountPrintPages(set, 12, 5, true).lastLines, 12);
}

TEST_F(EclipseAspectsTest, CopyWithAspectsPutsTheAspectLinesAfterTheirEclipse)
{
    InitEclipseColumnSet(3);
    const EclipseSet set = WithConjunctions(1);
    const EclipseAspect& a = set.Eclipse(1)->Aspects().front();
    EXPECT_EQ(a.point, 0);
    // The orb against the library's Sun at the eclipse.
    double sun[6];
    char serr[AS_MAXCH];
    swe_calc_ut(2460409.2620, SE_SUN, SEFLG_SWIEPH, sun, serr);
    EXPECT_NEAR(a.orb, sun[0] - 19.0, 0.001);
    const std::string line = "   Cnj\t 19Ar00\t Orb " + DegMinText(sun[0] - 19.0) + "\r\n";
    EXPECT_EQ(EclipseAspectText(*set.Eclipse(1), 19.0), line);
    const std::string text = BuildCopyText(set, *EclipseColumns, "H", false, true, 19.0);
    EXPECT_EQ(text.substr(text.size() - line.size()), line);
    // The set still holds its aspect; the fifth argument alone decides whether aspect lines go
    // into the text.
    const std::string without = BuildCopyText(set, *EclipseColumns, "H", false, false, 19.0);
    EXPECT_EQ(without.find("Orb"), std::string::npos);
}

} // namespace
} // namespace zn
