// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// The rules of the main window without the window: toolbar layouts, the
// frame's layout, its colours and panel views, the current-settings grid,
// the preview's contents, the scratch files of the close, and the chart
// commands that act on the selected charts. The widget (main_window.h) is a
// thin view over these.

// ---- Toolbar layout -------------------------------------------------------

// One place on the toolbar: a separator or button 1..53.
struct ToolbarPlace {
    bool separator = false;
    int button = 0;
    bool visible = true;
};

// The layout used when none is stored: the longer one on screens wider than
// 12000 twips.
std::string DefaultToolbarLayout(double screenWidthTwips);

// The bar a layout string builds: two-character codes "01".."53" (a button),
// "xx" (a separator), "uu" (every later button, and every button the string
// does not name, is hidden). A code that is none of these, or a button
// already placed, is skipped; the buttons not named follow in ascending order.
// An empty string takes the default layout for the screen width.
std::vector<ToolbarPlace> ParseToolbarLayout(const std::string& layout, double screenWidthTwips);

// What a click on a button does: runs its command, or, while the button is
// marked for want of a chart, warns with this text instead.
std::string ChartNeededWarning(const std::string& tip);

// ---- Frame layout ---------------------------------------------------------

// Design sizes in twips of the three big panels; they never change size,
// except the width of the settings panel.
constexpr int kInfoWidthTwips = 9105, kInfoHeightTwips = 2040;
constexpr int kCurChartWidthTwips = 5250, kCurChartHeightTwips = 6000;
constexpr int kChartsWidthTwips = 4815, kChartsHeightTwips = 6000;
constexpr int kToolbar1HeightTwips = 600, kBarHeightTwips = 660;

// The five bars and panels the user can hide: 0 Toolbar1, 1 Toolbar2 (date
// and place), 2 PanelInfo (current settings), 3 Toolbar3 (planets), 4
// Toolbar4 (news). Stored as "ViewItem" + index in the window's section of
// ZNSettings.ini.
using PanelViewSet = std::array<bool, 5>;
std::string PanelViewKey(int index);

// With every view on, a window (or, maximised, a screen) lower than 10455
// twips starts without the current-settings panel.
PanelViewSet StartingPanelViews(PanelViewSet views, double heightTwips);

struct FrameInput {
    int innerWidth = 0, innerHeight = 0; // pixels
    std::array<int, 4> barHeights{};     // Toolbar1..4 in pixels
    PanelViewSet views{true, true, true, true, true};
    int infoHeight = 0, infoTop = 0; // PanelInfo now, pixels
    int curChartWidth = 0, curChartHeight = 0;
    int chartsWidth = 0;
};

struct FrameLayout {
    int infoLeft = 0, infoTop = 0, infoWidth = 0;
    int curChartLeft = 0, curChartTop = 0;
    int chartsLeft = 0, chartsTop = 0;
};

// Spreads the panels over the free space: gaps between the bars and panels
// of equal height, the free width split 3/7 left, 1/7 between, the rest
// right. Negative gaps are 0, so a small window keeps the panels at the top
// left.
FrameLayout LayOutMainWindow(const FrameInput& in);

// ---- Colours --------------------------------------------------------------

// Colours as the settings store them: 0x00BBGGRR, or a system colour with the
// high bit set.
constexpr std::int32_t kSysButtonFace = static_cast<std::int32_t>(0x8000000F);
constexpr std::int32_t kSysButtonText = static_cast<std::int32_t>(0x80000012);
constexpr std::int32_t kSysWindow = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kWhiteColour = 0xFFFFFF;

struct MainColours {
    std::int32_t back = kSysButtonFace; // what "MainBackColor" becomes
    std::int32_t text = kSysButtonText;
};
// White becomes the button face; on the button face the text takes the
// button text colour; otherwise white on colours whose largest component is
// below 129, else black.
MainColours MainColoursOf(std::int32_t stored);

// The colour dialog starts on white when the stored colour is the system
// window colour, which counts as none.
std::int32_t BackColourDialogStart(std::int32_t stored);

