// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// A window's controls written as rows of plain data, so that what a window
// holds and where it sits can be read (and tested) without building it;
// ControlBuilder::Place makes the widgets.

namespace zn {

enum class ControlKind {
    Label,
    Button,
    CheckBox,
    RadioButton,
    LineEdit,
    ComboBox,
    ListBox,
    ToolButton,
    // A combo box whose typed text stays as typed: Enter adds no item.
    EditableComboBox,
    // A number box with up and down arrows, from minimum to maximum.
    SpinBox,
};

// The arrow a tool button shows in place of its text.
enum class ControlArrow { None, Up, Down, Left, Right };

// A cell's grid when the window's own code lays the control out.
constexpr int kPlacedByWindow = -1;

// One control in a grid: its object name (empty for a plain label), its
// text, its cell and span, and what limits it.
struct ControlCell {
    const char* name;
    ControlKind kind;
    const char* text = "";
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // Characters a line edit takes; 0 for no limit.
    int maxLength = 0;
    // The widest the control grows, in pixels; 0 for no limit.
    int maxWidth = 0;
    // Which of the grids handed to ControlBuilder::PlaceInGrids (or of the
    // rows and columns handed to PlaceInBoxes) holds it, or kPlacedByWindow.
    int grid = 0;
    // The "Tag" property that the string table and the old forms key on.
    const char* tag = "";
    // A label: the object name of the control its access key focuses, which
    // the table makes before it.
    const char* buddy = "";
    const char* toolTip = "";
    const char* styleSheet = "";
    // Buttons: off keeps Enter for the window's own default button.
    bool autoDefault = true;
    bool isDefault = false;
    bool checked = false;
    bool hidden = false;
    // Line edits: shown, selectable, not typed into.
    bool readOnly = false;
    // At the right of its cell instead of filling it.
    bool alignRight = false;
    // The narrowest it shrinks to, in pixels; 0 for the style's own.
    int minWidth = 0;
    // Labels: drawn in a sunken panel, as a value the window shows.
    bool sunkenPanel = false;
    // In a row or column of controls: its share of the room left over, and
    // whether room that stretches comes before it.
    int stretch = 0;
    bool stretchBefore = false;
    // A spin box's range; the defaults are the box's own.
    int minimum = 0;
    int maximum = 99;
    // Line edits: the hint shown while the box is empty, and whether what
    // is typed shows as dots.
    const char* placeholder = "";
    bool password = false;
    // Tool buttons: an arrow in place of the text.
    ControlArrow arrow = ControlArrow::None;
};

// A push button of a row or column of commands: its object name and text.
struct ButtonRow {
    const char* name;
    const char* text;
};

} // namespace zn
