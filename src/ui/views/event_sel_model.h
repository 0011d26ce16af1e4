// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "ui/common/control_table.h"

namespace zn {

// The rules of the chart event selection dialog ("Event Selection - " and
// the chart's name): the life events of a chart, one chosen and applied to
// the window that opened it, and the events editor for the list.

// The slot whose events are shown or edited (0: none), the event chosen last
// (1-based) and whether the editor or the dialog closed without a choice.
extern std::int16_t EventChartSlot;
extern std::int16_t SelectedEventIndex;
extern bool EventEditCancelled;

// The panel under the list: the two switches at the left of its first row
// (grid 0), the events editor's button at the left and the dialog's own
// buttons at the right of its second (grid 1); the room between goes to
// column 2 of the first row and column 1 of the second.
inline constexpr ControlCell kEventSelPanelCells[] = {
    {"chkAutoApply", ControlKind::CheckBox, "Auto apply selection", 0, 0},
    {"chkTransparent", ControlKind::CheckBox, "&Transparent", 0, 1},
    {.name = "btnEventsEdit", .kind = ControlKind::Button, .text = "Ed&it...", .grid = 1},
    {.name = "btnSelect",
     .kind = ControlKind::Button,
     .text = "&OK",
     .column = 2,
     .grid = 1,
     .isDefault = true},
    {.name = "btnApply", .kind = ControlKind::Button, .text = "&Apply", .column = 3, .grid = 1},
    {.name = "btnCancel", .kind = ControlKind::Button, .text = "C&ancel", .column = 4, .grid = 1},
};

class EventSelModel {
  public:
    // The life events editor on the list: true with the edited list when the
    // user accepted it, false for cancel. Unset: the editor is not there.
    using Editor =
        std::function<bool(EventList& events, const std::string& chartName, int pointer)>;

    void SetChartName(const std::string& name);
    // Load: the list filled from CurrentEventList with SelectedEventIndex.
    void Form_Load();
    // The lines (trimmed name, tab, date) with event number `select` chosen;
    // a number outside the list chooses the first event.
    void FillEventList(const EventList& events, int select);

    // The line chosen (0-based, -1 none) and the buttons it enables.
    void ChooseLine(int row) { Selected = row; }
    // Apply: SelectedEventIndex and, for "frmAnimate", applyEvent. OK: the
    // same, then the dialog closes with a choice.
    void btnApply_Click();
    void btnSelect_Click();
    void lstEvents_Click(int row);
    void lstEvents_DblClick(int row);
    void btnCancel_Click();
    // "Ed&it...": the editor on the list; an accepted list is stored with
    // the chart (storeEvents) and shown again.
    void btnEventsEdit_Click();
    // Unload: EventEditCancelled = True.
    void Form_Unload();

    std::string ChartName;
    std::string Caption;
    std::string CallingFormName;
    std::vector<std::string> Lines;
    int Selected = -1;
    bool SelectEnabled = false;
    bool ApplyEnabled = false;
    bool AutoApply = false;
    bool Visible = false;

    std::function<void()> applyEvent;
    Editor editor;
    // Stores CurrentEventList as the events of the slot with its chart.
    std::function<void(int slot)> storeEvents;
};

// Stores the events of a slot with its chart: the list's events, the
// chart's own retained file, its chart file record when it is saved, and
// the retained charts when it is retained.
void StoreSlotEvents(int slot, const EventList& events);

} // namespace zn
