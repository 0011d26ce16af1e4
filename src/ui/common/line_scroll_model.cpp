// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/line_scroll_model.h"

#include <algorithm>
#include <cstdlib>

namespace zn {

LineScrollPlan PlanLineScroll(int drawnTop, int newTop, int linesPerPage)
{
    LineScrollPlan plan;
    const int d = newTop - drawnTop;
    if (d == 0 || linesPerPage <= 0)
        return plan;
    if (std::abs(d) >= linesPerPage) {
        plan.WholePage = true;
        plan.RowCount = linesPerPage;
        return plan;
    }
    plan.Shift = d;
    if (d > 0) {
        plan.FirstRow = linesPerPage - d;
        plan.RowCount = d;
    } else {
        plan.RowCount = -d;
    }
    return plan;
}

int WholeLinesPerPage(int height, int lineHeight)
{
    return std::max(0, height / std::max(1, lineHeight));
}

int MaxTopLine(int lineCount, int linesPerPage, bool lastLineAtTop)
{
    if (lastLineAtTop)
        return std::max(0, lineCount - 1);
    return std::max(0, lineCount - std::max(1, linesPerPage));
}

} // namespace zn