// The news line: its text and look by the latest item's age in days.
struct NewsLine {
    std::string text;
    std::int32_t colour = 0;
    bool bold = false;
};
// Without a known item: the invitation, blue and bold. With one: its title
// and date, black when older than 7 days, green when older than 1, else
// blue and bold.
NewsLine NewsLineOf(bool known, const std::string& title, const std::string& date, double ageDays);

// ---- Current-settings grid ------------------------------------------------

enum class GridColour { Blue, Red, Magenta };

struct SettingsCell {
    std::string label;
    std::string value;
    bool fitValue = true; // cut to the value column's width
    GridColour colour = GridColour::Blue;
    std::string command;  // handler key the click runs
    std::string prefsTag; // the preferences page, for the cells that open it
};

// The values the grid shows, gathered by the window.
struct SettingsGridValues {
    std::string pointFile;
    int displayedPoints = 0;
    std::string aspectFile, aspectedPoints, partsFile, partAspects, starFile, starAspects;
    std::string zodiac, angleProgressions, chartDatabase;
    bool acsAtlas = false, acsBuiltIn = false;
    std::string screenColours, printerColours;
    bool hasPrintQueue = false;
    int printJobs = 0;
};

// Cells 0..13, numbered column x 7 + row.
std::array<SettingsCell, 14> SettingsGridCells(const SettingsGridValues& values);
// The grid's values as the settings, the aspect manager, the colour schemes
// and the print queue stand now.
SettingsGridValues CurrentSettingsGridValues();

// The cell under a click in a grid of `width` x `height`; a click exactly on
// the border of two rows belongs to the lower one. Clicks outside the grid
// are clamped to its rows and columns.
int SettingsGridCellAt(double x, double y, double width, double height);

// ---- Preview --------------------------------------------------------------

// What the preview shows of one chart; made from a chart slot at the moment
// it is drawn, so a clone window keeps its own.
struct PreviewContent {
    bool hasChart = false;
    std::string name;
    std::string comment;
    std::array<double, 13> cusps{}; // 1..12, degrees
    int option = 0;                 // 0 wheel, 1 details, 2 details and comments
    double fontSize = 8.25;
    std::string ownPointFile; // shown at the foot when the chart has its own
    std::string wheelDesign;  // the preview wheel design, no folder or extension
    // The chart itself, copied: the preview never depends on a slot that
    // may be handed to another chart before it is painted.
    std::shared_ptr<const CalcChartSlot> chart;
};

// The text size of the preview: 8.25 for the wheel, else the stored size.
double PreviewFontSize(int option, double captionFontSize);

// The slot's chart as the preview shows it.
PreviewContent PreviewContentOf(int slot, int option, double captionFontSize,
                                const std::string& wheelDesign);

// The status labels under the preview.
struct ChartStatusTexts {
    std::string saved, events, comments;
};
ChartStatusTexts ChartStatusTextsOf(int slot);

// ---- First run ------------------------------------------------------------

// The three questions of the first run, with their titles.
extern const char* const kUpdateQuestion;
extern const char* const kUpdateQuestionTitle;
extern const char* const kImportQuestion;
extern const char* const kImportQuestionTitle;
extern const char* const kNewsQuestion;
extern const char* const kNewsQuestionTitle;

// The program file is older than "FirstUpdateCheckDays" whole days.
bool UpdateQuestionDue(long long programAgeDays, int firstUpdateCheckDays);

// Whether settings of an earlier version are found: one of "zenthra6.ini",
// "zenthra5.ini", "zenthra4.ini", "zenthra3.ini", "zenthra.ini" (in this
// order) names a "SystemDataPath", and neither "zenthra8.ini" nor
// "zenthra7.ini" does (their versions import on their own). The function
// gives a file's "SystemDataPath", "" for a missing file or key.
bool EarlierVersionFound(const std::function<std::string(const std::string& file)>& systemDataPath);

// ---- Close ----------------------------------------------------------------

// The program's own retained-chart scratch files of chart ids 1..lastChartId
// (both layouts, with their comment and event companions), by exact name.
std::vector<std::string> RetainedScratchFiles(int lastChartId);

