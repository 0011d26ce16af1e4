// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/files/folder_paths.h"
#include "support/case_names.h"
#include "support/temp_home.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_model.h"

namespace zn {
namespace {

// ---- Toolbar layouts ------------------------------------------------------

// A button number as the layouts write it: two digits.
std::string ToolbarButtonCode(int button)
{
    // 7 becomes "07" and 14 stays as it is, so codes can be strung together and still be read in
    // pairs.
    std::string code = std::to_string(button);
    return code.size() < 2 ? "0" + code : code;
}

std::string VisibleCodes(const std::vector<ToolbarPlace>& places)
{
    std::string codes;
    for (const ToolbarPlace& place : places) {
        // Visibility is checked before the kind, so a hidden separator leaves no "|" in the text.
        if (!place.visible)
            continue;
        if (place.separator) {
            codes += "|";
        } else {
            codes += ToolbarButtonCode(place.button);
        }
    }
    return codes;
}

int CountHidden(const std::vector<ToolbarPlace>& places)
{
    // Counts buttons only; a hidden separator is left out. Each true condition adds 1.
    int hidden = 0;
    for (const ToolbarPlace& place : places)
        hidden += !place.separator && !place.visible;
    return hidden;
}

// One row of the layout table. The name also serves as part of the test's name, so it must be
// unique within the table and free of blanks and punctuation.
struct LayoutCase {
    const char* name;
    std::string layout;
    double screenTwips;
    std::string visible; // visible buttons, "|" for a separator
    int hidden;
};
// GoogleTest finds this overload through the type's namespace and uses it in its reports. Without
// it, a failing case would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Empty on purpose: it ties the test body to its table, and GetParam returns the row being run.
class ToolbarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ToolbarLayoutTest, BuildsTheBar)
{
    const std::vector<ToolbarPlace> places =
        ParseToolbarLayout(GetParam().layout, GetParam().screenTwips);
    EXPECT_EQ(VisibleCodes(places), GetParam().visible);
    EXPECT_EQ(CountHidden(places), GetParam().hidden);
    // Every button is on the bar exactly once, visible or not.
    std::vector<int> count(kToolbarButtonCount + 1, 0);
    // The counters have one entry more than there are buttons, so a button's number is its index.
    // A number above the count makes at() throw, which fails the test.
    for (const ToolbarPlace& place : places)
        if (!place.separator)
            ++count.at(static_cast<size_t>(place.button));
    for (int n = 1; n <= kToolbarButtonCount; ++n)
        EXPECT_EQ(count[static_cast<size_t>(n)], 1) << "button " << n;
}

std::string AllFrom(int first)
{
    // Builds the run of codes that appears when a layout leaves buttons unmentioned and they are
    // appended in number order.
    std::string codes;
    for (int n = first; n <= kToolbarButtonCount; ++n) {
        codes += ToolbarButtonCode(n);
    }
    return codes;
}

// "xx" becomes a separator and "uu" hides the buttons that follow. With 53 buttons, "0102uu" shows
// 2 and hides 51. Without "uu" the unlisted ones are appended visibly, so "0302xx" goes on with 01
// and then 04 onwards. In "0199ab00020101xx03" the codes 99, ab and 00 name no button and the
// repeated 01s are dropped, leaving 01, 02, a separator and 03. An empty layout takes a default by
// screen width: 12000 is still narrow, 12001 is wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarLayoutTest,
    ::testing::Values(
        LayoutCase{"NarrowScreenDefault", "", 12000,
                   "01021026|030406|28322237|141538|1617182423214651|19|20", 29},
        LayoutCase{"WideScreenDefault", "", 12001,
                   "01021026425311|41030406|272832223744|14|161718432423214651|19|20", 24},
        LayoutCase{"NoHiddenMarkShowsAllWithTheRestAppended", "0302xx", 12000,
                   "0302|01" + AllFrom(4), 0},
        LayoutCase{"TwoButtonsThenHidden", "0102uu", 12000, "0102", 51},
        LayoutCase{"BadAndRepeatedCodesAreSkipped", "0199ab00020101xx03", 12000,
                   "0102|03" + AllFrom(4), 0},
        LayoutCase{"OddTrailingCharacterIgnored", "011", 12000, "01" + AllFrom(2), 0}),
    test::NameOfCase());

