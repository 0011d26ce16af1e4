// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/criteria_editor_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Builds one table entry. Row, column and spans default to a single cell at 0,0, so a table that
// leaves them out fixes only the order of its controls, while a grid table gives each place.
// Captions such as "With", "Modifier", "A" and "B" occur more than once, so a control can be told
// apart only by its position in the table.
ControlCell CriteriaCell(ControlKind kind, const char* text, int row = 0, int column = 0,
                         int rowSpan = 1, int columnSpan = 1)
{
    // Designated initialisers have to follow the order in which ControlCell declares its fields; a
    // field left out here takes the default of that type.
    return {.name = "",
            .kind = kind,
            .text = text,
            .row = row,
            .column = column,
            .rowSpan = rowSpan,
            .columnSpan = columnSpan};
}

// The narrow buttons ("...", "A", "B") that stand beside a box.
ControlCell CriteriaSmallButton(const char* text, int row, int column, int maxWidth)
{
    // Sets the width limit, which CriteriaCell has no parameter for, and leaves the spans to
    // ControlCell.
    return {.name = "",
            .kind = K::Button,
            .text = text,
            .row = row,
            .column = column,
            .maxWidth = maxWidth};
}

// A line edit that shows a value but takes no typing; the "..." button in the same row stands for
// changing it.
ControlCell CriteriaShownBox(int row, int column)
{
    return {.name = "", .kind = K::LineEdit, .row = row, .column = column, .readOnly = true};
}

// The last two buttons span two columns each (0-1 and 2-3), so the grid is four columns wide
// although the rows above fill only three and two.
const ControlCell kCriteriaListButtons[] = {
    CriteriaCell(K::Button, "And/Or", 0, 0),
    CriteriaCell(K::Button, "Not", 0, 1),
    CriteriaCell(K::Button, "(...)", 0, 2),
    CriteriaCell(K::Button, "Delete", 1, 0),
    CriteriaCell(K::Button, "Clear", 1, 1),
    CriteriaCell(K::Button, "Add from File...", 2, 0, 1, 2),
    CriteriaCell(K::Button, "&Save to File...", 2, 2, 1, 2),
};

const ControlCell kCriteriaAddButtons[] = {
    CriteriaCell(K::Button, "<- &Add"),
    CriteriaCell(K::Button, "<- &Replace"),
};

// The radio buttons stand in the order of the model's file option: 0 the current file, 1 the
// folder, 2 the chosen files. The list box fills column 1 beside all three rows.
const ControlCell kCriteriaFileChoices[] = {
    CriteriaCell(K::RadioButton, "Current Chart File", 0, 0),
    CriteriaCell(K::RadioButton, "All Chart Files in Userdata folder", 1, 0),
    CriteriaCell(K::RadioButton, "Selected Chart Files...", 2, 0),
    CriteriaCell(K::ListBox, "", 0, 1, 3, 1),
};

const ControlCell kCriteriaFileButtons[] = {
    CriteriaCell(K::Button, "Add..."),
    CriteriaCell(K::Button, "Remove"),
    CriteriaCell(K::Button, "Clear"),
};

// The boxes come before their captions so that positions 0 to 3 are start date, start time, end
// date and end time, the same numbers Search reports for a box it can't read.
const ControlCell kCriteriaPeriodCells[] = {
    CriteriaCell(K::LineEdit, "", 1, 1),    CriteriaCell(K::LineEdit, "", 1, 2),
    CriteriaCell(K::LineEdit, "", 2, 1),    CriteriaCell(K::LineEdit, "", 2, 2),
    CriteriaCell(K::Label, "Date", 0, 1),   CriteriaCell(K::Label, "Time", 0, 2),
    CriteriaCell(K::Label, "&Start", 1, 0), CriteriaCell(K::Label, "&End", 2, 0),
};

const ControlCell kCriteriaModifierColumn[] = {
    CriteriaCell(K::Label, "Modifier"),       CriteriaCell(K::ComboBox, ""),
    CriteriaCell(K::Label, "App/Sep Filter"), CriteriaCell(K::ComboBox, ""),
    CriteriaCell(K::Label, "Modifier"),       CriteriaCell(K::ComboBox, ""),
};

