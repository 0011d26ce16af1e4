// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/report_settings.h"

namespace zn {

// What the point sort, midpoint, difference, tree and sensitive point
// reports share: their title block, the font of symbols, point colours and
// the width of degree texts.

// The modulus a report works with: `modulus`, or 90 when none is set (0 or
// less), which no modulo could take.
float WorkingModulus(float modulus);

// Degree digits that every position within `modulus` needs: 1 below 10,
// 2 below 100, 3 up to 360.
int ModulusDegreeDigits(float modulus);

// The slot of chart B as the report shows it (the work slot while it is
// turned onto chart A), 0 for a one-chart report.
int ReportChartBSlot();

// The font kind of symbols: glyphs with the report glyph switch on, else text.
std::int16_t ReportSymbolFont();

// The colour of `point` in these reports: the vernal point (0) is black;
// every other point keeps its colour of the point colour table.
std::int32_t ReportPointColour(int point);

// The symbol of `point` in its colour, at x (-1 continues the line).
void AddReportPointSymbol(bool newLine, int point, float x);

// ReportClear, "*** " + title + " ***" ("*** SYNASTRY " with a chart B), a
// blank line; with a chart B (slot above 0) "CHART A", chart A's heading, a
// blank line and "CHART B"; then the heading of the chart listed last
// (chart B, else chart A) and, with blankAfter, a blank line.
void WriteReportTitleBlock(const std::string& title, int chartA, int chartB,
                           const ReportSettings& settings, bool blankAfter = true);

// A degree text within a modulus: no sign, `digits` degree digits, the
// degree and minute marks, minutes only.
std::string ModulusPositionText(double degrees, int digits);

} // namespace zn
