// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zn {

// The toolbar editor ("Edit Toolbar") without the window: the main window's
// buttons 1..53 and separators in two lists, the shown ones in toolbar order
// and the hidden ones headed by the separator entry, and the layout string
// they make (core of the toolbar's "Buttons" key).

// A list entry: button 1..53, or kToolbarSeparator.
constexpr int kToolbarSeparator = -1;
struct ToolbarEditorEntry {
    std::string text;
    int number = kToolbarSeparator;
    bool operator==(const ToolbarEditorEntry&) const = default;
};
// The separator's text in both lists.
inline constexpr const char* kToolbarSeparatorText = "   --- Separator ---";

// One item of the toolbar as it stands, in toolbar order.
struct ToolbarItem {
    bool separator = false;
    int number = 0; // the button; unused for a separator
    bool visible = true;
    std::string description;
};

// The toolbar item of an action by its object name ("Sep..." a separator,
// "Btn" and the button's three digits a button described by its text);
// nothing for an action of another name.
std::optional<ToolbarItem> ToolbarItemOfAction(const std::string& name, bool separator,
                                               bool visible, const std::string& text);

// The entry of a row of a list; nullptr for a row outside it.
const ToolbarEditorEntry* ToolbarEntryAt(const std::vector<ToolbarEditorEntry>& entries, int row);

// The stored layout is read back through 254 characters: a longer one
// would lose its tail.
constexpr std::size_t kMaxToolbarLayoutLength = 254;

// The tool tip of button n (the second part of string 10000 + n).
std::string ToolbarButtonTip(int number);

class ToolbarEditorModel {
  public:
    // Both lists from the toolbar: visible items in order into Visible;
    // hidden buttons into Available after the separator entry; hidden
    // separators are dropped. The first entry of each list selected.
    void Form_Load(const std::vector<ToolbarItem>& toolbar);

    std::vector<ToolbarEditorEntry> Available, Visible;
    int AvailableSelected = -1, VisibleSelected = -1;

    // The selected available entry goes before the selected shown one (at
    // the top without one) and is selected there; a button leaves the
    // available list, the separator entry stays.
    void btnAdd_Click();
    // The selected shown entry leaves the list; a button goes back before
    // the selected available entry (at the top without one).
    void btnDel_Click();
    // The selected shown entry changes place with its neighbour step (-1
    // up, +1 down) when there is one.
    void MoveVisibleEntry(int step);

    // Every shown entry ("xx" for a separator, else two digits), "uu", then
    // every hidden button.
    std::string LayoutString() const;
    // The layout when it can be stored, false with a message when it is
    // longer than kMaxToolbarLayoutLength.
    bool btnOK_Click(std::string& layout) const;
};

} // namespace zn
