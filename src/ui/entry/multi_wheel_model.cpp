// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/multi_wheel_model.h"

#include "calc/aspects/ashtkoot.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/messages/messages.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/tasks/task_list.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

// Fills the chart placements of a page one at a time from the chart list, then passes the filled
// set on to be viewed, reported, interpreted or run. Prepare comes first; after it, clicks in the
// two lists write chart ids into MultiWheelCharts and texts into WheelList. MultiWheelCharts
// counts placements from 1, with 0 for an empty one, while WheelList and WheelIndex count from 0.
// The mode globals decide what the OK button does, and the relay carries the model's calls to the
// installed services.
bool MultiWheelPickOnly = false;
bool MultiWheelPicked = false;
bool AshtkootReportsListed = false;
std::string MultiWheelPageFile;

namespace {

constexpr int kMaxPlacements = 12;

// Keeps the part up to and including the first tab, and adds a tab where there is none. Both
// "Inner" and "Inner\tAnna - Natal" give "Inner\t", so a row can be refilled or cleared without
// piling up names.
std::string Placement(const std::string& row)
{
    const size_t tab = row.find('\t');
    return tab == std::string::npos ? row + "\t" : row.substr(0, tab + 1);
}

// placement, tab, name, " - ", short type name, " (points file)".
std::string RowText(const std::string& row, int slot)
{
    const CalcChartSlot& s = ChartSlot(slot);
    // The name is cut at its first null character and trimmed; a blank one falls back to the
    // record's title.
    std::string name = TrimBlanks(StripAtNull(s.Chart.Details.Name));
    if (name.empty())
        name = ChartRecordTitle(s.Chart);
    std::string text = Placement(row) + name + " - " +
                       ChartTypeShortName(s.Chart.ChartClass, s.Chart.ChartType, s.Chart.EventType);
    const std::string file = TrimBlanks(StripAtNull(s.PointFile));
    if (!file.empty())
        text += " (" + file + ")";
    return text;
}

// Column kinds of the chart list texts.
enum DetailColumn {
    kDate = 2,
    kTime = 3,
    kZone = 4,
    kPlace = 5,
    kCountry = 6,
    kLatitude = 7,
    kLongitude = 8,
    kCoordinates = 9,
    kZodiac = 10,
    kHouses = 11,
    kWeekday = 18
};

// What the chart is: name, type, moment, zone, place and coordinates.
std::vector<std::string> DetailLines(int slot)
{
    const ChartRecord& chart = ChartSlot(slot).Chart;
    auto column = [slot](int kind) { return ChartListColumnText(kind, slot); };
    std::string place = column(kPlace);
    // The comma goes in only between two filled parts: a country without a place stands alone.
    if (const std::string country = column(kCountry); !country.empty())
        place += (place.empty() ? "" : ", ") + country;
    std::vector<std::string> lines;
    // Lines are trimmed and blank ones dropped, so missing columns leave neither empty lines nor
    // stray blanks at the ends.
    for (std::string line : {ChartSlotTitle(slot),
                             ChartTypeText("", chart.ChartClass, chart.ChartType, chart.TypeParam1),
                             column(kWeekday) + " " + column(kDate) + "  " + column(kTime),
                             column(kZone), place, column(kLatitude) + "  " + column(kLongitude)})
        if (line = TrimBlanks(line); !line.empty())
            lines.push_back(line);
    return lines;
}

// How it was calculated: zodiac, houses and coordinates.
std::string SettingsLine(int slot)
{
    std::string text;
    for (int kind : {kZodiac, kHouses, kCoordinates})
        if (const std::string part = ChartListColumnText(kind, slot); !part.empty())
            text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

// The size check comes before any change, so a refused call leaves the earlier preparation as it
// was.
bool MultiWheelModel::Prepare(const std::string& caption,
                              const std::vector<std::string>& placements)
{
    // The chart table holds twelve placements.
    if (placements.size() > static_cast<size_t>(kMaxPlacements)) {
        ShowMessage("This page has more than 12 chart placements and cannot be shown.",
                    msg::Exclamation, "Zenthra");
        return false;
    }
    Caption = caption;
    WheelList.clear();
    for (const std::string& p : placements)
        WheelList.push_back(Placement(p));
    // Clears the whole table and not just the placements in use: ReportButton_Click looks at entry
    // 2 even when the page has one placement.
    MultiWheelCharts.fill(0);
    WheelIndex = 0;
    ViewEnabled = PrintEnabled = ReportsEnabled = false;
    MultiWheelChartCount = static_cast<std::int16_t>(placements.size());
    // An opener that wants the interpretation mode has to turn it on after this call.
    MultiWheelAltMode = false;
    return true;
}

namespace {

// The text as HTML shows it: <, >, & and " as their entities.
std::string MultiWheelHtmlText(const std::string& text)
{
    std::string html;
    // One pass over the characters, so the ampersand of an entity just written is not escaped
    // again.
    for (const char c : text) {
        switch (c) {
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '&':
            html += "&amp;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

} // namespace

// Each text is escaped before the tags are put round it, so an angle bracket in a chart name shows
// as a character and does not act as markup.
std::string MultiWheelModel::DetailsHtml() const
{
    std::string html;
    for (const std::string& line : Details)
        html += MultiWheelHtmlText(line) + "<br>";
    if (!SettingsDetails.empty())
        html += "<i>" + MultiWheelHtmlText(SettingsDetails) + "</i>";
    return html;
}

std::string MultiWheelModel::OKCaption() const
{
    return TaskRunning ? "&Run" : "&View";
}

bool MultiWheelModel::ReportAndPrintVisible() const
{
    return !(MultiWheelPickOnly || TaskRunning);
}

// These strings are the buttons' object names, by which the window finds them. Outside Ashtkoot
// mode the order is Clear, Report, Print, OK, Cancel; in it, Report and OK change places.
std::array<const char*, 5> MultiWheelModel::ButtonRowOrder() const
{
    const bool reportsFirst = ReportsBeforeView();
    return {"ClearButton", reportsFirst ? "ReportButton" : "OKButton", "PrintButton",
            reportsFirst ? "OKButton" : "ReportButton", "CancelButton"};
}

// The mode is read from the caption itself, ignoring case and outer blanks, so rewording that
// caption would switch it off.
bool MultiWheelModel::Ashtkoot() const
{
    return !MultiWheelAltMode && UpperCaseAscii(TrimBlanks(Caption)) == "ASHTKOOT REPORTS / WHEELS";
}

// Acts only while placements 1 and 2 are both empty, so showing the window again does not
// overwrite a choice. With two placements, rows 4 and 7 fill them in turn; a third row would
// replace placement 2, because placement 1 is no longer free to move on to.
void MultiWheelModel::Form_Activate(const std::vector<int>& mainSelection)
{
    if (Ashtkoot() && MultiWheelCharts[1] == 0 && MultiWheelCharts[2] == 0)
        for (int row : mainSelection)
            ChartList_Click(row);
}

// Makes the row's chart the current one, shows its details and puts it into the current placement.
// Clicks from code, such as Form_Activate and WheelList_Click, take the same path as the user's.
void MultiWheelModel::ChartList_Click(int row)
{
    if (row < 0 || row >= ChartListCount)
        return;
    ChartIndex = row;
    // Rows count from 0 but ChartListIds from 1, hence the added 1.
    const int id = ChartListIds.at(static_cast<size_t>(row) + 1);
    // ChartSlotOfId reads a chart in no slot back into a slot of the list:
    // the current chart is always a real one.
    const int slot = ChartSlotOfId(id);
    if (slot < 1)
        return;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    Details = DetailLines(slot);
    SettingsDetails = SettingsLine(slot);
    const int n = MultiWheelChartCount;
    // With no valid placement current, the chart is still shown but not stored, and the buttons
    // need no update.
    const int w = WheelIndex + 1;
    if (w < 1 || w > n)
        return;
    // The table holds the chart's id, not its slot; the buttons look the slot up again when they
    // are clicked.
    MultiWheelCharts[static_cast<size_t>(w)] = static_cast<std::int16_t>(id);
    WheelList[static_cast<size_t>(w) - 1] = RowText(WheelList[static_cast<size_t>(w) - 1], slot);
    // Steps to the next placement and wraps round at the end, but moves only if that one is empty.
    // With three placements, w = 3 gives (3 % 3) + 1 = 1; if placement 1 is filled, WheelIndex
    // stays at 2.
    const int next = (w % n) + 1;
    if (MultiWheelCharts[static_cast<size_t>(next)] == 0)
        WheelIndex = next - 1;

    // The chart's sex is read from the name of its event type; a type outside the table gives an
    // empty text and sets no partner.
    const int type = ChartSlot(slot).Chart.EventType;
    const std::string sex =
        type >= 0 && type < static_cast<int>(EventTypeNames.size())
            ? UpperCaseAscii(TrimBlanks(EventTypeNames[static_cast<size_t>(type)]))
            : std::string();
    if (services_ && (sex == "MALE" || sex == "FEMALE"))
        services_->SetAshtkootPartner(slot, sex == "MALE");
    UpdateButtons();
}

// Called once a placement has been filled, so there is at least one to check. View needs them all
// filled; Reports also needs fewer than three.
void MultiWheelModel::UpdateButtons()
{
    bool all = true;
    for (int w = 1; w <= MultiWheelChartCount; ++w)
        all = all && MultiWheelCharts[static_cast<size_t>(w)] != 0;
    ViewEnabled = all;
    PrintEnabled = all && PrinterAvailable && !MultiWheelPickOnly && !MultiWheelAltMode;
    ReportsEnabled = all && MultiWheelChartCount < 3 && !MultiWheelAltMode;
}

void MultiWheelModel::WheelList_Click(int row)
{
    // Set even when the row is out of range: ChartList_Click then finds no placement to fill.
    WheelIndex = row;
    if (row < 0 || row >= MultiWheelChartCount)
        return;
    const int id = MultiWheelCharts[static_cast<size_t>(row) + 1];
    if (id == 0)
        return;
    for (int r = 1; r <= ChartListCount; ++r)
        if (ChartListIds.at(static_cast<size_t>(r)) == id) {
            // Clicking the chart's own row brings up its details and writes the same id back into
            // this placement. It is skipped when that chart is already the one shown.
            if (ChartIndex != r - 1)
                ChartList_Click(r - 1);
            return;
        }
}

void MultiWheelModel::ClearButton_Click()
{
    for (int w = 1; w <= MultiWheelChartCount; ++w) {
        MultiWheelCharts[static_cast<size_t>(w)] = 0;
        // Cuts the chart text off again and leaves the placement's label.
        WheelList[static_cast<size_t>(w) - 1] = Placement(WheelList[static_cast<size_t>(w) - 1]);
    }
    WheelIndex = 0;
    ViewEnabled = PrintEnabled = ReportsEnabled = false;
}

// The order of the tests matters: collecting for the report writer goes before the interpretation
// mode, and that before a running task. Viewing the page is what remains.
void MultiWheelModel::OKButton_Click()
{
    if (!services_)
        return;
    if (MultiWheelPickOnly) {
        // The answer is set before Hide, so that whatever runs on the hiding already finds it.
        MultiWheelPicked = true;
        MultiWheelPickOnly = false;
        services_->Hide();
    } else if (MultiWheelAltMode) {
        const int first = ChartSlotOfId(MultiWheelCharts[1]);
        const int second = ChartSlotOfId(MultiWheelCharts[2]);
        CurrentChartSlot = static_cast<std::int16_t>(first);
        services_->Interpret(first, second);
    } else if (TaskRunning) {
        // The ids are copied in placement order before the window hides, so the pass works on its
        // own list.
        std::vector<std::int16_t> charts;
        for (int w = 1; w <= MultiWheelChartCount; ++w)
            charts.push_back(MultiWheelCharts[static_cast<size_t>(w)]);
        services_->Hide();
        services_->RunTaskPass(charts);
    } else {
        services_->ViewPage(MultiWheelPageFile);
        services_->Hide();
    }
}

void MultiWheelModel::ReportButton_Click()
{
    if (!services_)
        return;
    const int first = ChartSlotOfId(MultiWheelCharts[1]);
    // Slot 0 stands for no second chart, as on a page with one placement.
    const int second = MultiWheelCharts[2] != 0 ? ChartSlotOfId(MultiWheelCharts[2]) : 0;
    CurrentChartSlot = static_cast<std::int16_t>(first);
    const bool ashtkoot = Ashtkoot();
    // The Ashtkoot reports need a male and a female partner: when the two
    // charts' sexes cannot be settled nothing is shown.
    if (ashtkoot && !SettleAshtkootGenders(first, second))
        return;
    services_->ShowReports(first, second, ashtkoot);
    if (ashtkoot)
        AshtkootReportsListed = true;
    MultiWheelAltMode = false;
}

void MultiWheelModel::PrintButton_Click()
{
    if (services_)
        services_->Print();
}

void MultiWheelModel::CancelButton_Click()
{
    if (services_)
        services_->Hide();
    MultiWheelAltMode = false;
    AshtkootReportsListed = false;
}

void MultiWheelModel::Form_KeyEscape()
{
    if (services_)
        services_->Hide();
}

// Covers just the globals defined in this file; the chart table, its count and MultiWheelAltMode
// are left alone here.
ZN_PROGRAM_STATE_RESET(kResetUi + 34, MultiWheelModes, [] {
    MultiWheelPickOnly = MultiWheelPicked = AshtkootReportsListed = false;
    MultiWheelPageFile.clear();
});

void MultiWheelServiceRelay::ViewPage(const std::string& pageFile)
{
    if (services_)
        services_->ViewPage(pageFile);
}

void MultiWheelServiceRelay::Interpret(int slot1, int slot2)
{
    if (services_)
        services_->Interpret(slot1, slot2);
}

// Goes to the opener's function and not to the installed services; without one the call does
// nothing.
void MultiWheelServiceRelay::RunTaskPass(const std::vector<std::int16_t>& charts)
{
    if (taskPass_)
        taskPass_(charts);
}

void MultiWheelServiceRelay::ShowReports(int slot1, int slot2, bool ashtkoot)
{
    if (services_)
        services_->ShowReports(slot1, slot2, ashtkoot);
}

void MultiWheelServiceRelay::Print()
{
    if (services_)
        services_->Print();
    RepaintRelayWindow();
}

void MultiWheelServiceRelay::Hide()
{
    HideRelayWindow();
    if (services_)
        services_->Hide();
}

void MultiWheelServiceRelay::SetAshtkootPartner(int slot, bool male)
{
    // The zn:: prefix is needed: inside this member the plain name would find the member itself
    // and not the free function.
    if (services_)
        services_->SetAshtkootPartner(slot, male);
    else
        zn::SetAshtkootPartner(slot, true, male ? "Male" : "Female");
}

namespace {

// The names must equal the buttons' object names, since the window connects each click by looking
// them up. The third value asks for the wait cursor.
const MultiWheelCommand kMultiWheelCommands[] = {
    {"ClearButton", &MultiWheelModel::ClearButton_Click},
    {"OKButton", &MultiWheelModel::OKButton_Click, true},
    {"ReportButton", &MultiWheelModel::ReportButton_Click, true},
    {"PrintButton", &MultiWheelModel::PrintButton_Click},
    {"CancelButton", &MultiWheelModel::CancelButton_Click},
};

} // namespace

std::span<const MultiWheelCommand> MultiWheelCommands()
{
    return kMultiWheelCommands;
}

} // namespace zn
