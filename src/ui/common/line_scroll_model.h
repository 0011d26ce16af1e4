// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// How a page of fixed-height lines follows a move of its top line: the rows
// already on the page move with the picture and only the rows that came
// into view are painted. Rows count from 0 at the top of the page.
//
// Contract (d = newTop - drawnTop, n = lines per page):
//   d = 0        -> nothing moves, nothing is painted;
//   0 < d < n    -> the picture moves up d rows, rows n-d .. n-1 are painted;
//   -n < d < 0   -> the picture moves down -d rows, rows 0 .. -d-1 are painted;
//   |d| >= n     -> nothing moves, the whole page (rows 0 .. n-1) is painted.
// A page of no lines (n <= 0) never paints.
struct LineScrollPlan {
    // Rows the picture moves: up when positive, down when negative.
    int Shift = 0;
    bool WholePage = false;
    int FirstRow = 0;
    int RowCount = 0;
    bool operator==(const LineScrollPlan&) const = default;
};

LineScrollPlan PlanLineScroll(int drawnTop, int newTop, int linesPerPage);

// Whole lines that fit a page `height` high with lines `lineHeight` high (at
// least 0; a line height below 1 counts as 1).
int WholeLinesPerPage(int height, int lineHeight);

// The largest top line for `lineCount` lines: the last line may reach the
// top of the page (lastLineAtTop), or the page ends with the last line.
int MaxTopLine(int lineCount, int linesPerPage, bool lastLineAtTop);

// The numbers behind a page of lines: the pixel ratio it draws at, the line
// height in device pixels, the number of lines and how many whole lines fit
// the page. The page's widget hands in the screen's ratio and its size.
class LineScrollGeometry {
  public:
    // The line height in logical pixels (the device height is it times the
    // ratio, rounded), or in device pixels directly; at least 1.
    void SetLineHeight(int logicalPixels);
    void SetDeviceLineHeight(int devicePixels);
    // Draws at this ratio instead of the screen's; 0 follows the screen.
    void ForceRatio(double ratio);
    bool RatioForced() const { return forcedRatio_ > 0; }
    // The forced ratio, else the screen's (never 0).
    double RatioFor(double screenRatio) const;

    struct DeviceSize {
        int width = 1;
        int height = 1;
    };
    // Takes the screen's ratio and the page's logical size; returns the size
    // of the page's picture in device pixels (at least 1 by 1).
    DeviceSize Resize(double screenRatio, int logicalWidth, int logicalHeight);

    void SetLineCount(int count) { lineCount_ = count < 0 ? 0 : count; }
    void SetLastLineMayReachTop(bool mayReachTop) { lastLineAtTop_ = mayReachTop; }
    // The scroll range's top and a page step (one line of the page stays).
    int MaxTop() const;
    int PageStep() const;
    // The page row (from 0) of a logical y, or -1 above the page.
    int RowAt(double y) const;

    double Ratio() const { return ratio_; }
    int DeviceLineHeight() const { return deviceLineHeight_; }
    int LineCount() const { return lineCount_; }
    int LinesPerPage() const { return linesPerPage_; }

  private:
    double ratio_ = 1.0;
    double forcedRatio_ = 0.0;
    int logicalLineHeight_ = 16;
    bool lineHeightIsLogical_ = true;
    int deviceLineHeight_ = 16;
    int lineCount_ = 0;
    int linesPerPage_ = 0;
    bool lastLineAtTop_ = true;
};

} // namespace zn