// ---- Menus ----------------------------------------------------------------

// The caption of the current chart's points item when the Chart Options
// menu opens: the plain caption while the main window is active, else one
// naming the chart by its id.
std::string CurrentChartPointsCaption(bool mainWindowActive, bool hasChart, int chartId);

// Switch items whose caption ends in "Off" or "On" show the switch's state.
std::string SwitchCaption(const std::string& caption, bool on);

// ---- Chart commands -------------------------------------------------------

// What the chart commands ask of the main window's list.
class MainMenuHost {
  public:
    virtual ~MainMenuHost() = default;
    virtual int GetChartCount() = 0;
    virtual int GetChartSelCount() = 0;
    // Row 1..GetChartCount().
    virtual bool ChartItemIsSelected(int row) = 0;
    // The 0-based position of the current row; -1 when there is none.
    virtual int GetChartListIndex() = 0;
    // Row 1..GetChartCount() becomes the only selected and the current row.
    virtual void SelectSingleChart(int row) = 0;
    // Makes the current row's chart current again and redraws the preview.
    virtual void ShowCurrentChart() = 0;
};

// A chart copied out of the calculated chart list for a window that keeps
// it: the copy stays valid whatever later happens to the slot it came from.
struct ClonedChart {
    CalcChartSlot slot;
    std::string comment;
    PreviewContent preview;
};

// The number the next clone window takes; 1 at start.
extern int PreviewCloneCount;
// True once the main window's first activation has run (this run).
extern bool FirstActivationDone;
// Both back to their start values (tests).
void ResetMainWindowState();

// What a Clone command asks the window to open.
struct CloneRequest {
    std::string caption;       // "Clone" + counter
    std::string placementName; // "_" + caption
    bool hasChart = false;
    ClonedChart chart;
};

// The calculated chart list and chart files as the commands use them. Every
// member has the program's own routine by default; tests put recording
// stand-ins in their place.
struct ChartCommandServices {
    std::function<int(int chartId)> slotOfId;
    // Saves the slot's chart; false when the user cancelled the file choice
    // (askForFile) or the save.
    std::function<bool(int slot, bool askForFile)> saveChart;
    std::function<void(bool on)> setMultiSave;
    std::function<void(int row)> removeFromChartList;
    std::function<bool(int slot)> toggleZodiac, toggleNode, toggleCoords;
    std::function<bool(int slot)> isRetained;
    std::function<void(int slot)> retainOwnCopy;
    std::function<void()> saveRetainedCharts;
    std::function<void(bool clearFirst)> retainSelected;
    std::function<void()> clearRetainedCharts;
    std::function<void(bool enabled)> enableChartMenuItems;
    // A copy of the chart of the id (from its slot, else from its retained
    // copy); false when there is none.
    std::function<bool(int chartId, ClonedChart& chart)> copyChart;
    std::function<void(const CloneRequest& request)> openClone;
};
ChartCommandServices DefaultChartCommandServices();

// The commands of the Chart menu that act on the list's charts.
class ChartMenuCommands {
  public:
    ChartMenuCommands(MainMenuHost& host, ChartCommandServices services);

    // The current row's chart id; false when there is none.
    bool GetChartIndex(int& chartId);

    void ChartSave_Click();
    void ChartDelete_Click();
    void ChartRetain_Click();
    void ChartClear_Click();
    void ChartToggleZodiac_Click();
    void ChartToggleNode_Click();
    void ChartToggleCoords_Click();
    void ToggleSelectedChartsCoords();
    void mnuChartClone_Click(const std::string& wheelDesign, int previewOption,
                             double captionFontSize);

  private:
    void ToggleSelected(const std::function<bool(int)>& toggle);
    int ChartIdOfRow(int row) const;
    MainMenuHost& host_;
    ChartCommandServices services_;
};

class SingleInstance;

// What a second start handed over since the last look: its command lines,
// in the order they came, and whether it asked for this window.
struct HandOverRequest {
    std::vector<std::string> lines;
    bool activate = false;
};
HandOverRequest TakeHandOverRequest(const SingleInstance& instance);

} // namespace zn
