// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window_model.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/chart_recalculation.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/tasks/task_list.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/single_instance.h"
#include "ui/common/chart_list_windows.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/retained_chart_commands.h"

namespace zn {

// Computes what the main window shows and carries out its chart commands, reaching the window
// itself only through MainMenuHost and the ChartCommandServices callbacks. The layout, colour and
// caption functions work from their arguments alone, while the preview and status functions copy
// what they need out of a chart slot. CurrentSettingsGridValues gathers live settings into plain
// values, which SettingsGridCells then turns into cells. The chart commands follow one path: a
// list row gives a chart id through ChartListIds, the id gives a slot through slotOfId, and a
// service acts on that slot. Saving and toggling move the shared CurrentChartSlot as they go, so
// ShowCurrentChart has to follow to bring the current row's chart back.
int PreviewCloneCount = 1;
bool FirstActivationDone = false;

void ResetMainWindowState()
{
    PreviewCloneCount = 1;
    FirstActivationDone = false;
}

namespace {

// Guards the std::stoi call in ParseToolbarLayout, which would throw on a pair that does not begin
// with a number. "00" passes here and is turned away there by the range test.
bool IsDigitPair(const std::string& code)
{
    return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
}

// Cuts before trimming, so blanks that stood in front of the null are removed as well.
std::string CutAtNull(const std::string& text)
{
    return TrimWhiteSpace(StripAtNull(text));
}

} // namespace

// ---- Toolbar layout -------------------------------------------------------

std::string DefaultToolbarLayout(double screenWidthTwips)
{
    // Adjacent literals join into one string that ParseToolbarLayout reads two characters at a
    // time. An edit must therefore keep every code two characters long, or all codes after it are
    // paired wrongly. Exactly 12000 twips still takes the shorter layout.
    if (screenWidthTwips > 12000)
        return "01021026425311xx41030406xx272832223744xx14xx161718432423214651xx19xx20uu"
               "381505070809123913252930313334353640454748495052";
    return "01021026xx030406xx28322237xx141538xx1617182423214651xx19xx20uu"
           "4405070809404112423913432529303133343536454748495052";
}

// Reads fixed two-character steps and keeps the string's order. For "0201xx02uu05" the result is
// button 2, button 1, a separator, then button 5 hidden, then the remaining buttons from 3
// upwards, also hidden; the second "02" is dropped.
std::vector<ToolbarPlace> ParseToolbarLayout(const std::string& layout, double screenWidthTwips)
{
    const std::string text = layout.empty() ? DefaultToolbarLayout(screenWidthTwips) : layout;
    std::vector<ToolbarPlace> places;
    // Does two jobs: it rejects repeated numbers during the scan and afterwards tells which
    // buttons the string never named.
    std::set<int> placed;
    bool visible = true;
    // The bound i + 1 < size drops a single leftover character at the end of a string of odd
    // length, so substr always yields a full pair.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::string code = text.substr(i, 2);
        if (code == "xx") {
            places.push_back({true, 0, visible});
        } else if (code == "uu") {
            // Nothing sets this back to true, so it also governs the separators that follow and
            // the unnamed buttons appended after the loop.
            visible = false;
        } else if (IsDigitPair(code)) {
            const int n = std::stoi(code);
            // A stored layout written by hand (or damaged) may name a number
            // twice or one that no button has: each button is placed once.
            if (n < 1 || n > kToolbarButtonCount || !placed.insert(n).second)
                continue;
            places.push_back({false, n, visible});
        }
    }
    // Guarantees that each button gets a place even when the stored layout leaves it out. Without
    // "uu" in the string these late additions are visible.
    for (int n = 1; n <= kToolbarButtonCount; ++n)
        if (!placed.count(n))
            places.push_back({false, n, visible});
    return places;
}

std::string ChartNeededWarning(const std::string& tip)
{
    return tip + "\r\n\r\nYou must have at least one calculated chart before you can use this "
                 "button.";
}

// ---- Frame layout ---------------------------------------------------------

std::string PanelViewKey(int index)
{
    return "ViewItem" + std::to_string(index);
}

