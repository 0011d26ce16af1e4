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

} // namespace zn
