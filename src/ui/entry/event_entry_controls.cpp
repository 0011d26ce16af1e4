// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/event_entry_controls.h"

#include "core/records/chart_record.h"

namespace zn {

namespace {

using K = ControlKind;

// Buttons leave Enter to the list and the boxes.
ControlCell EventButton(const char* name, const char* text = "", const char* toolTip = "",
                        int row = 0)
{
    // Row 0 stands for no grid row: such a button is left to the window to place. "NowButton" with
    // row 3 lands in grid 0, column 2, beside the time box. A button for grid row 0 cannot be made
    // through this helper.
    return {.name = name,
            .kind = K::Button,
            .text = text,
            .row = row,
            .column = 2,
            .grid = row > 0 ? 0 : kPlacedByWindow,
            .toolTip = toolTip,
            .autoDefault = false};
}

ControlCell EventBox(const char* name, int row, int maxLength = 0)
{
    // Boxes sit in column 1, between the captions and the buttons of column 2. A caller that gives
    // no maxLength passes 0; here "ChartName" is the one box with a limit.
    return {.name = name,
            .kind = K::LineEdit,
            .row = row,
            .column = 1,
            .maxLength = maxLength,
            .grid = 0};
}

ControlCell EventCaption(const char* text, int row)
{
    // Captions have no name, so code that finds controls by name cannot reach them.
    return {.name = "", .kind = K::Label, .text = text, .row = row, .grid = 0};
}

// The names are keys: EventEntryTextBoxes, EventDetailControls and EventEntryFocusControl repeat
// them as text, so a renamed control must be changed there too. Row 2 is left free here and in the
// captions.
const ControlCell kEventEntryControls[] = {
    {.name = "lstEvents", .kind = K::ListBox},
    EventButton("btnAdd", "&Add New"),
    EventButton("btnDel", "&Delete"),
    EventButton("btnSort", "&Sort"),
    EventButton("btnImport", "&Import..."),
    EventButton("btnExport", "&Export..."),
    EventButton("btnComments", "Edit Co&mments..."),
    EventButton("OK_Command", "", "Proceed"),
    EventButton("CancelButton", "", "Exit"),
    EventButton("NowButton", "", "Enter current date/time", 3),
    EventButton("PlaceButton", "", "", 4),
    EventButton("ZoneButton", "", "", 8),
    EventBox("ChartName", 0, ChartNameChars),
    EventBox("ChartDate", 1),
    EventBox("ChartTime", 3),
    {.name = "Placename", .kind = K::ComboBox, .row = 4, .column = 1, .grid = 0},
    EventBox("Country", 5),
    EventBox("Latitude", 6),
    EventBox("Longitude", 7),
    EventBox("TimezoneEntry", 8),
    {.name = "CheckAuto",
     .kind = K::CheckBox,
     .text = "&Auto Lookup",
     .row = 9,
     .column = 1,
     .grid = 0,
     .checked = true},
    {.name = "lblLookupSuccess",
     .kind = K::Label,
     .text = "Lookup successful",
     .row = 9,
     .column = 2,
     .grid = 0,
     .hidden = true},
};

// Each row number must equal that of the box it labels: "Zone" is in row 8 with "TimezoneEntry"
// and "ZoneButton". Moving a box means moving its caption.
const ControlCell kEventEntryCaptions[] = {
    EventCaption("Description", 0), EventCaption("Date", 1),          EventCaption("Time", 3),
    EventCaption("Place", 4),       EventCaption("Country/State", 5), EventCaption("Latitude", 6),
    EventCaption("Longitude", 7),   EventCaption("Zone", 8),
};

} // namespace

std::span<const ControlCell> EventEntryControls()
{
    return kEventEntryControls;
}

std::span<const ControlCell> EventEntryCaptions()
{
    return kEventEntryCaptions;
}

std::span<const EventEntryBox> EventEntryTextBoxes()
{
    using F = ChartEntryField;
    // Static, because the returned span does not own the array; a plain local one would be gone
    // when the caller reads it. "Placename" is a combo box and has no entry here, so its text
    // needs separate handling.
    static const EventEntryBox boxes[] = {
        {"ChartName", F::ChartName},         {"ChartDate", F::ChartDate},
        {"ChartTime", F::ChartTime},         {"Country", F::Country},
        {"Latitude", F::Latitude},           {"Longitude", F::Longitude},
        {"TimezoneEntry", F::TimezoneEntry},
    };
    return boxes;
}

std::span<const char* const> EventDetailControls()
{
    // The six udDate names have no cell in kEventEntryControls, so a search of that table alone
    // does not find them. The list box, "btnAdd" and the OK and Cancel buttons are not in this
    // group.
    static const char* const names[] = {"ChartName",   "ChartDate", "ChartTime",   "NowButton",
                                        "Placename",   "Country",   "PlaceButton", "TimezoneEntry",
                                        "ZoneButton",  "Latitude",  "Longitude",   "btnComments",
                                        "btnDel",      "udDateUp0", "udDateDown0", "udDateUp1",
                                        "udDateDown1", "udDateUp2", "udDateDown2"};
    return names;
}

const char* EventEntryFocusControl(ChartEntryField field)
{
    // Date and time are the two fields with a control to focus. Any other field gives null, which
    // the caller must test before using it as a name.
    switch (field) {
    case ChartEntryField::ChartDate:
        return "ChartDate";
    case ChartEntryField::ChartTime:
        return "ChartTime";
    default:
        return nullptr;
    }
}

} // namespace zn
