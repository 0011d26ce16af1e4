// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/toolbar_editor_model.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "core/messages/messages.h"
#include "core/tables/resource_strings.h"
#include "platform/message_service.h"

namespace zn {

// Moves toolbar buttons and separators between a shown and a hidden list and turns both lists into
// the stored layout string. ToolbarItemOfAction makes items from the window's actions, Form_Load
// splits them into Available and Visible, and the click handlers then edit those lists together
// with their selected rows. btnOK_Click builds the string through LayoutString and accepts it only
// when it fits. Adding or removing a button moves it from one list to the other, while a separator
// can be shown many times from its single available entry.
std::string ToolbarButtonTip(int number)
{
    return GetResourceTextPart(10000, number, 2);
}

namespace {

// The button number of the last three characters of a name, blanks and a
// sign allowed; 0 when they are no number.
int ToolbarButtonNumber(const std::string& name)
{
    std::string_view digits(name);
    // A name of three characters or fewer is taken whole. "Btn007" leaves "007" and gives 7, "Btn
    // 12" leaves " 12" and gives 12.
    digits = digits.substr(digits.size() > 3 ? digits.size() - 3 : 0);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int number = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must use up all that is left: "12a" stops before the end and gives 0, and so does
    // a text of blanks only.
    return failure == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

} // namespace

std::optional<ToolbarItem> ToolbarItemOfAction(const std::string& name, bool separator,
                                               bool visible, const std::string& text)
{
    ToolbarItem item;
    item.visible = visible;
    // The flag wins over the name. A separator keeps number 0 and an empty description, which
    // Form_Load does not read.
    if (separator || name.starts_with("Sep")) {
        item.separator = true;
    } else if (name.starts_with("Btn")) {
        item.number = ToolbarButtonNumber(name);
        item.description = text;
    } else {
        return std::nullopt;
    }
    return item;
}

const ToolbarEditorEntry* ToolbarEntryAt(const std::vector<ToolbarEditorEntry>& entries, int row)
{
    return row >= 0 && row < static_cast<int>(entries.size())
               ? &entries[static_cast<std::size_t>(row)]
               : nullptr;
}

void ToolbarEditorModel::Form_Load(const std::vector<ToolbarItem>& toolbar)
{
    // The separator entry goes in first and btnAdd_Click leaves it there, so Available has a row 0
    // to select even when no button is hidden.
    Available = {{kToolbarSeparatorText, kToolbarSeparator}};
    Visible.clear();
    for (const ToolbarItem& item : toolbar) {
        if (item.separator) {
            // A separator after "uu" cannot be shown again by itself: the
            // separator entry of the available list adds new ones.
            if (item.visible)
                Visible.push_back({kToolbarSeparatorText, kToolbarSeparator});
            continue;
        }
        (item.visible ? Visible : Available).push_back({item.description, item.number});
    }
    AvailableSelected = 0;
    VisibleSelected = Visible.empty() ? -1 : 0;
}

void ToolbarEditorModel::btnAdd_Click()
{
    if (AvailableSelected < 0 || AvailableSelected >= static_cast<int>(Available.size()))
        return;
    const ToolbarEditorEntry entry = Available[static_cast<std::size_t>(AvailableSelected)];
    // The new entry takes the selected row and stays selected, so repeated adds stack upwards:
    // with A and B shown and B selected, adding C and then D gives A, D, C, B.
    const int at = VisibleSelected >= 0 && VisibleSelected < static_cast<int>(Visible.size())
                       ? VisibleSelected
                       : 0;
    Visible.insert(Visible.begin() + at, entry);
    VisibleSelected = at;
    if (entry.number != kToolbarSeparator) {
        Available.erase(Available.begin() + AvailableSelected);
        // After the erase the same row number holds the next entry. Only when the last row went
        // does the selection step back, from row 3 to row 2 in a list of four.
        if (AvailableSelected >= static_cast<int>(Available.size()))
            AvailableSelected = static_cast<int>(Available.size()) - 1;
    }
}

void ToolbarEditorModel::btnDel_Click()
{
    if (VisibleSelected < 0 || VisibleSelected >= static_cast<int>(Visible.size()))
        return;
    const ToolbarEditorEntry entry = Visible[static_cast<std::size_t>(VisibleSelected)];
    // A separator is simply dropped, as Available still has the entry that makes new ones.
    if (entry.number != kToolbarSeparator) {
        const int at =
            AvailableSelected >= 0 && AvailableSelected < static_cast<int>(Available.size())
                ? AvailableSelected
                : 0;
        Available.insert(Available.begin() + at, entry);
        AvailableSelected = at;
    }
    Visible.erase(Visible.begin() + VisibleSelected);
    // Removing the only shown entry leaves size 0 and so a selection of -1, the same "nothing
    // selected" that Form_Load sets.
    if (VisibleSelected >= static_cast<int>(Visible.size()))
        VisibleSelected = static_cast<int>(Visible.size()) - 1;
}

void ToolbarEditorModel::MoveVisibleEntry(int step)
{
    const int target = VisibleSelected + step;
    // The selection needs its own test: with nothing selected (-1), a step of +1 would give target
    // 0, which looks like a valid row.
    if (VisibleSelected < 0 || target < 0 || target >= static_cast<int>(Visible.size()))
        return;
    std::swap(Visible[static_cast<std::size_t>(VisibleSelected)],
              Visible[static_cast<std::size_t>(target)]);
    VisibleSelected = target;
}

std::string ToolbarEditorModel::LayoutString() const
{
    auto code = [](int number) {
        char two[8];
        // Padded to two digits so that each entry takes the same width in the layout: button 7
        // becomes "07".
        std::snprintf(two, sizeof two, "%02d", number);
        return std::string(two);
    };
    std::string layout;
    for (const ToolbarEditorEntry& entry : Visible)
        layout += entry.number == kToolbarSeparator ? "xx" : code(entry.number);
    // The mark is written even when a list is empty. Buttons 7 and 12 shown with a separator
    // between them, and button 3 hidden, give "07xx12uu03".
    layout += "uu";
    for (const ToolbarEditorEntry& entry : Available)
        if (entry.number != kToolbarSeparator)
            layout += code(entry.number);
    return layout;
}

bool ToolbarEditorModel::btnOK_Click(std::string& layout) const
{
    // The caller's string is overwritten even when the layout is refused, so the result must be
    // checked before it is stored.
    layout = LayoutString();
    // With all 53 buttons listed, they take 106 characters and "uu" two more; the remaining 146
    // hold up to 73 shown separators.
    if (layout.size() <= kMaxToolbarLayoutLength)
        return true;
    ShowMessage("The toolbar has too many separators to be stored: its layout takes " +
                    std::to_string(layout.size()) + " characters, and at most " +
                    std::to_string(kMaxToolbarLayoutLength) +
                    " are kept.\r\n\r\nPlease remove some separators before saving.",
                msg::Exclamation, "Edit Toolbar");
    return false;
}

} // namespace zn
