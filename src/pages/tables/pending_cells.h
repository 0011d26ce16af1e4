// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// One cell of a points list before the rows are ordered: the text "~"
// marks a longitude cell, whose sort value is the longitude.
struct PendingCellEntry {
    std::string Text;
    std::int16_t Font = 0;
    std::int32_t Colour = 0;
    float SortValue = 0;
    std::string SortText;
    bool Retrograde = false;
    bool MinutesOnly = true;
    std::string Prefix;
};

// The cells of the list being made, row after row (the columns of one
// block). ClearPageTables empties it. It holds 32,767 cells at most; more
// are dropped without a word.
void PendingCell(const std::string& text, std::int16_t font, std::int32_t colour, double sortValue,
                 const std::string& sortText, bool retrograde, bool minutesOnly,
                 const std::string& prefix);
const std::vector<PendingCellEntry>& PendingCells();
void ClearPendingCells();
inline constexpr int kPendingCellLimit = 32767;

} // namespace zn
