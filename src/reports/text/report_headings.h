// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/report_settings.h"

namespace zn {

// The description of a chart as text: BuildChartDetailsText appends it, line
// by line, each line introduced by CR LF and one blank, so the text begins
// with CR LF and a blank (callers wanting the first line alone drop three
// characters). Callers empty it before the call and read it after.
extern std::string ChartDetailsText;

// Chart details modes.
constexpr int kDetailsWithHouses = 0; // the houses line, no base details
constexpr int kDetailsWithBase = 1;   // the base details of derived charts, no houses
constexpr int kDetailsPlain = -1;     // neither

// Appends the description of chart `slot` (1..114): second name, name, " - "
// and the type, the converse/precession line, date (not for class 5 unless
// a Davison chart), place (not for a class 5 midpoint chart), base details
// (mode 1, derived charts only), zodiac and (mode 0) houses and node.
void BuildChartDetailsText(int slot, int mode);

// Writes the heading of chart `slot` into the report buffer, one run a line
// at 0.02 in the report font: names, type, converse/precession and the
// superimposition caption (for the work slot, or for chart B while it is
// superimposed); with the full-header switch also date (in both calendar
// styles when the chart names one), place, base chart details of derived
// charts, zodiac and, unless omitHouses, houses and node. No blank lines.
void WriteReportHeading(int slot, bool omitHouses, const ReportSettings& settings);

// A zodiac position as three runs in the colour of its sign: degrees at x in
// textFont, the sign in glyphFont and the minutes (and seconds unless
// minutesOnly, then extraText) in textFont, each continuing the line.
void ReportZodiacPosition(bool newLine, double longitude, bool minutesOnly,
                          const std::string& extraText, std::int16_t textFont,
                          std::int16_t glyphFont, float x);

} // namespace zn
