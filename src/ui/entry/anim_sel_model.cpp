// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/anim_sel_model.h"

#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/dynamic/dynamic_request.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/text/number_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comparisons.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/common/dialog_state.h"

namespace zn {

// Holds the state and rules of the window that gives each wheel a base chart and a method. Prepare
// sets up the rows and the wheel count, a load step may copy AnimatedCharts into Wheels, and
// Form_Activate then lets clicks take effect. From there each click changes a control value and
// passes through StoreWheelSelection, which writes the selected wheel's record and row text;
// OKButton_Click checks the records and copies them back to AnimatedCharts. The ready_ flag keeps
// clicks made while controls are being filled from storing anything. Wheels counts from 1, while
// WheelList and WheelIndex count from 0.
std::int16_t SelectionWheelCount = 0;

namespace {

// A row index into AnimMethodRows, not a method code: the row at index 2 has code 12. It must
// follow when rows are added or moved.
constexpr int kTransitsRow = 2;
const char* const kNotNatal =
    "The selected base chart must be of a NATAL type for this selected method.";

// Class 0 and numbers beyond the table give an empty name.
std::string ClassNameOf(const ChartRecord& chart)
{
    const int c = chart.ChartClass;
    return c >= 1 && c < static_cast<int>(ChartClassNames.size())
               ? ChartClassNames[static_cast<size_t>(c)]
               : std::string();
}

// " (file)" when the slot has a point selection file of its own.
std::string PointsFilePart(int slot)
{
    const std::string file = TrimBlanks(StripAtNull(ChartSlot(slot).PointFile));
    return file.empty() ? std::string() : " (" + file + ")";
}

// Gives "name - class", with the points file in brackets when there is one. A chart without a name
// shows its record title instead.
std::string ChartNamePart(int slot)
{
    const ChartRecord& chart = ChartSlot(slot).Chart;
    std::string name = TrimBlanks(StripAtNull(chart.Details.Name));
    if (name.empty())
        name = ChartRecordTitle(chart);
    return name + " - " + ClassNameOf(chart) + PointsFilePart(slot);
}

// Keeps the row up to and including its first tab, so a row can be rewritten repeatedly without
// old text piling up: "Inner", tab, "Transits : Ann" becomes "Inner", tab. A row without a tab
// gets one.
std::string WheelPlacement(const std::string& row)
{
    const size_t tab = row.find('\t');
    return tab == std::string::npos ? row + "\t" : row.substr(0, tab + 1);
}

} // namespace

// MethodIndex is a position in this list, while the records store the code. The codes do not
// follow the list's order, so going from a code to a row takes a search.
const std::vector<AnimMethodRow>& AnimMethodRows()
{
    static const std::vector<AnimMethodRow> rows = {{"Transits (Default Location)", -1},
                                                    {"Fixed Base Chart", 0},
                                                    {"Transits", 12},
                                                    {"Secondary Progressions", 1},
                                                    {"Mean Tertiary Progressions", 2},
                                                    {"True Tertiary Progressions", 5},
                                                    {"Minor Progressions", 3},
                                                    {"User Progressions", 4},
                                                    {"Solar Arc Directions", 6},
                                                    {"Ascendant Arc Directions", 7},
                                                    {"Vertex Arc Directions", 8},
                                                    {"User Rate Directions", 9},
                                                    {"Annual Profections", 11},
                                                    {"Age Harmonic", 13},
                                                    {"Age+1 Harmonic", 14},
                                                    {"van Dam Primaries", 15}};
    return rows;
}

// Must run before the wheels are loaded or stored, since both write into the rows made here. A
// refusal comes before any change, so the earlier caption, rows and count stay.
bool AnimSelModel::Prepare(const std::string& caption, const std::vector<std::string>& placements)
{
    // The records hold five wheels: a page with more cannot be animated here.
    if (placements.size() > static_cast<size_t>(kAnimWheels)) {
        ShowMessage("This page has more than " + std::to_string(kAnimWheels) +
                        " chart placements and cannot be animated.",
                    msg::Exclamation, "Zenthra");
        return false;
    }
    Caption = caption;
    WheelList.clear();
    for (const std::string& p : placements)
        WheelList.push_back(p + "\t");
    OKEnabled = false;
    SelectionWheelCount = static_cast<std::int16_t>(placements.size());
    return true;
}

// With the animation window closed the model's own Wheels are kept as they are.
void AnimSelModel::Form_Load(bool animationOpen)
{
    ready_ = false;
    MethodIndex = 0;
    if (animationOpen)
        Wheels = AnimatedCharts;
}

// Expects Prepare to have made at least this many rows, and no more placements than wheels.
void AnimSelModel::LoadForAnimation(int placements, bool fromCharts)
{
    Form_Load(true);
    for (int j = 1; j <= placements; ++j)
        if (fromCharts || Wheels[static_cast<size_t>(j)].InUse)
            WheelList[static_cast<size_t>(j) - 1] = WheelListText(j);
    // Selecting the last wheel fills the controls from its record, which is what sets ChartIndex;
    // saveChart therefore has to be taken afterwards.
    WheelList_Click(placements - 1);
    if (fromCharts)
        saveChart = ChartIndex;
}

void AnimSelModel::Form_Activate()
{
    ready_ = true;
    OKEnabled = AllSelected();
}

// ChartIndex counts from 0 and ChartListIds from 1, so row 0 reads element 1. The result 0 means
// that no chart is selected.
int AnimSelModel::SelectedChartId() const
{
    if (ChartIndex < 0 || ChartIndex >= ChartListCount)
        return 0;
    return ChartListIds.at(static_cast<size_t>(ChartIndex) + 1);
}

std::string AnimSelModel::WindowCaption() const
{
    return Caption.empty() ? "Chart Selection" : Caption;
}

std::string AnimSelModel::MultiplierCaption() const
{
    return "x" + GeneralNumberText(RateMultiplierOfCode(MultiplierCode));
}

std::string AnimSelModel::SummaryText() const
{
    std::string text;
    for (const std::string& line : Summary)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string AnimSelModel::WheelListText(int wheel) const
{
    const AnimWheelRecord& r = Wheels.at(static_cast<size_t>(wheel));
    const std::string placement = wheel >= 1 && wheel <= static_cast<int>(WheelList.size())
                                      ? WheelPlacement(WheelList[static_cast<size_t>(wheel) - 1])
                                      : std::string("\t");
    // The first row's text stands in when the record's code is not in the list.
    std::string method = AnimMethodRows()[0].text;
    for (const AnimMethodRow& row : AnimMethodRows())
        if (row.code == r.Method) {
            method = row.text;
            break;
        }
    // A fixed base chart shows no method name, only its chart.
    std::string text = placement + (r.Method == 0 ? std::string() : method);
    if (r.BaseChartId >= 1) {
        const int slot = ChartSlotOfId(r.BaseChartId);
        if (slot >= 1)
            text += " : " + ChartNamePart(slot);
    }
    return text;
}

// The count is also held to kAnimWheels, which keeps the index inside Wheels. With no placements
// the answer is true.
bool AnimSelModel::AllSelected() const
{
    for (int w = 1; w <= SelectionWheelCount && w <= kAnimWheels; ++w)
        if (!Wheels[static_cast<size_t>(w)].InUse)
            return false;
    return true;
}

// Also makes the chart the program's current one through CurrentChartSlot, even while the model is
// not ready; only the storing waits for ready_.
void AnimSelModel::ChartList_Click(int row)
{
    ChartIndex = row;
    Summary.clear();
    if (const int id = SelectedChartId(); id >= 1) {
        // ChartSlotOfId reads a chart in no slot back into a slot of the
        // list, so the current chart always names a real chart.
        if (const int slot = ChartSlotOfId(id); slot >= 1) {
            CurrentChartSlot = static_cast<std::int16_t>(slot);
            const ChartRecord& chart = ChartSlot(slot).Chart;
            Summary = {ChartNameAndDate(chart.Details, " - "), ClassNameOf(chart)};
        }
    }
    if (ready_)
        StoreWheelSelection();
}

void AnimSelModel::lstDynTypes_Click(int row)
{
    if (!ready_ || row < 0 || row >= static_cast<int>(AnimMethodRows().size()))
        return;
    MethodIndex = row;
    const int code = AnimMethodRows()[static_cast<size_t>(row)].code;
    // Codes 6 to 8 are the solar, Ascendant and Vertex arc directions, the methods for which the
    // multiplier is offered.
    MultiplierVisible = code >= 6 && code <= 8;
    if (code == -1) {
        // This method needs no base chart, so the selection is dropped before storing and the
        // record gets chart id 0. A chart clicked afterwards is stored with it.
        ChartIndex = -1;
        Converse = false;
        Precessed = false;
        StoreWheelSelection();
    } else if (ChartIndex < 0) {
        // The other methods need a base chart, so the first one in the list is taken; its click
        // does the storing. With an empty list the record stays as it was.
        if (ChartListCount > 0)
            ChartList_Click(0);
    } else {
        StoreWheelSelection();
    }
}

void AnimSelModel::chkConverse_Click(bool on)
{
    Converse = on;
    if (ready_)
        StoreWheelSelection();
}

void AnimSelModel::chkPrecessed_Click(bool on)
{
    Precessed = on;
    if (ready_)
        StoreWheelSelection();
}

void AnimSelModel::mnuMult_Click(int index)
{
    // An index outside 0 to 5 leaves the multiplier unchanged.
    if (index < 0 || index > 5)
        return;
    MultiplierCode = index;
    if (ready_)
        StoreWheelSelection();
}

// Writes the control values to the selected wheel. Record and row text change together or not at
// all: a missing or unsuitable base chart returns before either is touched.
void AnimSelModel::StoreWheelSelection()
{
    const int w = WheelIndex + 1;
    if (w < 1 || w > SelectionWheelCount || w > kAnimWheels)
        return;
    // Off until a dynamic method with a valid base chart turns it on again below, so it also stays
    // off after a refusal.
    CheckBoxesEnabled = false;
    if (MethodIndex < 0)
        MethodIndex = 0;
    // The record changes only once its base chart passes.
    AnimWheelRecord r = Wheels[static_cast<size_t>(w)];
    r.Method = static_cast<std::int16_t>(AnimMethodRows()[static_cast<size_t>(MethodIndex)].code);
    r.Converse = Converse;
    r.Precessed = Precessed;
    r.Multiplier = RateMultiplierOfCode(MultiplierCode);
    std::string& row = WheelList[static_cast<size_t>(w) - 1];
    if (r.Method == -1) {
        r.InUse = true;
        r.Fixed = false;
        r.BaseChartId = static_cast<std::int16_t>(SelectedChartId());
        std::string text = WheelPlacement(row) + "Transits (Default Location)";
        if (r.BaseChartId >= 1)
            if (const int slot = ChartSlotOfId(r.BaseChartId); slot >= 1)
                text += " : " + ChartNamePart(slot);
        row = text;
    } else {
        const int id = SelectedChartId();
        const int slot = id >= 1 ? ChartSlotOfId(id) : 0;
        // No message here, because having no chart selected yet is an ordinary state while the
        // user is choosing.
        if (slot < 1)
            return;
        const ChartRecord& chart = ChartSlot(slot).Chart;
        if (!IsRadixChartKind(chart.ChartClass, chart.ChartType)) {
            ShowMessage(kNotNatal, msg::Exclamation, "Zenthra");
            return;
        }
        r.InUse = true;
        // Code 0 is the fixed base chart. It does not move, so the converse and precession
        // switches are disabled for it.
        r.Fixed = r.Method == 0;
        r.BaseChartId = static_cast<std::int16_t>(id);
        CheckBoxesEnabled = !r.Fixed;
        const std::string method =
            r.Method == 0
                ? std::string()
                : std::string(AnimMethodRows()[static_cast<size_t>(MethodIndex)].text) + " : ";
        row = WheelPlacement(row) + method + ChartNamePart(slot);
    }
    Wheels[static_cast<size_t>(w)] = r;
    WheelIndex = w - 1;
    OKEnabled = AllSelected();
}

// Selects a wheel and shows its record in the controls. For a wheel not yet in use the controls
// keep their values, and the next choice is stored to it.
void AnimSelModel::WheelList_Click(int row)
{
    WheelIndex = row;
    const int w = row + 1;
    if (w < 1 || w > kAnimWheels)
        return;
    const AnimWheelRecord& r = Wheels[static_cast<size_t>(w)];
    if (!r.InUse)
        return;
    // Putting the record back into the controls changes no record.
    ready_ = false;
    // Cleared first, so that a base chart which is not in the list leaves no chart selected
    // instead of the previous wheel's.
    ChartIndex = -1;
    for (int i = 1; i <= ChartListCount; ++i)
        if (ChartListIds.at(static_cast<size_t>(i)) == r.BaseChartId) {
            // Its click shows the chart's details; not ready, it stores nothing.
            ChartList_Click(i - 1);
            break;
        }
    for (size_t i = 0; i < AnimMethodRows().size(); ++i)
        if (AnimMethodRows()[i].code == r.Method) {
            MethodIndex = static_cast<int>(i);
            break;
        }
    MultiplierVisible = r.Method >= 6 && r.Method <= 8;
    Converse = r.Converse;
    Precessed = r.Precessed;
    CheckBoxesEnabled = !r.Fixed;
    // The record holds the rate itself, so it is turned back into the menu's code.
    MultiplierCode = static_cast<int>(RateCodeOfMultiplier(r.Multiplier));
    ready_ = true;
}

// Only InUse is cleared in the records; their method and chart stay but no longer count. The rows
// go back to their placement text, and OK stays off until each wheel is chosen again.
void AnimSelModel::ClearButton_Click()
{
    for (int w = 1; w <= SelectionWheelCount && w <= kAnimWheels; ++w) {
        Wheels[static_cast<size_t>(w)].InUse = false;
        WheelList[static_cast<size_t>(w) - 1] =
            WheelPlacement(WheelList[static_cast<size_t>(w) - 1]);
    }
    WheelIndex = 0;
    OKEnabled = false;
}

bool AnimSelModel::OKButton_Click()
{
    const ProgramSettingsData& s = ProgramSettings;
    bool allFixed = true;
    for (int w = 1; w <= SelectionWheelCount && w <= kAnimWheels; ++w) {
        const AnimWheelRecord& r = Wheels[static_cast<size_t>(w)];
        if (!r.InUse)
            continue;
        // One wheel that is not fixed is enough to pass. Fixed plus Transits gives true and then
        // false, so the selection is accepted; two fixed wheels leave it true and are refused.
        allFixed = allFixed && r.Fixed;
        // The fixed chart (0) and the default-location transits (-1) derive nothing from a base
        // chart, so only codes from 1 up are checked.
        if (r.Method < 1)
            continue;
        int chartClass = 0, chartType = 0;
        SubsidiaryMethodChartType(r.Method, s.ProgAngles, chartClass, chartType);
        std::string refusal;
        const int slot = ChartSlotOfId(r.BaseChartId);
        if (slot < 1 || !CheckSubsidiaryBase(slot, chartClass, chartType, refusal)) {
            // The refused wheel becomes the selected one, so the user's next choice goes to it.
            WheelIndex = w - 1;
            ShowMessage(refusal + "\r\n\r\nPlease re-select a natal type base chart.",
                        msg::Exclamation, "Zenthra");
            return false;
        }
    }
    if (allFixed) {
        ShowMessage("All selected charts are fixed. Please select at least one dynamic chart.",
                    msg::Exclamation, "Zenthra");
        return false;
    }
    DialogCancelled = false;
    // Copied only after the checks have passed, so a refusal leaves the running animation's
    // records alone.
    AnimatedCharts = Wheels;
    // Applies when the second of two wheels is selected with Transits and its chart row differs
    // from the one at opening. WheelIndex 1 is that second wheel, which is AnimatedCharts[2].
    if (ChartIndex != saveChart && MethodIndex == kTransitsRow && WheelIndex == 1 &&
        SelectionWheelCount == 2) {
        UpdateDTBoxes = ChartIndex;
        const int id = SelectedChartId();
        const int slot = id >= 1 ? ChartSlotOfId(id) : 0;
        if (slot >= 1 &&
            IsRadixChartKind(ChartSlot(slot).Chart.ChartClass, ChartSlot(slot).Chart.ChartType))
            AnimatedCharts[2].Chart = ChartSlot(slot).Chart;
        else
            ShowMessage(kNotNatal, msg::Exclamation, "Zenthra");
    }
    Visible = false;
    return true;
}

// AnimatedCharts is not written, so the choices made here stay in this model.
void AnimSelModel::CancelButton_Click()
{
    DialogCancelled = true;
    Visible = false;
}

void AnimSelModel::Form_KeyPress(int key)
{
    if (key == 27)
        CancelButton_Click();
}

// The count lives outside the model, so it needs its own entry to return to 0 when the program
// state is reset.
ZN_PROGRAM_STATE_RESET(kResetUi + 33, SelectionWheelCount, [] { SelectionWheelCount = 0; });

} // namespace zn
