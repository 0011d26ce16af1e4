// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "ui/tooltip/tool_tip_model.h"

namespace zn {

// A tip's measures in pixels: the padding round its contents, the height of
// a balloon's pointer and the size of the icon beside the title.
inline constexpr int kTipPad = 8;
inline constexpr int kTipPointer = 10;
inline constexpr int kTipIconSize = 16;

// The lines of a tip's text: CR LF or LF ends a line, so a text ending in
// one has an empty last line; a lone CR stays in its line.
std::vector<std::string> TipLines(const std::string& text);

// Whether the tip has a row for its title and icon above the text.
bool TipHasTitleRow(const ToolTipModel::Shown& shown);
// How far the title row reaches down, with the gap under it, for a title
// font `titleHeight` pixels high.
int TipTitleRowHeight(const ToolTipModel::Shown& shown, int titleHeight);
// Where the title's text starts, right of the icon when there is one.
int TipTitleTextLeft(const ToolTipModel::Shown& shown, int rowLeft);

// What the fonts make of a tip's texts, in pixels: the title's width and
// height, and the height and the width of each line of the text.
struct TipTextMeasures {
    int titleWidth = 0;
    int titleHeight = 0;
    int lineHeight = 0;
    std::vector<int> lineWidths;
};
struct TipExtent {
    int width = 0;
    int height = 0;
};
// The whole tip: title row and lines padded, and room for the pointer of a
// balloon.
TipExtent TipExtentOf(const ToolTipModel::Shown& shown, const TipTextMeasures& measures);

} // namespace zn
