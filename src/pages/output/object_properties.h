// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "pages/output/page_windows.h"

namespace zn {

// The object last clicked in a chart window or the animation window, and
// the working copy the properties window edits.
extern std::int16_t SelectedObjectIndex; // position in the window's drawn-object list; <= 0 none
extern int SelectedObjectWindow;         // the chart window 1..17 of that list (16: animation)
extern DrawnWheelRecord EditedObjectRecord;
extern bool PropertiesCancelled;

// The animation window's drawing.
inline constexpr int kAnimationWindow = 16;

// Where the properties window goes: centred on the object's centre measured
// from the outer top-left corner of the clicked window, kept on the screen
// (left and top not below 0; at the right or bottom edge pulled back to the
// clicked window's width or height less the properties window's).
struct PropertiesPlacement {
    int FormLeft = 0, FormTop = 0, FormWidth = 0, FormHeight = 0; // the clicked window
    int DialogWidth = 0, DialogHeight = 0;
    int ScreenWidth = 0, ScreenHeight = 0;
};
struct ScreenPoint {
    int X = 0, Y = 0;
};
ScreenPoint PropertiesWindowPosition(const DrawnWheelRecord& entry,
                                     const PropertiesPlacement& placement);

// Shows the properties window at a position, modal; it edits
// EditedObjectRecord and sets PropertiesCancelled.
using PropertiesDialog = std::function<void(ScreenPoint at)>;

// The command "Object Properties": nothing without a selected object;
// otherwise the entry is copied to EditedObjectRecord, the dialog shown, and
// unless cancelled the edited entry goes back into the list and into the
// page file. True when the page file was written.
bool ShowObjectProperties(const PropertiesPlacement& placement, const PropertiesDialog& dialog);

// Writes the settings of drawn-object entry `entryIndex` (1-based) of a
// window into the object of the page file it was drawn from (file names
// trimmed, the caption's 20 characters as they stand). No other object's
// settings change. False when the page cannot be read or written or the
// entry names no object of the format.
bool SavePageObjectSettings(const std::string& pageFile, std::int16_t formatIndex, int window,
                            std::int16_t entryIndex);

// A value of a value list file: a text or a number.
using ListValue = std::variant<std::string, double>;
// One line per value: texts in double quotes, numbers in plain decimal with
// a full stop; CR LF line ends; written to a temporary file and renamed.
// A failure shows "Unable to write file " with the name and the reason,
// titled "Cannot Write", and leaves any old file as it was.
bool WriteValuesToFile(const std::string& fileName, const std::vector<ListValue>& values);

void ResetObjectProperties();

} // namespace zn