// The rows go from 2 to 4: row 3 has no cell in this table.
const ControlCell kCriteriaItemLists[] = {
    CriteriaCell(K::Label, "Planet, Point or Cusp", 0, 0),
    CriteriaCell(K::ComboBox, "", 0, 1),
    CriteriaCell(K::Label, "", 1, 0),
    CriteriaCell(K::ComboBox, "", 1, 1),
    CriteriaCell(K::Label, "With", 2, 0),
    CriteriaCell(K::ComboBox, "", 2, 1),
    CriteriaCell(K::Label, "With", 4, 0),
    CriteriaCell(K::LineEdit, "", 4, 1),
};

const ControlCell kCriteriaRadixChoices[] = {
    CriteriaCell(K::RadioButton, "of Transiting Chart"),
    CriteriaCell(K::RadioButton, "of Radix Chart"),
};

// The grid has three columns. In rows 1 and 3 a label stands between its "A" and "B" buttons, yet
// both labels precede the four buttons in the table, so grid place and table position differ here.
const ControlCell kCriteriaMidpointCells[] = {
    CriteriaCell(K::Label, "Point or Midpoint", 0, 0, 1, 3),
    CriteriaCell(K::Label, "", 1, 1),
    CriteriaCell(K::Label, "", 3, 1),
    CriteriaSmallButton("A", 1, 0, 28),
    CriteriaSmallButton("B", 1, 2, 28),
    CriteriaSmallButton("A", 3, 0, 28),
    CriteriaSmallButton("B", 3, 2, 28),
    CriteriaCell(K::Label, "Contacting", 2, 0, 1, 3),
    CriteriaCell(K::Label, "Using Modulus / Orb", 4, 0, 1, 3),
    CriteriaCell(K::EditableComboBox, "", 5, 1),
    CriteriaCell(K::EditableComboBox, "", 5, 2),
    CriteriaCell(K::ComboBox, "", 6, 1, 1, 2),
};

const ControlCell kCriteriaBuilderOptions[] = {
    CriteriaCell(K::CheckBox, "Show Advanced Options", 0, 0),
    CriteriaCell(K::Button, "View Patterns...", 0, 1),
    CriteriaCell(K::Label, "Aspect Set", 1, 0),
    CriteriaShownBox(1, 1),
    CriteriaSmallButton("...", 1, 2, 32),
    CriteriaCell(K::Label, "Pattern Points", 2, 0),
    CriteriaShownBox(2, 1),
    CriteriaSmallButton("...", 2, 2, 32),
};

const ControlCell kCriteriaSearchButtons[] = {
    CriteriaCell(K::Button, "&Search"),
    CriteriaCell(K::Button, "&Quit"),
};

} // namespace

// This and the accessors below return a view of a table with static storage: nothing is copied,
// and the span stays valid after the call. Its length comes from the array, so a new entry needs
// no count changed, but it shifts the position of those after it.
std::span<const ControlCell> CriteriaListButtons()
{
    return kCriteriaListButtons;
}

std::span<const ControlCell> CriteriaAddButtons()
{
    return kCriteriaAddButtons;
}

std::span<const ControlCell> CriteriaFileChoices()
{
    return kCriteriaFileChoices;
}

std::span<const ControlCell> CriteriaFileButtons()
{
    return kCriteriaFileButtons;
}

std::span<const ControlCell> CriteriaPeriodCells()
{
    return kCriteriaPeriodCells;
}

std::span<const ControlCell> CriteriaModifierColumn()
{
    return kCriteriaModifierColumn;
}

std::span<const ControlCell> CriteriaItemLists()
{
    return kCriteriaItemLists;
}

std::span<const ControlCell> CriteriaRadixChoices()
{
    return kCriteriaRadixChoices;
}

std::span<const ControlCell> CriteriaMidpointCells()
{
    return kCriteriaMidpointCells;
}

std::span<const ControlCell> CriteriaBuilderOptions()
{
    return kCriteriaBuilderOptions;
}

std::span<const ControlCell> CriteriaSearchButtons()
{
    return kCriteriaSearchButtons;
}

} // namespace zn
