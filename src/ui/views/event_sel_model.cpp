// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/event_sel_model.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "platform/program_state.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/saved_chart_update.h"

namespace zn {

// Keeps the choice of a life event apart from the widgets that show it. Form_Load fills Lines from
// CurrentEventList, clicks move Selected, and Apply publishes the choice in SelectedEventIndex.
// Selected counts from 0 and SelectedEventIndex from 1, so each crossing adds or subtracts one.
// The globals outlive the dialog, which is how its caller learns the result; StoreSlotEvents
// writes an edited list back to its chart.
std::int16_t EventChartSlot = 0;
std::int16_t SelectedEventIndex = 0;
bool EventEditCancelled = false;

void EventSelModel::SetChartName(const std::string& name)
{
    ChartName = TrimBlanks(StripAtNull(name));
    Caption = "Event Selection - " + ChartName;
}

void EventSelModel::Form_Load()
{
    Visible = true;
    // The list comes first because filling it decides ApplyEnabled, which auto apply copies.
    FillEventList(CurrentEventList, SelectedEventIndex);
    // "Auto apply selection" starts ticked whenever it can act.
    AutoApply = ApplyEnabled;
}

void EventSelModel::FillEventList(const EventList& events, int select)
{
    Lines.clear();
    // Events count from 1 and Lines from 0: event 3 stands in Lines[2], so select = 3 gives
    // Selected = 2.
    for (int n = 1; n <= events.Count(); ++n) {
        const ChartDetails& d = events.At(n).Details;
        Lines.push_back(TrimBlanks(StripAtNull(d.Name)) + "\t" +
                        DateRecordText(d.DateTime, d.CalendarStyle));
    }
    if (Lines.empty()) {
        Selected = -1;
        SelectEnabled = ApplyEnabled = false;
        AutoApply = false;
        return;
    }
    if (select < 1 || select > events.Count())
        select = 1;
    Selected = select - 1;
    SelectEnabled = ApplyEnabled = true;
}

// With no line chosen, SelectedEventIndex keeps its former value and the callback is not run.
void EventSelModel::btnApply_Click()
{
    if (Selected < 0)
        return;
    SelectedEventIndex = static_cast<std::int16_t>(Selected + 1);
    if (CallingFormName == "frmAnimate" && applyEvent)
        applyEvent();
}

void EventSelModel::btnSelect_Click()
{
    btnApply_Click();
    Form_Unload();
    // This has to follow Form_Unload, which marks every closing as cancelled.
    EventEditCancelled = false;
}

void EventSelModel::lstEvents_Click(int row)
{
    Selected = row;
    if (AutoApply && ApplyEnabled)
        btnApply_Click();
}

void EventSelModel::lstEvents_DblClick(int row)
{
    Selected = row;
    if (SelectEnabled)
        btnSelect_Click();
}

void EventSelModel::btnCancel_Click()
{
    Form_Unload();
}

void EventSelModel::Form_Unload()
{
    Visible = false;
    EventEditCancelled = true;
}

void EventSelModel::btnEventsEdit_Click()
{
    EventEditCancelled = true;
    SelectedEventIndex = static_cast<std::int16_t>(Selected + 1);
    // The editor works on a copy, so a cancelled edit leaves CurrentEventList untouched.
    EventList edited = CurrentEventList;
    if (!editor || !editor(edited, ChartName, SelectedEventIndex)) {
        EventEditCancelled = false;
        return;
    }
    CurrentEventList = edited;
    // The callback needs the slot number, so it runs before the slot is set back to 0.
    if (storeEvents)
        storeEvents(EventChartSlot);
    EventChartSlot = 0;
    FillEventList(CurrentEventList, SelectedEventIndex);
}

void StoreSlotEvents(int slot, const EventList& events)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    // The events go into the slot before anything is written out, so that the saves below take the
    // new list. Slots run from 1 to kChartSlots; other numbers are ignored.
    ChartSlotEvents(slot) = events;
    RetainChart(slot, 1, 1);
    if (ChartSlot(slot).Saved != 0 && !ChartSlot(slot).SavedFile.empty())
        UpdateSavedChart(slot, false, true);
    if (ChartSlot(slot).Retained != 0)
        SaveRetainedCharts();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 62, EventSelection, [] {
    EventChartSlot = 0;
    SelectedEventIndex = 0;
    EventEditCancelled = false;
});

} // namespace zn
