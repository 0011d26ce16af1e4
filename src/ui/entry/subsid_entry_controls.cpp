// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/subsid_entry_controls.h"

#include "ui/entry/subsid_entry_model.h"

namespace zn {

namespace {

using K = ControlKind;
using F = ChartEntryField;

// Static tables describe the controls of the derived-chart window, and further tables tie control
// names to the model's fields, switches and click handlers. The accessors at the end hand the
// tables out as spans over static storage, so a caller may keep them. The dialog builds its
// controls from the cell tables, files them by name, and then finds them again through the names
// in the binding tables. A control's name must therefore read the same in its cell, in its binding
// row and in the dialog's own lookups.
ControlCell SubsidCaption(const char* name, const char* text, int row)
{
    return {.name = name, .kind = K::Label, .text = text, .row = row, .grid = 0};
}

// Boxes take column 1 and buttons column 2, so cells given the same row number form one line: row
// 4 holds lblPlace, Placename and PlaceButton.
ControlCell SubsidBox(const char* name, int row)
{
    return {.name = name, .kind = K::LineEdit, .row = row, .column = 1, .grid = 0};
}

ControlCell SubsidButton(const char* name, const char* text, int row)
{
    return {.name = name, .kind = K::Button, .text = text, .row = row, .column = 2, .grid = 0};
}

// The row numbers fix the place, not the order of the table: cmbEventName comes first but sits on
// row 1, below its caption. It spans two columns, which leaves column 2 of that row to btnEvents.
// Row 8 is the last used here; the dialog puts its lookup message on row 9.
const ControlCell kSubsidEventControls[] = {
    {.name = "cmbEventName", .kind = K::ComboBox, .row = 1, .columnSpan = 2, .grid = 0},
    {.name = "lblEvent",
     .kind = K::Label,
     .text = "Event Description (Optional)",
     .columnSpan = 3,
     .grid = 0},
    SubsidButton("btnEvents", "0 &Events...", 1),
    SubsidCaption("lblDate", "Date", 2),
    SubsidBox("ChartDate", 2),
    SubsidButton("NowButton", "&Now", 2),
    SubsidCaption("lblTime", "Time", 3),
    SubsidBox("ChartTime", 3),
    SubsidCaption("lblPlace", "Place", 4),
    SubsidBox("Placename", 4),
    SubsidButton("PlaceButton", "&Place...", 4),
    SubsidCaption("lblCountry", "Country", 5),
    SubsidBox("Country", 5),
    SubsidCaption("lblZone", "Zone", 6),
    SubsidBox("TimezoneEntry", 6),
    SubsidButton("ZoneButton", "&Zone...", 6),
    SubsidCaption("lblLatitude", "Latitude", 7),
    SubsidBox("Latitude", 7),
    SubsidCaption("lblLongitude", "Longitude", 8),
    SubsidBox("Longitude", 8),
};

// No row or column is given: the dialog adds these controls to their frame's layout in table
// order.
ControlCell SubsidOption(const char* name, const char* text)
{
    return {.name = name, .kind = K::RadioButton, .text = text, .grid = kPlacedByWindow};
}

const ControlCell kSubsidLocationOptions[] = {
    SubsidOption("OptionNatal", "&Natal"),
    SubsidOption("OptionReloc", "&Relocated"),
};

// Qt makes radio buttons with the same parent exclude one another, so each such group needs a
// frame of its own.
const ControlCell kSubsidReturnOptions[] = {
    SubsidOption("OptionCurrent", "Current"),
    SubsidOption("OptionNearest", "Nearest"),
    SubsidOption("OptionNext", "Next"),
};

const ControlCell kSubsidSexOptions[] = {
    SubsidOption("OptionMale", "Male"),
    SubsidOption("OptionFemale", "Female"),
};

// The "1" shows only until the dialog first writes the model's ReturnNumber into the box.
const ControlCell kSubsidHarmonicControls[] = {
    {.name = "ReturnNumber",
     .kind = K::LineEdit,
     .text = "1",
     .maxWidth = 70,
     .grid = kPlacedByWindow},
};

const ControlCell kSubsidSpecialControls[] = {
    {.name = "CheckConverse",
     .kind = K::CheckBox,
     .text = "Con&verse",
     .grid = kPlacedByWindow,
     .toolTip = "Apply converse timing"},
    {.name = "CheckPrecessed",
     .kind = K::CheckBox,
     .text = "Pr&ec. Corr.",
     .grid = kPlacedByWindow,
     .toolTip = "Apply precession correction"},
    {.name = "lblMultiplier", .kind = K::Label, .text = "Mult", .grid = kPlacedByWindow},
    {.name = "btnMultiplier",
     .kind = K::Button,
     .text = "x1",
     .maxWidth = 50,
     .grid = kPlacedByWindow},
};

// The rows hold views of the arrays above, not copies. Their order is the order of making; the
// dialog arranges the finished frames in two lines of its own.
const SubsidOptionFrameRow kSubsidOptionFrames[] = {
    {"FrameLocation", "&Location", kSubsidLocationOptions},
    {"RetFrame", "&Which One", kSubsidReturnOptions},
    {"FrameSex", "&Sex of Subject", kSubsidSexOptions},
    {"FrameHarmonic", "&Harmonic", kSubsidHarmonicControls},
    {"FrameSpecial", "Special Options", kSubsidSpecialControls},
};

const ControlCell kSubsidTitleControls[] = {
    {.name = "lblTitle1", .kind = K::Label, .text = "Title 1"},
    {.name = "ChartTit1", .kind = K::LineEdit, .column = 1},
    {.name = "lblTitle2", .kind = K::Label, .text = "Title 2", .row = 1},
    {.name = "ChartTit2", .kind = K::LineEdit, .row = 1, .column = 1},
};

// The two captions without a name are never looked up or filed by the dialog, so the model's
// enabled and visible states don't reach them.
const ControlCell kSubsidBaseChartControls[] = {
    {.name = "", .kind = K::Label, .text = "Base Chart"},
    {.name = "ChartList", .kind = K::ListBox, .stretch = 2},
    {.name = "lblMultiChartSel", .kind = K::Label, .text = "Click to add or remove selections"},
    {.name = "", .kind = K::Label, .text = "Chart Type to Generate"},
    {.name = "MethodList", .kind = K::ListBox, .stretch = 2},
};

const ControlCell kSubsidPairControls[] = {
    {.name = "lblPairs", .kind = K::Label, .text = "Arc Transform Pairs"},
    {.name = "lstPairs", .kind = K::ListBox, .stretch = 1},
};

// The dialog uses these rows in both directions, reading the buttons into the members and setting
// the buttons from them.
const SubsidToggle kSubsidToggles[] = {
    {"OptionNatal", &SubsidEntryModel::OptionNatal},
    {"OptionReloc", &SubsidEntryModel::OptionReloc},
    {"OptionCurrent", &SubsidEntryModel::OptionCurrent},
    {"OptionNearest", &SubsidEntryModel::OptionNearest},
    {"OptionNext", &SubsidEntryModel::OptionNext},
    {"OptionMale", &SubsidEntryModel::OptionMale},
    {"OptionFemale", &SubsidEntryModel::OptionFemale},
    {"CheckConverse", &SubsidEntryModel::CheckConverse},
    {"CheckPrecessed", &SubsidEntryModel::CheckPrecessed},
};

// The event description is missing here because it lives in a combo box, which the dialog copies
// separately as ChartName.
const SubsidEventField kSubsidEventFields[] = {
    {"ChartDate", F::ChartDate},         {"ChartTime", F::ChartTime},
    {"Placename", F::Placename},         {"Country", F::Country},
    {"Latitude", F::Latitude},           {"Longitude", F::Longitude},
    {"TimezoneEntry", F::TimezoneEntry},
};

} // namespace

std::span<const ControlCell> SubsidEventControls()
{
    return kSubsidEventControls;
}

std::span<const SubsidEventField> SubsidEventFields()
{
    return kSubsidEventFields;
}

std::span<const SubsidOptionFrameRow> SubsidOptionFrames()
{
    return kSubsidOptionFrames;
}

std::span<const ControlCell> SubsidTitleControls()
{
    return kSubsidTitleControls;
}

std::span<const ControlCell> SubsidBaseChartControls()
{
    return kSubsidBaseChartControls;
}

std::span<const ControlCell> SubsidPairControls()
{
    return kSubsidPairControls;
}

std::span<const SubsidToggle> SubsidToggles()
{
    return kSubsidToggles;
}

std::span<const SubsidButtonCommand> SubsidButtonCommands()
{
    // PlaceButton, ZoneButton and btnMultiplier have no row, since the dialog opens a picker or a
    // menu for them before the model is involved.
    static const SubsidButtonCommand commands[] = {
        {"btnEvents", &SubsidEntryModel::btnEvents_Click},
        {"NowButton", &SubsidEntryModel::NowButton_Click},
        {"OKButton", &SubsidEntryModel::OKButton_Click},
        {"ApplyButton", &SubsidEntryModel::ApplyButton_Click},
        {"CancelButton", &SubsidEntryModel::CancelButton_Click},
    };
    return commands;
}

} // namespace zn