TEST(ToolbarWarning, NamesTheButtonFirst)
{
    // The button's own text comes first, then an empty line made of two CR LF pairs, then the
    // fixed explanation.
    EXPECT_EQ(ChartNeededWarning("Save chart to file"),
              "Save chart to file\r\n\r\nYou must have at least one calculated chart before you "
              "can use this button.");
}

// ---- Frame ----------------------------------------------------------------

FrameInput Frame(int width, int height)
{
    // The common starting point of the layout tests. The panel switches keep the defaults of
    // FrameInput, and a test that needs other ones changes its own copy.
    FrameInput in;
    in.innerWidth = width;
    in.innerHeight = height;
    in.barHeights = {40, 44, 44, 44};
    in.infoHeight = 136;
    in.infoTop = 0;
    in.curChartWidth = 350;
    in.curChartHeight = 400;
    in.chartsWidth = 321;
    return in;
}

TEST(MainWindowLayout, SpreadsFreeSpaceThreeSeventhsLeftOneBetween)
{
    // 1371 - 350 - 321 = 700 free: 300 left, 100 between, 300 right.
    const FrameLayout out = LayOutMainWindow(Frame(1371, 1000));
    EXPECT_EQ(out.curChartLeft, 300);
    EXPECT_EQ(out.chartsLeft, 300 + 350 + 100);
    // The settings panel spans both panels below it and the gap between them, 771 in all. Centred,
    // it starts at 300, level with the current chart.
    EXPECT_EQ(out.infoWidth, 321 + 350 + 100);
    EXPECT_EQ(out.infoLeft, (1371 - 771) / 2);
    // Height: 1000 - (400 + 44 + 40 + 136 + 44 + 44) = 292 over three gaps.
    const int gap = 292 / 3;
    // The gap is a whole number, 292 / 3 = 97, so the remainder is lost. The settings panel starts
    // at 40 + 44 + 97 = 181 and the charts at 181 + 136 + 97 = 414.
    EXPECT_EQ(out.infoTop, 40 + 44 + gap);
    EXPECT_EQ(out.curChartTop, out.infoTop + 136 + gap);
    EXPECT_EQ(out.chartsTop, out.curChartTop);
}

TEST(MainWindowLayout, WithoutSettingsPanelTwoGapsUnderTheTopBars)
{
    FrameInput in = Frame(1371, 1000);
    // Entry 2 stands for the settings panel and entry 1 for the date and place bar. Switching them
    // off takes 136 and 44 out of the height sum and leaves two gaps instead of three.
    in.views[2] = false;
    in.views[1] = false; // no date and place bar either
    const FrameLayout out = LayOutMainWindow(in);
    // 1000 - (400 + 40 + 44 + 44) = 472 over two gaps.
    EXPECT_EQ(out.curChartTop, 40 + 236);
}

TEST(MainWindowLayout, TooSmallWindowKeepsPanelsTopLeft)
{
    const FrameLayout out = LayOutMainWindow(Frame(300, 200));
    // 300 - 350 - 321 is negative and counts as no free space: the current chart starts at 0 and
    // the list follows directly at 350, beyond the window's right edge. The height works the same
    // way, so the panels stack under the two top bars, 40 + 44 = 84, without gaps.
    EXPECT_EQ(out.curChartLeft, 0);
    EXPECT_EQ(out.chartsLeft, 350);
    EXPECT_EQ(out.infoLeft, 0);
    EXPECT_EQ(out.infoTop, 84);
    EXPECT_EQ(out.curChartTop, 84 + 136);
}

TEST(PanelViews, LowWindowStartsWithoutTheSettingsPanel)
{
    const PanelViewSet all{true, true, true, true, true};
    // The limit lies between these two heights: 10454 still drops the settings panel, 10455 keeps
    // it.
    EXPECT_FALSE(StartingPanelViews(all, 10454)[2]);
    EXPECT_TRUE(StartingPanelViews(all, 10455)[2]);
    PanelViewSet someOff = all;
    // One panel switched off means the set is no longer the full one, so it is kept as it is, even
    // at a height far below the limit.
    someOff[4] = false;
    EXPECT_TRUE(StartingPanelViews(someOff, 5000)[2]) << "only when all five are on";
    EXPECT_EQ(PanelViewKey(3), "ViewItem3");
}

// ---- Colours --------------------------------------------------------------

