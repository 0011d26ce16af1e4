// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/ordered_choice_model.h"

#include <utility>

#include "ui/common/dialog_state.h"

namespace zn {

// Ticks and reorders the rows, with the selection step as the one place that works out which
// buttons apply. Each button handler goes through lstColumns_Click, so the four Enabled flags are
// derived from Rows and Current again and are not adjusted by hand. A move carries the selection
// along with its row.
void OrderedChoiceModel::lstColumns_Click(int row)
{
    const int rows = static_cast<int>(Rows.size());
    Current = row >= 0 && row < rows ? row : -1;
    if (Current < 0) {
        UpEnabled = DownEnabled = ShowEnabled = HideEnabled = false;
        return;
    }
    const auto fixed = [this](int r) { return Rows[static_cast<std::size_t>(r)].Fixed; };
    // With rows A (fixed), B, C and B current, Up is off because A may not be passed, and Down is
    // on.
    UpEnabled = !fixed(Current) && Current > 0 && !fixed(Current - 1);
    DownEnabled = !fixed(Current) && Current + 1 < rows && !fixed(Current + 1);
    ShowEnabled = !Rows[static_cast<std::size_t>(Current)].Shown;
    HideEnabled = Rows[static_cast<std::size_t>(Current)].Shown;
}

void OrderedChoiceModel::Move(int to)
{
    // Nothing is checked here: the caller has just found the matching Enabled flag true, which
    // proves both indexes valid.
    std::swap(Rows[static_cast<std::size_t>(Current)], Rows[static_cast<std::size_t>(to)]);
    lstColumns_Click(to);
}

void OrderedChoiceModel::btnUp_Click()
{
    // Rows and Current are public, so the flags may be stale; selecting the same row again
    // refreshes them before they decide.
    lstColumns_Click(Current);
    if (UpEnabled)
        Move(Current - 1);
}

void OrderedChoiceModel::btnDown_Click()
{
    lstColumns_Click(Current);
    if (DownEnabled)
        Move(Current + 1);
}

void OrderedChoiceModel::btnShow_Click()
{
    if (Current < 0)
        return;
    Rows[static_cast<std::size_t>(Current)].Shown = true;
    lstColumns_Click(Current);
}

void OrderedChoiceModel::btnHide_Click()
{
    if (Current < 0)
        return;
    Rows[static_cast<std::size_t>(Current)].Shown = false;
    lstColumns_Click(Current);
}

void OrderedChoiceModel::Form_Unload()
{
    DialogCancelled = true;
}

} // namespace zn
