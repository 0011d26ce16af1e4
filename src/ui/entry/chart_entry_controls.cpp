// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_controls.h"

#include "ui/entry/chart_entry_model.h"

namespace zn {

namespace {

using K = ControlKind;
using F = ChartEntryField;

// Describes the chart entry window as static tables: its controls and their places, the model
// field behind each box, the tab order, and the button commands and texts. The dialog makes its
// widgets from the control table first and then finds them by object name to apply the other
// tables, so a name must be spelled alike in all of them. Small helpers fill in what similar cells
// share, starting them as placed by the window until InGrid gives them a grid cell. The tables
// have static storage, so the spans and names handed out stay valid.
ControlCell EntryBox(const char* name, int maxLength, const char* tag = "")
{
    return {.name = name,
            .kind = K::LineEdit,
            .maxLength = maxLength,
            .grid = kPlacedByWindow,
            .tag = tag};
}

// Buttons leave Enter to OK, the window's default button.
ControlCell EntryButton(const char* name, const char* text, const char* toolTip = "",
                        const char* tag = "")
{
    return {.name = name,
            .kind = K::Button,
            .text = text,
            .grid = kPlacedByWindow,
            .tag = tag,
            .toolTip = toolTip,
            .autoDefault = false};
}

ControlCell EntryList(const char* name, bool editable = false)
{
    // Only cmbRating asks for the editable kind through this helper; Placename is written out in
    // the table because it also needs a length limit and a tag.
    return {.name = name,
            .kind = editable ? K::EditableComboBox : K::ComboBox,
            .grid = kPlacedByWindow};
}

// A caption in the first column of its grid, naming the control beside it.
ControlCell EntryCaption(int grid, int row, const char* tag, const char* buddy, const char* text)
{
    // The name stays empty because the dialog never looks a caption up. The buddy gets the focus
    // for the caption's shortcut letter, so the H of "&House System" leads to the House list.
    return {.name = "",
            .kind = K::Label,
            .text = text,
            .row = row,
            .grid = grid,
            .tag = tag,
            .buddy = buddy};
}

// The control of a grid row, in the second column across `columns`.
ControlCell InGrid(ControlCell control, int grid, int row, int column = 1, int columns = 1)
{
    // Works on its own copy and replaces the kPlacedByWindow mark. ChartName, with column 1 and a
    // span of 3, fills columns 1 to 3; ChartDate keeps to column 1, because the dialog puts the
    // date arrows in column 2 of that row and NowButton takes column 3.
    control.grid = grid;
    control.row = row;
    control.column = column;
    control.columnSpan = columns;
    return control;
}

// Cells still marked kPlacedByWindow, such as OK_Command and chkReplace, get their place in the
// dialog's LayOutWindow. Two cells start hidden: FromModel shows chkReplace when the model asks
// for it, and ShowLookupSuccess shows lblLookupSuccess for a moment. The order here does not
// settle the tab order, which has its own table.
const ControlCell kChartEntryControls[] = {
    InGrid(EntryBox("ChartName", 50), kBirthGrid, 0, 1, 3),
    InGrid(EntryBox("ChartDate", 30), kBirthGrid, 1),
    InGrid(EntryBox("ChartTime", 20), kBirthGrid, 2, 1, 2),
    {.name = "Placename",
     .kind = K::EditableComboBox,
     .row = 3,
     .column = 1,
     .columnSpan = 2,
     .maxLength = 20,
     .grid = kBirthGrid,
     .tag = "PlaceName"},
    InGrid(EntryBox("Country", 20, "Country"), kBirthGrid, 4, 1, 2),
    InGrid(EntryBox("TimezoneEntry", 15), kBirthGrid, 5, 1, 2),
    InGrid(EntryBox("Latitude", 15), kBirthGrid, 6, 1, 2),
    InGrid(EntryBox("Longitude", 15), kBirthGrid, 7, 1, 2),
    InGrid(EntryBox("txtSource", 30), kChartSettingsGrid, 3),

    InGrid(EntryButton("NowButton", "&Now"), kBirthGrid, 1, 3),
    InGrid(EntryButton("PlaceButton", "&Place..."), kBirthGrid, 3, 3),
    InGrid(EntryButton("ZoneButton", "&Zone..."), kBirthGrid, 5, 3),
    InGrid(EntryButton("btnComments", "Co&mments...", "", "20"), kChartSettingsGrid, 7, 0),
    InGrid(EntryButton("btnEvents", "Life E&vents", "Enter life events for this chart"),
           kChartSettingsGrid, 8, 0),
    EntryButton("btnRestore", "&Restore"),
    EntryButton("SaveButton", "&Save..."),
    {.name = "OK_Command",
     .kind = K::Button,
     .text = "&OK",
     .grid = kPlacedByWindow,
     .toolTip = "Calculate and close",
     .autoDefault = false,
     .isDefault = true},
    EntryButton("btnApply", "OK &More", "Calculate and keep open"),
    EntryButton("CancelButton", "&Quit"),

    {.name = "CheckAuto",
     .kind = K::CheckBox,
     .text = "&Auto Lookup",
     .row = 8,
     .column = 1,
     .grid = kBirthGrid,
     .tag = "16",
     .checked = true},
    {.name = "chkReplace",
     .kind = K::CheckBox,
     .text = "Replace Chart in &File",
     .grid = kPlacedByWindow,
     .hidden = true},
    {.name = "lblLookupSuccess",
     .kind = K::Label,
     .text = "Lookup successful",
     .row = 8,
     .column = 2,
     .columnSpan = 2,
     .grid = kBirthGrid,
     .styleSheet = "color: #1a7f37; font-weight: bold;",
     .hidden = true,
     .alignRight = true},

    InGrid(EntryList("cmbChartType"), kChartSettingsGrid, 0),
    InGrid(EntryList("cmbEventType"), kChartSettingsGrid, 1),
    InGrid(EntryList("cmbRating", true), kChartSettingsGrid, 2),
    InGrid(EntryList("House"), kChartSettingsGrid, 4),
    InGrid(EntryList("ZodiacList"), kChartSettingsGrid, 5),
    InGrid(EntryList("cmbCoords"), kChartSettingsGrid, 6),
    {.name = "lblComment", .kind = K::Label, .row = 7, .column = 1, .grid = kChartSettingsGrid},
    {.name = "lblEvents", .kind = K::Label, .row = 8, .column = 1, .grid = kChartSettingsGrid},

    EntryCaption(kBirthGrid, 0, "2", "ChartName", "Chart Name"),
    EntryCaption(kBirthGrid, 1, "3", "ChartDate", "Date"),
    EntryCaption(kBirthGrid, 2, "4", "ChartTime", "Time"),
    EntryCaption(kBirthGrid, 3, "", "Placename", "Place"),
    EntryCaption(kBirthGrid, 4, "5", "Country", "Country/State"),
    EntryCaption(kBirthGrid, 5, "", "TimezoneEntry", "Time Zone"),
    EntryCaption(kBirthGrid, 6, "6", "Latitude", "Latitude"),
    EntryCaption(kBirthGrid, 7, "7", "Longitude", "Longitude"),
    EntryCaption(kChartSettingsGrid, 0, "19", "cmbChartType", "Chart Type"),
    EntryCaption(kChartSettingsGrid, 1, "8", "cmbEventType", "&Event Type"),
    EntryCaption(kChartSettingsGrid, 2, "12", "cmbRating", "Source Rating"),
    EntryCaption(kChartSettingsGrid, 3, "13", "txtSource", "Source Description"),
    EntryCaption(kChartSettingsGrid, 4, "10", "House", "&House System"),
    EntryCaption(kChartSettingsGrid, 5, "11", "ZodiacList", "Zo&diac"),
    EntryCaption(kChartSettingsGrid, 6, "9", "cmbCoords", "Coordinate S&ystem"),
};

// Each name must belong to a LineEdit cell, since the dialog fetches it as a QLineEdit. Placename
// and cmbRating are absent because they are editable combo boxes, which the dialog reads and
// writes separately.
const ChartEntryBox kChartEntryTextBoxes[] = {
    {"ChartName", F::ChartName},         {"ChartDate", F::ChartDate},
    {"ChartTime", F::ChartTime},         {"Country", F::Country},
    {"TimezoneEntry", F::TimezoneEntry}, {"Latitude", F::Latitude},
    {"Longitude", F::Longitude},         {"txtSource", F::Source}};

// The dialog copies a row number for each of these. cmbRating stays out because its typed text is
// the value, and that text need not match a row.
const ChartEntryBox kChartEntryListBoxes[] = {{"cmbChartType", F::ChartType},
                                              {"cmbEventType", F::EventType},
                                              {"House", F::House},
                                              {"ZodiacList", F::ZodiacList},
                                              {"cmbCoords", F::Coords}};

} // namespace

std::span<const ControlCell> ChartEntryControls()
{
    return kChartEntryControls;
}

std::span<const ChartEntryBox> ChartEntryTextBoxes()
{
    return kChartEntryTextBoxes;
}

std::span<const ChartEntryBox> ChartEntryListBoxes()
{
    return kChartEntryListBoxes;
}

const char* ChartEntryControlOf(ChartEntryField field)
{
    // These three fields are in neither table, so they are answered before the search.
    switch (field) {
    case F::Placename:
        return "Placename";
    case F::Rating:
        return "cmbRating";
    case F::Comment:
        return "btnComments";
    default:
        break;
    }
    // F::Coords, for example, is not among the text boxes and is found in the second table as
    // "cmbCoords". A field found nowhere gives nullptr, which the dialog's WidgetOf passes on as
    // no widget.
    for (const auto& boxes : {ChartEntryTextBoxes(), ChartEntryListBoxes()})
        for (const ChartEntryBox& box : boxes)
            if (box.field == field)
                return box.name;
    return nullptr;
}

std::span<const char* const> ChartEntryTabOrder()
{
    // The dialog links neighbours in pairs, so these 27 names make 26 links. Each must name an
    // existing child, because the lookup result goes straight to setTabOrder.
    static const char* const order[] = {
        "ChartName",    "ChartDate",    "ChartTime",   "Placename",  "Country",     "TimezoneEntry",
        "Latitude",     "Longitude",    "CheckAuto",   "NowButton",  "PlaceButton", "ZoneButton",
        "cmbChartType", "cmbEventType", "cmbRating",   "txtSource",  "House",       "ZodiacList",
        "cmbCoords",    "btnComments",  "btnEvents",   "btnRestore", "SaveButton",  "chkReplace",
        "OK_Command",   "btnApply",     "CancelButton"};
    return order;
}

std::span<const ChartEntryButtonCommand> ChartEntryButtonCommands()
{
    // PlaceButton, ZoneButton, btnComments and CancelButton are missing because the dialog has its
    // own handlers for them, which open a picker or editor or reject the window.
    static const ChartEntryButtonCommand commands[] = {
        {"NowButton", &ChartEntryModel::NowButton_Click},
        {"btnEvents", &ChartEntryModel::btnEvents_Click},
        {"btnRestore", &ChartEntryModel::btnRestore_Click},
        {"SaveButton", &ChartEntryModel::SaveButton_Click},
        {"OK_Command", &ChartEntryModel::OK_Command_Click},
        {"btnApply", &ChartEntryModel::btnApply_Click},
    };
    return commands;
}

std::span<const ChartEntryStringButton> ChartEntryStringButtons()
{
    // Each pair carries its own entry number, so the row order is free: SaveButton takes entry 9
    // wherever it stands.
    static const ChartEntryStringButton buttons[] = {
        {"CancelButton", 2}, {"NowButton", 6},  {"PlaceButton", 7},
        {"ZoneButton", 8},   {"SaveButton", 9}, {"btnRestore", 10},
    };
    return buttons;
}

const char* ChartEntryDateArrowTip(int part)
{
    static const char* const tips[] = {"Step the first part of the date",
                                       "Step the second part of the date", "Step the year"};
    // A part outside 0 to 2 gives an empty tip rather than reading past the array.
    return part >= 0 && part < 3 ? tips[part] : "";
}

} // namespace zn