struct ColourCase {
    const char* name;
    // Colours are written blue, green, red from the high byte down: 0x800000 is dark blue and
    // 0x000081 a dark red.
    std::int32_t stored;
    std::int32_t back, text;
};
void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}
class MainColoursTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(MainColoursTest, BackAndText)
{
    const MainColours colours = MainColoursOf(GetParam().stored);
    EXPECT_EQ(colours.back, GetParam().back);
    EXPECT_EQ(colours.text, GetParam().text);
}

// The text turns black as soon as one component passes 128. 0x808080 has all three at exactly 128
// and still takes white, while 0x000081 has a single one at 129 and takes black. White and the
// button face do not follow this rule: both end as the system's button colours.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainColoursTest,
    ::testing::Values(ColourCase{"WhiteBecomesButtonFace", kWhiteColour, kSysButtonFace,
                                 kSysButtonText},
                      ColourCase{"ButtonFace", kSysButtonFace, kSysButtonFace, kSysButtonText},
                      ColourCase{"DarkBlueTakesWhite", 0x800000, 0x800000, kWhiteColour},
                      ColourCase{"Component128TakesWhite", 0x808080, 0x808080, kWhiteColour},
                      ColourCase{"Component129TakesBlack", 0x000081, 0x000081, 0},
                      ColourCase{"PaleYellowTakesBlack", 0x80FFFF, 0x80FFFF, 0}),
    test::NameOfCase());

TEST(MainColours, ColourDialogStartsOnWhiteForTheSystemWindowColour)
{
    // The system window colour is a reference to a system setting, not a plain colour value, so
    // the dialog starts on white instead. An ordinary colour passes through unchanged.
    EXPECT_EQ(BackColourDialogStart(kSysWindow), kWhiteColour);
    EXPECT_EQ(BackColourDialogStart(0x123456), 0x123456);
}

struct NewsCase {
    const char* name;
    bool known;
    // Counted in days, with fractions allowed.
    double age;
    std::int32_t colour;
    bool bold;
};
void PrintTo(const NewsCase& c, std::ostream* os)
{
    *os << c.name;
}
class NewsLineTest : public ::testing::TestWithParam<NewsCase> {};

TEST_P(NewsLineTest, ColourFollowsTheAge)
{
    const NewsLine line =
        NewsLineOf(GetParam().known, "Mars retrograde", "1 Dec 2026", GetParam().age);
    EXPECT_EQ(line.colour, GetParam().colour);
    EXPECT_EQ(line.bold, GetParam().bold);
}

// Both limits belong to the younger side: exactly 1 day is still blue and bold, and exactly 7 days
// is still green. Without any news the line is blue and bold whatever the age, which is why the
// last case passes 30.
INSTANTIATE_TEST_SUITE_P(Cases, NewsLineTest,
                         ::testing::Values(NewsCase{"DayAndAHalfGreen", true, 1.5, 0x008000, false},
                                           NewsCase{"SevenDaysGreen", true, 7, 0x008000, false},
                                           NewsCase{"SevenAndAHalfBlack", true, 7.5, 0, false},
                                           NewsCase{"OneDayBlueBold", true, 1, 0xFF0000, true},
                                           NewsCase{"NoneBlueBold", false, 30, 0xFF0000, true}),
                         test::NameOfCase());

TEST(NewsLine, Texts)
{
    // The title is put in quotation marks and the date in brackets. Without news a fixed
    // invitation takes the place of both.
    EXPECT_EQ(NewsLineOf(true, "Mars retrograde", "1 Dec 2026", 3).text,
              "Lumora Latest: \"Mars retrograde\" (1 Dec 2026)");
    EXPECT_EQ(NewsLineOf(false, "", "", 0).text,
              "Lumora: Click here to get the latest news, events and articles.");
}

// ---- Settings grid --------------------------------------------------------

struct CellCase {
    const char* name;
    double x, y;
    // Cells are numbered down the left column, 0 to 6, and then down the right one, 7 to 13.
    int cell;
};
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}
class SettingsGridCellTest : public ::testing::TestWithParam<CellCase> {};

// A grid 700 wide and 140 high: rows of 20, columns of 350.
TEST_P(SettingsGridCellTest, CellUnderTheClick)
{
    EXPECT_EQ(SettingsGridCellAt(GetParam().x, GetParam().y, 700, 140), GetParam().cell);
}

