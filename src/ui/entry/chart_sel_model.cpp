// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_sel_model.h"

#include "calc/chart/chart_recalculation.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "pages/output/page_windows.h"
#include "platform/program_state.h"
#include "ui/database/new_chart.h"
#include "ui/database/saved_chart_update.h"
#include "ui/entry/chart_entry_model.h"

namespace zn {

// Turns a row picked in the chart list into a chart id and brings that chart into the window that
// opened the selection. Click, OK, edit and toggle start from SelectedRow, resolve it through
// SelectedChartId and, to work on the chart itself, map the id to a slot. Apply branches on
// ChartSelCaller, which must be set before Form_Load because it also picks the settings that are
// read. Edits in place and toggles change the slot first and apply afterwards, so the caller shows
// the new state.
std::string ChartSelCaller = "A";
const char* const kChartSelForm = "frmChartSel";

void ChartSelModel::Form_Load()
{
    AutoApply = ReadFormSettingValue(kChartSelForm, "AutoApply", ChartSelCaller, -1) != 0;
}

void ChartSelModel::Form_Unload()
{
    // On is stored as -1 and off as 0, while Form_Load takes any non-zero value as on.
    WriteFormSettingValue(kChartSelForm, "AutoApply", AutoApply ? -1 : 0, ChartSelCaller);
}

int ChartSelModel::SelectedChartId() const
{
    // Ids are read from index 1 while rows count from 0: row 2 reads entry 3, which needs at least
    // four entries and a ChartListCount of 3 or more.
    if (SelectedRow < 0 || SelectedRow + 1 >= static_cast<int>(ChartListIds.size()) ||
        SelectedRow >= ChartListCount)
        return 0;
    return ChartListIds[static_cast<size_t>(SelectedRow) + 1];
}

void ChartSelModel::mnuEditChart_Click(const ChartEditor& editChart, bool copy)
{
    const int id = SelectedChartId();
    const int slot = id >= 1 ? ChartSlotOfId(id) : 0;
    if (slot < 1 || !editChart)
        return;
    // A copy is not applied afterwards, since the selected row still stands for the original
    // chart.
    editChart(slot, copy);
    if (!copy)
        Apply();
}

void ChartSelModel::mnuEditComments_Click(
    const std::function<void(int chartId)>& editComments) const
{
    if (const int id = SelectedChartId(); id >= 1 && editComments)
        editComments(id);
}

void ChartSelModel::Apply()
{
    const int id = SelectedChartId();
    if (id < 1 || !host_)
        return;
    if (ChartSelCaller == "A") {
        const int n = host_->PageListIndex();
        if (n < 0)
            return;
        const int w = ImageWindowOfListPos(n + 1);
        if (w < 1 || w > kChartWindows)
            return;
        PageWindows.WindowChartIds[static_cast<size_t>(w)][1] = static_cast<std::int16_t>(id);
        const std::string text = host_->PageListText(n);
        // Keeps the text through the first blank after the first character and replaces the rest:
        // " 2  14" with id 27 becomes " 2  27". Text without such a blank stays as it is.
        if (const size_t blank = text.find(' ', 1); blank != std::string::npos)
            host_->SetPageListText(n, text.substr(0, blank + 1) + " " + std::to_string(id));
        host_->RedrawChartWindow();
    } else if (ChartSelCaller == "B") {
        CurrentChartSlot = static_cast<std::int16_t>(ChartSlotOfId(id));
        host_->ReDisplayReport();
    }
}

void ChartSelModel::lvCharts_Click(int row)
{
    SelectedRow = row;
    if (AutoApply)
        Apply();
}

void ChartSelModel::btnSelect_Click()
{
    if (!AutoApply)
        Apply();
}

void ChartSelModel::mnuToggle_Click(int index)
{
    const int id = SelectedChartId();
    if (id < 1)
        return;
    const int slot = ChartSlotOfId(id);
    if (slot < 1)
        return;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    const CalcSettings options = CalcOptions();
    const bool changed = index == 0 ? ToggleChartZodiac(slot, options, CalcStoredChart)
                                    : ToggleChartNode(slot, options, CalcStoredChart);
    if (!changed)
        return;
    // Retained is read only after this call, so the retained charts are written according to the
    // state it leaves.
    RetainChart(slot, 1, 1);
    if (ChartSlot(slot).Retained)
        SaveRetainedCharts();
    Apply();
}

void ChartSelModel::mnuEditEvents_Click(const EventsEditor& editor)
{
    if (const int id = SelectedChartId(); id >= 1)
        EditChartSlotEvents(ChartSlotOfId(id), editor);
}

void EditChartSlotEvents(int slot, const ChartSelModel::EventsEditor& editor)
{
    if (slot < 1 || !editor)
        return;
    EditChartSlot = static_cast<std::int16_t>(slot);
    EventList edited = ChartSlotEvents(slot);
    if (editor(edited, ChartSlotTitle(slot))) {
        // Neither writer below is handed the events, so the slot must hold them first.
        ChartSlotEvents(slot) = edited;
        if (ChartSlot(slot).Saved != 0)
            UpdateSavedChart(slot, false, true);
        if (ChartSlot(slot).Retained != 0)
            SaveRetainedCharts();
    }
    // Reached after acceptance and cancellation alike; the slot number stands only while the
    // editor runs.
    EditChartSlot = 0;
}

namespace {
void ResetChartSelCaller()
{
    ChartSelCaller.assign(1, 'A');
}
} // namespace

ZN_PROGRAM_STATE_RESET(kResetUi + 32, ChartSelCaller, ResetChartSelCaller);

} // namespace zn
