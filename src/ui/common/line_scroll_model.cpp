// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/line_scroll_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zn {

// Does the arithmetic of scrolling fixed-height lines, with no drawing of its own. PlanLineScroll
// tells which rows can move and which need paint: from top 10 to 13 with 20 lines, the shift is 3
// and rows 17 to 19 are painted. In LineScrollGeometry, Resize settles the ratio and the lines per
// page that MaxTop, PageStep and RowAt read, so it must follow a change of line height or forced
// ratio.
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
    // With 100 lines and 30 to a page the largest top is 99 here and 70 below.
    if (lastLineAtTop)
        return std::max(0, lineCount - 1);
    return std::max(0, lineCount - std::max(1, linesPerPage));
}

void LineScrollGeometry::SetLineHeight(int logicalPixels)
{
    logicalLineHeight_ = std::max(1, logicalPixels);
    lineHeightIsLogical_ = true;
}

void LineScrollGeometry::SetDeviceLineHeight(int devicePixels)
{
    deviceLineHeight_ = std::max(1, devicePixels);
    // With the flag off, Resize leaves this height alone when the ratio changes.
    lineHeightIsLogical_ = false;
}

void LineScrollGeometry::ForceRatio(double ratio)
{
    forcedRatio_ = std::max(0.0, ratio);
}

double LineScrollGeometry::RatioFor(double screenRatio) const
{
    if (forcedRatio_ > 0)
        return forcedRatio_;
    return std::max(1e-3, screenRatio);
}

LineScrollGeometry::DeviceSize LineScrollGeometry::Resize(double screenRatio, int logicalWidth,
                                                          int logicalHeight)
{
    ratio_ = RatioFor(screenRatio);
    // The line height must be settled before the lines are counted: 16 at a ratio of 1.5 gives 24,
    // and a page 452 high then holds 18.
    if (lineHeightIsLogical_)
        deviceLineHeight_ = std::max(1, static_cast<int>(std::lround(logicalLineHeight_ * ratio_)));
    const int width = static_cast<int>(std::ceil(logicalWidth * ratio_));
    const int height = static_cast<int>(std::ceil(logicalHeight * ratio_));
    linesPerPage_ = WholeLinesPerPage(height, deviceLineHeight_);
    return {std::max(1, width), std::max(1, height)};
}

int LineScrollGeometry::MaxTop() const
{
    return MaxTopLine(lineCount_, linesPerPage_, lastLineAtTop_);
}

int LineScrollGeometry::PageStep() const
{
    // A page of one line or none still moves by one.
    return std::max(1, linesPerPage_ - 1);
}

int LineScrollGeometry::RowAt(double y) const
{
    if (y < 0)
        return -1;
    // At ratio 1.5 and height 24, a y of 40 is row 2. The row has no upper limit here, so it can
    // lie past the last line.
    return static_cast<int>(std::floor(y * ratio_ / deviceLineHeight_));
}

} // namespace zn