// A click at (351, 139) is in column 1 and row 139 / 20 = 6, so the cell is 7 + 6 = 13. A point on
// a border belongs to the cell below or to the right. Points outside are pulled to the nearest
// cell: y = 140 would be row 7 and becomes 6, and negative values become 0.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsGridCellTest,
                         ::testing::Values(CellCase{"TopLeft", 0, 0, 0},
                                           CellCase{"RowBorderBelongsBelow", 10, 20, 1},
                                           CellCase{"JustAboveBorder", 10, 19.9, 0},
                                           CellCase{"RightColumnLastRow", 351, 139, 13},
                                           CellCase{"ColumnBorderBelongsRight", 350, 0, 7},
                                           CellCase{"BottomEdgeClamped", 10, 140, 6},
                                           CellCase{"FarBelowClamped", 800, 999, 13},
                                           CellCase{"NegativeClamped", -5, -5, 0}),
                         test::NameOfCase());

TEST(SettingsGrid, CellsShowTheirSettingsAndOpenTheirCommands)
{
    SettingsGridValues v;
    v.pointFile = "Standard";
    v.displayedPoints = 21;
    v.acsAtlas = true;
    v.acsBuiltIn = false;
    // The cells are worked out from the values at the time of the call. Later changes to v do not
    // reach this list, so the checks further down build the cells again.
    const auto cells = SettingsGridCells(v);
    EXPECT_EQ(cells[0].label, "Displayed Points:");
    EXPECT_EQ(cells[0].value, "Standard  (21 Points)");
    EXPECT_EQ(cells[10].value, "ACS  (Standalone)");
    // The print queue flag has not been set yet, so the count is shown as 0. Once it is set below,
    // the number of jobs appears.
    EXPECT_EQ(cells[13].value, "0") << "no print queue";
    EXPECT_FALSE(cells[8].fitValue) << "angle progressions are not cut";
    EXPECT_EQ(cells[7].command, "mnuPrefs");
    EXPECT_EQ(cells[7].prefsTag, "2");
    // The part after the underscore is the index of a control in a group: this is item 3 of
    // Aspects.
    EXPECT_EQ(cells[4].command, "Aspects_3");
    EXPECT_EQ(cells[6].command, "Aspects_2");
    EXPECT_EQ(cells[9].command, "ChartOpen");
    EXPECT_EQ(cells[13].colour, GridColour::Magenta);
    EXPECT_EQ(cells[10].colour, GridColour::Red);
    EXPECT_EQ(cells[11].colour, GridColour::Blue);
    v.acsAtlas = false;
    v.hasPrintQueue = true;
    v.printJobs = 4;
    EXPECT_EQ(SettingsGridCells(v)[10].value, "Zenthra");
    EXPECT_EQ(SettingsGridCells(v)[13].value, "4");
    // Each cell's command is one of the window's commands.
    for (const SettingsCell& cell : SettingsGridCells(v))
        if (cell.command != "ScreenColours" && cell.command != "PrinterColours") {
            // "Aspects_3" splits into the control Aspects and index 3. A command without an
            // underscore, such as "ChartOpen", is kept whole and gets index 0. The two colour
            // commands are left out of this lookup.
            const size_t bar = cell.command.find('_');
            const std::string control = cell.command.substr(0, bar);
            const int index =
                bar == std::string::npos ? 0 : std::stoi(cell.command.substr(bar + 1));
            EXPECT_NE(FindMenuEntry(control, index), nullptr) << cell.command;
        }
}

// ---- Preview and captions -------------------------------------------------

TEST(Preview, WheelTextSizeIgnoresTheStoredSize)
{
    // Kind 0 gives 8.25 even though 12.75 is passed in, while kinds 1 and 2 return the size they
    // are given.
    EXPECT_EQ(PreviewFontSize(0, 12.75), 8.25);
    EXPECT_EQ(PreviewFontSize(1, 12.75), 12.75);
    EXPECT_EQ(PreviewFontSize(2, 10), 10);
}

TEST(Captions, CurrentChartPointsNamesTheChartWhenAnotherWindowIsActive)
{
    // Only the first flag differs between the two calls. The number 7 appears in the caption only
    // when that flag is false.
    EXPECT_EQ(CurrentChartPointsCaption(true, true, 7), "&Current Chart's Points...");
    EXPECT_EQ(CurrentChartPointsCaption(false, true, 7), "&Chart 7's Points...");
}

