// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tooltip/tool_tip_layout.h"

#include <algorithm>

namespace zn {

// Works out a tip's lines and sizes by plain arithmetic on font measures the caller supplies, so
// it needs no window. TipExtentOf builds on the same title-row helpers that painting uses, which
// keeps the measured size and the drawn positions in step.
std::vector<std::string> TipLines(const std::string& text)
{
    // Starting with one line means an empty text still takes up one line's height.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
        } else if (text[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

bool TipHasTitleRow(const ToolTipModel::Shown& shown)
{
    return !shown.Title.empty() || shown.Icon != tiNone;
}

int TipTitleRowHeight(const ToolTipModel::Shown& shown, int titleHeight)
{
    // A 14-pixel title with an icon gives 16 + 4 = 20.
    return std::max(titleHeight, shown.Icon != tiNone ? kTipIconSize : 0) + 4;
}

int TipTitleTextLeft(const ToolTipModel::Shown& shown, int rowLeft)
{
    return rowLeft + (shown.Icon != tiNone ? kTipIconSize + 6 : 0);
}

TipExtent TipExtentOf(const ToolTipModel::Shown& shown, const TipTextMeasures& measures)
{
    int width = 0;
    int height = 0;
    if (TipHasTitleRow(shown)) {
        // Passing the width as the left edge adds the icon's share: 50 becomes 50 + 16 + 6 = 72.
        width = TipTitleTextLeft(shown, measures.titleWidth);
        height = TipTitleRowHeight(shown, measures.titleHeight);
    }
    for (int lineWidth : measures.lineWidths) {
        width = std::max(width, lineWidth);
        height += measures.lineHeight;
    }
    return {width + 2 * kTipPad, height + 2 * kTipPad + (shown.Balloon ? kTipPointer : 0)};
}

} // namespace zn
