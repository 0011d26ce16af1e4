// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/pending_cells.h"

#include "platform/program_state.h"

namespace zn {

namespace {

// Holds a list's cells in one program-wide vector between making and placing: a list writer clears
// it, appends cells row by row, then reads them back by index.
std::vector<PendingCellEntry> g_pending;

} // namespace

void PendingCell(const std::string& text, std::int16_t font, std::int32_t colour, double sortValue,
                 const std::string& sortText, bool retrograde, bool minutesOnly,
                 const std::string& prefix)
{
    if (static_cast<int>(g_pending.size()) >= kPendingCellLimit)
        return;
    // The sort value narrows to float, so a longitude cell is later drawn in single precision.
    g_pending.push_back({text, font, colour, static_cast<float>(sortValue), sortText, retrograde,
                         minutesOnly, prefix});
}

const std::vector<PendingCellEntry>& PendingCells()
{
    return g_pending;
}

void ClearPendingCells()
{
    g_pending.clear();
}

ZN_PROGRAM_STATE_RESET(kResetPages + 43, PendingCells, ClearPendingCells);

} // namespace zn