// Only a set with every view on is changed; if any panel is already hidden, the set comes back as
// it was. At exactly 10455 twips the settings panel stays.
PanelViewSet StartingPanelViews(PanelViewSet views, double heightTwips)
{
    const bool all = std::all_of(views.begin(), views.end(), [](bool v) { return v; });
    if (all && heightTwips < 10455)
        views[2] = false;
    return views;
}

// Worked example with all views on: inner height 1000, four bars of 40, settings panel 140 and
// chart panel 400 leave 300, so each of the three gaps is 100. The settings panel then starts at
// 80 + 100 = 180 and the charts at 180 + 140 + 100 = 420, ending at 820 with a last gap of 100
// above the two lower bars.
FrameLayout LayOutMainWindow(const FrameInput& in)
{
    std::array<int, 4> h{};
    // Maps the four bars to their places in the view set. Index 2 is skipped because it belongs to
    // the settings panel, which is handled apart from the bars. A hidden bar counts as height 0.
    const int viewOfBar[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        h[static_cast<size_t>(i)] =
            in.views[static_cast<size_t>(viewOfBar[i])] ? in.barHeights[static_cast<size_t>(i)] : 0;
    const bool withInfo = in.views[2];
    // With the settings panel there are gaps above it, between it and the charts, and below the
    // charts; without it, only the ones above and below the charts.
    const int gaps = withInfo ? 3 : 2;
    const int infoHeight = withInfo ? in.infoHeight : 0;
    // The lower edge of whatever stands above the charts, before the gap is added. When the
    // settings panel is shown, this is replaced below by the panel's newly computed top.
    int top = withInfo ? in.infoTop : h[0] + h[1];
    int gap =
        (in.innerHeight - (in.curChartHeight + h[1] + h[0] + infoHeight + h[3] + h[2])) / gaps;
    // Content taller than the window would give a negative gap and push the panels up over the
    // bars, so they are stacked without gaps instead.
    gap = std::max(gap, 0);
    const int freeWidth = std::max(in.innerWidth - in.curChartWidth - in.chartsWidth, 0);
    // Whole-number division: 700 free pixels give a left margin of 300 and a middle gap of 100,
    // which leaves 300 on the right. Multiplying before dividing keeps the rounding loss below one
    // pixel.
    const int leftMargin = freeWidth * 3 / 7;
    const int middleGap = freeWidth / 7;

    FrameLayout out;
    // The settings panel spans both chart panels and the gap between them. Centring that width
    // puts its left edge on the left margin, give or take a pixel of rounding: with 700 free, (700
    // - 100) / 2 = 300.
    out.infoWidth = in.chartsWidth + in.curChartWidth + middleGap;
    out.infoLeft = std::max((in.innerWidth - out.infoWidth) / 2, 0);
    out.infoTop = in.infoTop;
    if (withInfo) {
        // A hidden settings panel keeps the top it was given; only a visible one is moved.
        out.infoTop = h[1] + h[0] + gap;
        top = out.infoTop;
    }
    out.curChartLeft = leftMargin;
    out.curChartTop = top + infoHeight + gap;
    out.chartsLeft = out.curChartLeft + in.curChartWidth + middleGap;
    out.chartsTop = out.curChartTop;
    return out;
}

// ---- Colours --------------------------------------------------------------

MainColours MainColoursOf(std::int32_t stored)
{
    MainColours colours;
    // White is replaced first, so the next test catches both a stored white and a stored button
    // face and pairs either with the system text colour.
    colours.back = stored == kWhiteColour ? kSysButtonFace : stored;
    if (colours.back == kSysButtonFace) {
        colours.text = kSysButtonText;
        return colours;
    }
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation.
    const int red = colours.back & 0xFF;
    const int green = (colours.back >> 8) & 0xFF;
    const int blue = (colours.back >> 16) & 0xFF;
    // The largest component decides, not an average: 0x800000 has blue 128 and gets white text,
    // while 0x810000 has blue 129 and gets black.
    colours.text = std::max({red, green, blue}) < 129 ? kWhiteColour : 0;
    return colours;
}

NewsLine NewsLineOf(bool known, const std::string& title, const std::string& date, double ageDays)
{
    NewsLine line;
    if (known)
        line.text = "Lumora Latest: \"" + title + "\" (" + date + ")";
    else
        line.text = "Lumora: Click here to get the latest news, events and articles.";
    // An unknown item counts as age 0, which sends the invitation into the last branch, blue and
    // bold. Both limits are exclusive: exactly 7 days is still green and exactly 1 day is still
    // blue.
    const double age = known ? ageDays : 0;
    if (age > 7) {
        line.colour = 0;
    } else if (age > 1) {
        line.colour = 0x008000; // red 0, green 128, blue 0
    } else {
        line.colour = 0xFF0000; // blue
        line.bold = true;
    }
    return line;
}

std::int32_t BackColourDialogStart(std::int32_t stored)
{
    return stored == kSysWindow ? kWhiteColour : stored;
}

// ---- Current-settings grid ------------------------------------------------

std::array<SettingsCell, 14> SettingsGridCells(const SettingsGridValues& v)
{
    using C = GridColour;
    const std::string points = v.pointFile + "  (" + std::to_string(v.displayedPoints) + " Points)";
    std::string atlas = "Zenthra";
    if (v.acsAtlas)
        atlas = std::string("ACS ") + (v.acsBuiltIn ? " (Built-in)" : " (Standalone)");
    // Without a queue the cell shows "0", whatever number printJobs holds.
    const std::string jobs = v.hasPrintQueue ? std::to_string(v.printJobs) : "0";
    // The order is the cell number that SettingsGridCellAt returns: the first seven entries form
    // the left column and the last seven the right one. Moving an entry moves its click target
    // along with it, since label and command share the cell.
    return {{
        {"Displayed Points:", points, true, C::Blue, "SelectPoints", ""},
        {"Aspect Set:", v.aspectFile, true, C::Blue, "Aspects_1", ""},
        {"Aspected Points:", v.aspectedPoints, true, C::Blue, "AspectPoints", ""},
        {"Arabic Parts:", v.partsFile, true, C::Red, "SelectParts", ""},
        {"Arabic Aspects:", v.partAspects, true, C::Red, "Aspects_3", ""},
        {"Fixed Stars:", v.starFile, true, C::Red, "SelectStars", ""},
        {"Star Aspects:", v.starAspects, true, C::Red, "Aspects_2", ""},
        {"Zodiac:", v.zodiac, true, C::Red, "mnuPrefs", "2"},
        {"Angle Progressions:", v.angleProgressions, false, C::Red, "mnuPrefs", "1"},
        {"Chart Database:", v.chartDatabase, true, C::Red, "ChartOpen", ""},
        {"Atlas:", atlas, true, C::Red, "mnuPrefs", "10"},
        {"Screen Colors:", v.screenColours, true, C::Blue, "ScreenColours", ""},
        {"Printer Colors:", v.printerColours, true, C::Blue, "PrinterColours", ""},
        {"Print Queue Items:", jobs, true, C::Magenta, "PrintQueue", ""},
    }};
}

// In a grid 200 wide and 140 high, a click at x 150, y 40 gives row 40 x 7 / 140 = 2 and column
// 150 x 2 / 200 = 1, hence cell 9, the chart database.
int SettingsGridCellAt(double x, double y, double width, double height)
{
    // Avoids dividing by zero while the grid has no size; such a click counts as cell 0.
    if (width <= 0 || height <= 0)
        return 0;
    // Whole part of y x 7 / height: the border row line belongs below.
    const int row = std::clamp(static_cast<int>(std::floor(y * 7 / height)), 0, 6);
    // A click exactly on the right edge works out as column 2, which the clamp brings back to 1.
    // The row is clamped to 6 in the same way.
    const int column = std::clamp(static_cast<int>(std::floor(x * 2 / width)), 0, 1);
    return column * 7 + row;
}

// ---- Preview --------------------------------------------------------------

double PreviewFontSize(int option, double captionFontSize)
{
    return option == 1 || option == 2 ? captionFontSize : 8.25;
}

PreviewContent PreviewContentOf(int slot, int option, double captionFontSize,
                                const std::string& wheelDesign)
{
    PreviewContent p;
    p.option = option;
    p.fontSize = PreviewFontSize(option, captionFontSize);
    p.wheelDesign = wheelDesign;
    // Option, font size and wheel design are already filled in at this point, so an empty preview
    // still carries its display settings, with hasChart left false.
    if (slot < 1 || slot > kChartSlots)
        return p;
    const CalcChartSlot& s = ChartSlot(slot);
    p.hasChart = true;
    p.name = CutAtNull(s.Chart.Details.Name);
    p.comment = ChartSlotComment(slot);
    p.cusps = s.Cusps;
    p.ownPointFile = CutAtNull(s.PointFile);
    // One immutable copy of the slot is shared by all copies of this content, so passing the
    // preview around does not duplicate the chart again.
    p.chart = std::make_shared<const CalcChartSlot>(s);
    return p;
}

ChartStatusTexts ChartStatusTextsOf(int slot)
{
    ChartStatusTexts t;
    if (slot < 1 || slot > kChartSlots)
        return t;
    const CalcChartSlot& s = ChartSlot(slot);
    // The record number appears only for a saved chart that has a positive one. A saved chart
    // without it reads plain "Saved", and an unsaved chart reads "Not Saved" even if a number is
    // left in the slot.
    if (s.Saved != 0 && s.RecordNumber > 0)
        t.saved = "Saved (#" + std::to_string(s.RecordNumber) + ")";
    else
        t.saved = s.Saved != 0 ? "Saved" : "Not Saved";
    const int events = ChartSlotEvents(slot).Count();
    t.events = events == 0 ? "No Events" : std::to_string(events) + " Events";
    // A comment made only of white space counts as none.
    t.comments = TrimWhiteSpace(ChartSlotComment(slot)).empty() ? "No Comments" : "Comments";
    return t;
}

// ---- First run ------------------------------------------------------------

const char* const kUpdateQuestion =
    "It is recommended that you allow Zenthra to check for the availability of program updates "
    "via the internet.\r\n\r\nWould you like to do this now? You can check at any later time "
    "by choosing Help / Check for Program Updates...\r\n\r\nChoose YES to check for updates "
    "now.\r\nChoose NO to skip this step.";
// Namespace-scope constants are private to their source file by default in C++; the extern
// declarations in the header are what make these texts usable elsewhere.
const char* const kUpdateQuestionTitle = "Check for Updates?";
const char* const kImportQuestion =
    "An earlier version of Zenthra has been detected on your computer.\r\n\r\nWould you like "
    "to import any charts, files or settings from your earlier version?\r\n\r\nIf you do not "
    "want to do so now, you can do so later by choosing Utilities / Import Charts and "
    "Settings.\r\n\r\nChoose YES to run the import utility now.\r\nChoose NO to skip this "
    "step.";
const char* const kImportQuestionTitle = "Import Charts/Files/Settings?";
const char* const kNewsQuestion =
    "Would you like to obtain the latest set of Lumora links via the internet?\r\n\r\nIf you "
    "do not want to do so now, you can do so later by choosing Help / Lumora.\r\n\r\nChoose "
    "YES to obtain the links now.\r\nChoose NO to skip this step.";
const char* const kNewsQuestionTitle = "Lumora";

bool UpdateQuestionDue(long long programAgeDays, int firstUpdateCheckDays)
{
    // Strictly greater: with a limit of 30 days the question first becomes due on day 31.
    return programAgeDays > firstUpdateCheckDays;
}

bool EarlierVersionFound(const std::function<std::string(const std::string& file)>& systemDataPath)
{
    bool found = false;
    for (const char* file :
         {"zenthra6.ini", "zenthra5.ini", "zenthra4.ini", "zenthra3.ini", "zenthra.ini"})
        if (!TrimWhiteSpace(systemDataPath(file)).empty()) {
            found = true;
            break;
        }
    // Runs after the search above because it overrides its result: a path in either of these files
    // cancels a find among the older ones. A blank path counts as no path in both loops.
    for (const char* file : {"zenthra8.ini", "zenthra7.ini"})
        if (!TrimWhiteSpace(systemDataPath(file)).empty())
            found = false;
    return found;
}

// ---- Close ----------------------------------------------------------------

std::vector<std::string> RetainedScratchFiles(int lastChartId)
{
    // Each id yields six names, three per layout, so a last id of 2 gives twelve and a last id of
    // 0 gives an empty list. The names are built without checking whether the files exist.
    std::vector<std::string> files;
    for (int id = 1; id <= lastChartId; ++id)
        for (bool v5 : {false, true}) {
            const std::string own = RetainedChartFileName(id, 1, v5);
            files.push_back(own);
            files.push_back(RetainedCompanionName(own, 'M'));
            files.push_back(RetainedCompanionName(own, 'E'));
        }
    return files;
}

// ---- Menus ----------------------------------------------------------------

std::string CurrentChartPointsCaption(bool mainWindowActive, bool hasChart, int chartId)
{
    if (mainWindowActive || !hasChart)
        return "&Current Chart's Points...";
    return "&Chart " + std::to_string(chartId) + "'s Points...";
}

std::string SwitchCaption(const std::string& caption, bool on)
{
    std::string text = TrimWhiteSpace(caption);
    // "Grid Off" loses three characters, keeps its space and becomes "Grid On". In the other
    // direction the space belongs to the matched " On", so "Grid On" becomes "Grid Off". A caption
    // that already shows the right state, or has neither ending, comes back merely trimmed.
    if (on && text.size() >= 3 && text.compare(text.size() - 3, 3, "Off") == 0)
        return text.substr(0, text.size() - 3) + "On";
    if (!on && text.size() >= 3 && text.compare(text.size() - 3, 3, " On") == 0)
        return text.substr(0, text.size() - 3) + " Off";
    return text;
}

// ---- Chart commands -------------------------------------------------------

ChartCommandServices DefaultChartCommandServices()
{
    ChartCommandServices s;
    s.slotOfId = [](int chartId) { return ChartSlotOfId(chartId); };
    s.saveChart = [](int slot, bool askForFile) {
        // SaveChart receives no slot number, so the chart to save has to be made current first.
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        // A file chosen in an earlier save must not receive this batch when
        // the user cancels the choice now.
        if (askForFile)
            ChartSaveState.batchFile.clear();
        std::int16_t ask = askForFile ? -1 : 0;
        std::int16_t replace = 0;
        SaveChart(ask, replace);
        if (TaskRecording && slot >= 1) {
            const int n = RecordTaskStep(TaskSaveChart);
            if (n > 0) {
                TaskStep& step = CurrentTaskList().Step(n);
                step.ChartCount = 1;
                // Tasks record the chart's id and not its slot number, since a slot can later hold
                // another chart.
                step.Charts[0] = ChartSlot(slot).ChartId;
                CheckRecordedStep(n);
            }
        }
        // The batch file was cleared before asking, so a name in it now shows that a file was
        // chosen in this call. When no file was asked for, the result is always true.
        return !askForFile || !ChartSaveState.batchFile.empty();
    };
    s.setMultiSave = [](bool on) { ChartSaveState.batch = on; };
    s.removeFromChartList = [](int row) {
        // The id must be read before the removal, because afterwards the row holds the next chart
        // or none. A row outside the list gives 0, which keeps the task step from being recorded.
        const std::int16_t id = row >= 1 && row < static_cast<int>(ChartListIds.size())
                                    ? ChartListIds[static_cast<std::size_t>(row)]
                                    : std::int16_t{0};
        RemoveFromChartList(row);
        if (TaskRecording && id != 0) {
            const int n = RecordTaskStep(TaskDeleteChart);
            if (n > 0) {
                TaskStep& step = CurrentTaskList().Step(n);
                step.ChartCount = 1;
                step.Charts[0] = id;
                CheckRecordedStep(n);
            }
        }
    };
    s.toggleZodiac = [](int slot) {
        // CalcOptions() is evaluated at each toggle, not when this table of services is built.
        return ToggleChartZodiac(slot, CalcOptions(), CalcStoredChart);
    };
    s.toggleNode = [](int slot) { return ToggleChartNode(slot, CalcOptions(), CalcStoredChart); };
    s.toggleCoords = [](int slot) {
        return ToggleChartCoords(slot, CalcOptions(), CalcStoredChart);
    };
    s.isRetained = [](int slot) { return ChartSlot(slot).Retained != 0; };
    s.retainOwnCopy = [](int slot) { RetainChart(slot, 1, 1); };
    s.saveRetainedCharts = [] { SaveRetainedCharts(); };
    s.clearRetainedCharts = [] { ClearRetainedChartsAndMarks(); };
    s.enableChartMenuItems = [](bool enabled) { EnableChartMenuItems(enabled, false); };
    s.copyChart = [](int chartId, ClonedChart& chart) {
        // Searches from the highest user slot down, so if two slots held the same id the higher
        // one would be copied.
        for (int slot = kUserChartSlots; slot >= 1; --slot)
            if (ChartSlot(slot).ChartId == chartId) {
                chart.slot = ChartSlot(slot);
                chart.comment = ChartSlotComment(slot);
                // Option, font size and wheel design are placeholders here; mnuChartClone_Click
                // puts in the real ones after the copy.
                chart.preview = PreviewContentOf(slot, 0, 8.25, {});
                return true;
            }
        // Not in a slot now: read its retained copy into a temporary slot,
        // copy it out and give the slot back at once.
        TempChartSlot temp("Clone");
        if (!temp || !LoadRetainedChart(chartId, temp.number()))
            return false;
        chart.slot = ChartSlot(temp.number());
        chart.comment = ChartSlotComment(temp.number());
        chart.preview = PreviewContentOf(temp.number(), 0, 8.25, {});
        return true;
    };
    return s;
}

// The host is kept by reference and must outlive this object, while the services are moved in and
// owned.
ChartMenuCommands::ChartMenuCommands(MainMenuHost& host, ChartCommandServices services)
    : host_(host), services_(std::move(services))
{
}

// Rows count from 1 and index ChartListIds directly, so its element 0 is never taken for a row. A
// row outside the list gives id 0.
int ChartMenuCommands::ChartIdOfRow(int row) const
{
    return row >= 1 && static_cast<size_t>(row) < ChartListIds.size()
               ? ChartListIds[static_cast<size_t>(row)]
               : 0;
}

bool ChartMenuCommands::GetChartIndex(int& chartId)
{
    // The host reports a position counted from 0, while ChartIdOfRow expects a row counted from 1,
    // hence the + 1 below. On false, chartId is left untouched.
    const int index = host_.GetChartListIndex();
    if (host_.GetChartCount() == 0 || index < 0)
        return false;
    chartId = ChartIdOfRow(index + 1);
    return true;
}

// With three charts selected, the first save asks for a file and the other two are called without
// asking, relying on batch mode having been switched on beforehand.
void ChartMenuCommands::ChartSave_Click()
{
    const int count = host_.GetChartCount();
    services_.setMultiSave(host_.GetChartSelCount() > 1);
    bool first = true;
    for (int row = 1; row <= count; ++row) {
        if (!host_.ChartItemIsSelected(row))
            continue;
        const int slot = services_.slotOfId(ChartIdOfRow(row));
        const bool chosen = services_.saveChart(slot, first);
        // Without a file chosen for the first chart there is nowhere for the
        // others to go.
        if (first && !chosen)
            break;
        first = false;
    }
    // Reached after a cancelled choice too, because the loop is left by break and not by return;
    // otherwise batch mode would stay on for the next save.
    services_.setMultiSave(false);
    host_.ShowCurrentChart();
}

void ChartMenuCommands::ChartDelete_Click()
{
    const int n = host_.GetChartSelCount();
    if (n == 0)
        return;
    const std::string question =
        std::to_string(n) +
        " charts are currently selected. Do you wish to remove them from the list of "
        "Calculated Charts?";
    if (ShowMessage(question, msg::OKCancel | msg::Question, "Confirm Deletion") != msg::OK)
        return;
    int row = 1;
    // The count is read again on each pass and the row advances only past an unselected chart.
    // With rows 2 and 3 of 4 selected, removing row 2 brings the old row 3 into its place, where
    // it is tested next; a plain counting loop would skip it. This relies on the host showing a
    // removal, selection included, at once.
    while (row <= host_.GetChartCount()) {
        if (host_.ChartItemIsSelected(row))
            services_.removeFromChartList(row); // the rows below move up
        else
            ++row;
    }
    // With the list empty there is no row to select or show, so the chart menu items are disabled
    // and the method ends here.
    if (ChartListCount == 0) {
        services_.enableChartMenuItems(false);
        return;
    }
    // Removing the current row can leave the list without one, and ShowCurrentChart needs a
    // current row to work from.
    if (host_.GetChartListIndex() < 0)
        host_.SelectSingleChart(1);
    host_.ShowCurrentChart();
}

void ChartMenuCommands::ChartRetain_Click()
{
    const int n = host_.GetChartSelCount();
    if (n == 0)
        return;
    // One retained chart in the selection is enough to turn the command from adding to replacing.
    // The scan stops at the first one found, and only the replacing branch asks for confirmation.
    bool anyRetained = false;
    for (int row = 1; row <= host_.GetChartCount() && !anyRetained; ++row)
        if (host_.ChartItemIsSelected(row))
            anyRetained = services_.isRetained(services_.slotOfId(ChartIdOfRow(row)));
    if (anyRetained) {
        const std::string question =
            std::to_string(n) +
            " charts are currently selected. Do you wish to replace your current list of "
            "retained charts with these ones?";
        if (ShowMessage(question, msg::OKCancel | msg::Question, "Confirm Replacement") != msg::OK)
            return;
        services_.retainSelected(true);
        ShowMessage(std::to_string(host_.GetChartSelCount()) + " charts have been retained.",
                    msg::Information, "Charts Retained");
        return;
    }
    services_.retainSelected(false);
    ShowMessage(std::to_string(host_.GetChartSelCount()) +
                    " new charts have been added to your list of retained charts.",
                msg::Information, "Charts Retained");
}

void ChartMenuCommands::ChartClear_Click()
{
    const std::string question =
        "Do you wish to clear any retained charts? (Note that there is no effect on the list of "
        "calculated charts now. It only takes effect when Zenthra is next started up.)";
    if (ShowMessage(question, msg::OKCancel | msg::Question, "Confirm Clear") == msg::OK)
        services_.clearRetainedCharts();
}

// Shared by the toggle commands, which differ only in the service passed in. A toggle that returns
// false leaves its chart out of everything that follows.
void ChartMenuCommands::ToggleSelected(const std::function<bool(int)>& toggle)
{
    if (host_.GetChartSelCount() == 0)
        return;
    bool changed = false;
    bool retainedChanged = false;
    const int count = host_.GetChartCount();
    for (int row = 1; row <= count; ++row) {
        if (!host_.ChartItemIsSelected(row))
            continue;
        const int slot = services_.slotOfId(ChartIdOfRow(row));
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        if (!toggle(slot))
            continue;
        changed = true;
        // Each changed chart gets its own copy renewed straight away, whereas the list of retained
        // charts is written once after the loop, and only if a changed chart belongs to it.
        services_.retainOwnCopy(slot);
        if (services_.isRetained(slot))
            retainedChanged = true;
    }
    if (retainedChanged)
        services_.saveRetainedCharts();
    if (changed)
        host_.ShowCurrentChart();
}

void ChartMenuCommands::ChartToggleZodiac_Click()
{
    ToggleSelected(services_.toggleZodiac);
}

void ChartMenuCommands::ChartToggleNode_Click()
{
    ToggleSelected(services_.toggleNode);
}

void ChartMenuCommands::ChartToggleCoords_Click()
{
    ToggleSelected(services_.toggleCoords);
}

void ChartMenuCommands::ToggleSelectedChartsCoords()
{
    ToggleSelected(services_.toggleCoords);
}

// The first clone of a run is captioned "Clone1" with the placement name "_Clone1". The counter
// advances even when there is no chart to copy, and the window is still opened, with hasChart
// false.
void ChartMenuCommands::mnuChartClone_Click(const std::string& wheelDesign, int previewOption,
                                            double captionFontSize)
{
    CloneRequest request;
    request.caption = "Clone" + std::to_string(PreviewCloneCount);
    request.placementName = "_" + request.caption;
    ++PreviewCloneCount;
    int chartId = 0;
    // The order of the two conditions matters: copyChart runs only once GetChartIndex has supplied
    // an id.
    if (GetChartIndex(chartId) && services_.copyChart(chartId, request.chart)) {
        request.hasChart = true;
        request.chart.preview.option = previewOption;
        request.chart.preview.fontSize = PreviewFontSize(previewOption, captionFontSize);
        request.chart.preview.wheelDesign = wheelDesign;
    }
    services_.openClone(request);
}

ZN_PROGRAM_STATE_RESET(kResetUi + 7, MainWindowState, ResetMainWindowState);

namespace {

// The number of points the general point file selects. The shared
// selection holds it once a file has been read into it; before that the file
// itself is counted (once per name), and a missing file counts none.
int DisplayedPointCountOf(const std::string& pointFile)
{
    if (DisplayedPoints.count[1] > 0)
        return DisplayedPoints.count[1];
    static std::string countedName;
    static int counted = 0;
    // An empty name matches the initial state and returns 0 at once. The result is kept for the
    // last name only, so going back to an earlier file counts it again, while a changed file under
    // the same name is not reread.
    if (pointFile == countedName)
        return counted;
    countedName = pointFile;
    counted = 0;
    const std::string path = FolderPaths[fpPointsColors] + pointFile + ".pts";
    if (!pointFile.empty() && DataFileExists(path)) {
        PointSelection selection;
        std::int16_t read = 0;
        ReadPointFile(path, selection, false, read);
        counted = selection.count[1];
    }
    return counted;
}

} // namespace

SettingsGridValues CurrentSettingsGridValues()
{
    const ProgramSettingsData& s = ProgramSettings;
    SettingsGridValues v;
    v.pointFile = s.PointFileName;
    v.displayedPoints = DisplayedPointCountOf(s.PointFileName);
    v.aspectFile = TheAspectManager.BaseAspectFile();
    v.aspectedPoints = s.AspPntFileName;
    v.partsFile = s.PartsFileName;
    v.partAspects = TheAspectManager.PartFile();
    v.starFile = s.StarFileName;
    v.starAspects = TheAspectManager.StarFile();
    const int zodiac = s.Ayanamsa;
    // Valid numbers start at 1; anything outside the table leaves the zodiac text empty instead of
    // reading past its end.
    if (zodiac >= 1 && zodiac < static_cast<int>(ZodiacNames.size()))
        v.zodiac = ZodiacNames[static_cast<size_t>(zodiac)];
    std::string progression = GetResourceText(600, s.ProgAngles);
    // Only trailing spaces are removed; the empty test must come first because back() on an empty
    // string is undefined.
    while (!progression.empty() && progression.back() == ' ')
        progression.pop_back();
    v.angleProgressions = progression;
    v.chartDatabase = s.ChartFileName;
    v.acsAtlas = s.ACSAtlas;
    v.acsBuiltIn = s.ACSEmbedded;
    v.screenColours = ColourSchemeTable[0].Name;
    v.printerColours = ColourSchemeTable[1].Name;
    v.hasPrintQueue = ThePrintQueue != nullptr;
    v.printJobs = ThePrintQueue ? ThePrintQueue->QueueSize() : 0;
    return v;
}

HandOverRequest TakeHandOverRequest(const SingleInstance& instance)
{
    HandOverRequest request;
    std::string line;
    // Drains everything that is waiting, so several starts since the last look arrive together in
    // one request. With nothing waiting, the list stays empty and only the activation flag is
    // read.
    while (instance.TakeHandOver(line))
        request.lines.push_back(line);
    request.activate = instance.TakeActivationRequest();
    return request;
}

} // namespace zn