TEST(Captions, SwitchCaptionsFlipTheirLastWord)
{
    EXPECT_EQ(SwitchCaption("&Proportional Houses Off", true), "&Proportional Houses On");
    EXPECT_EQ(SwitchCaption("&Proportional Houses On", false), "&Proportional Houses Off");
    // Asking for the state already shown must leave the caption as it is, so repeated refreshes
    // cannot pile up endings.
    EXPECT_EQ(SwitchCaption("&Proportional Houses On", true), "&Proportional Houses On");
    EXPECT_EQ(SwitchCaption("Turn", false), "Turn") << "' On' needs its blank";
}

// ---- First run ------------------------------------------------------------

TEST(FirstRun, UpdateQuestionOnlyAfterTheGivenAge)
{
    // The age must exceed the limit: 180 days against 180 is not yet due, 181 is.
    EXPECT_FALSE(UpdateQuestionDue(180, 180));
    EXPECT_TRUE(UpdateQuestionDue(181, 180));
    EXPECT_FALSE(UpdateQuestionDue(0, 180));
}

struct EarlierCase {
    const char* name;
    std::map<std::string, std::string> paths; // file -> SystemDataPath
    bool found;
};
void PrintTo(const EarlierCase& c, std::ostream* os)
{
    *os << c.name;
}
class EarlierVersionTest : public ::testing::TestWithParam<EarlierCase> {};

TEST_P(EarlierVersionTest, Found)
{
    const auto& paths = GetParam().paths;
    // Stands in for reading the settings files. A file missing from the map gives an empty path,
    // so the result depends on the case's own data and not on the machine.
    EXPECT_EQ(EarlierVersionFound([&paths](const std::string& file) {
                  const auto at = paths.find(file);
                  return at == paths.end() ? std::string() : at->second;
              }),
              GetParam().found);
}

// An earlier version counts only if its path is more than blanks. A path for version 7 or 8
// overrules any older one: version 6 alone is found, but together with version 8 the answer is no.
// Version 8 by itself does not count as earlier either.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierVersionTest,
    ::testing::Values(EarlierCase{"Nothing", {}, false},
                      EarlierCase{"VersionSix", {{"zenthra6.ini", "C:\\Z6"}}, true},
                      EarlierCase{"PlainName", {{"zenthra.ini", "C:\\Z"}}, true},
                      EarlierCase{"BlankPathIsNone", {{"zenthra5.ini", "   "}}, false},
                      EarlierCase{"VersionEightClears",
                                  {{"zenthra6.ini", "C:\\Z6"}, {"zenthra8.ini", "C:\\Z8"}},
                                  false},
                      EarlierCase{"VersionSevenClears",
                                  {{"zenthra3.ini", "C:\\Z3"}, {"zenthra7.ini", "C:\\Z7"}},
                                  false},
                      EarlierCase{"VersionEightAloneIsNone", {{"zenthra8.ini", "C:\\Z8"}}, false}),
    test::NameOfCase());

// ---- Close ----------------------------------------------------------------

// The close removes the program's own scratch files by their exact names and
// leaves anything else in the folder alone, however its name begins.
TEST(CloseScratchFiles, ExactNamesOnly)
{
    // The temporary home has to exist before the file list is asked for, since the names are built
    // on the local data folder.
    test::TempHome home;
    const std::vector<std::string> files = RetainedScratchFiles(2);
    // Each number has six files, two beginnings with three endings each, so 2 gives 12. The second
    // number therefore starts at index 6.
    ASSERT_EQ(files.size(), 12u);
    const std::string local = FolderPaths[fpAppDataLocal];
    EXPECT_EQ(files[0], local + "~S700001.CH~");
    EXPECT_EQ(files[1], local + "~S700001.CM~");
    EXPECT_EQ(files[2], local + "~S700001.CE~");
    EXPECT_EQ(files[3], local + "~S500001.CH~");
    EXPECT_EQ(files[6], local + "~S700002.CH~");
    for (const std::string& file : files)
        EXPECT_EQ(file.rfind(local, 0), 0u) << "in the private folder: " << file;
    // Begins with the same "~S7" as the program's own files, so matching by the start of the name
    // would wrongly include it.
    const std::string stranger = local + "~S7 notes of mine.txt";
    EXPECT_EQ(std::find(files.begin(), files.end(), stranger), files.end());
    // A count of zero gives an empty list, so nothing would be removed.
    EXPECT_TRUE(RetainedScratchFiles(0).empty());
}

} // namespace
} // namespace zn
