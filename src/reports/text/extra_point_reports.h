// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The planetary nodes of the report charts: for each point of chart A
// selected in column 1, in the planet order, its ascending and descending
// node (zodiac position to the minute, " R" when moving backwards, daily
// travel) and the aspects each node receives from the selected points of
// chart A, or in synastry of chart B as the report shows it, three to a
// line. A point without nodes is left out; a point whose calculation fails
// is left out and the rest are still listed. A group composite chart A gets
// the title, headings and a refusal line. Into the report buffer from a
// cleared state to its end.
void BuildPlanetaryNodesReport(const ReportSettings& settings);

// The extra point sets of the report: what each set type lists and where
// its file lies (the Points & Colors folder, with the settings' name).
enum ExtraPointSetType : int {
    epsAsteroids = 0,   // the asteroid selection, settings.AstFileName + ".ast"
    epsExtraBodies = 1, // the bodies file, settings.ElemFileName + ".dat"
    epsExtraRing = 2,   // the extra ring file, settings.ExtraFileName + ".pte"
};

// The points of one extra point set in chart A and then chart B: name and
// code, zodiac position, daily travel and latitude, for geocentric charts
// right ascension and declination, then the aspects to the points of the
// chart selected in column 1 (a point never aspects the chart point it is).
// Sorted by name without regard to case, or by longitude with
// settings.ReportZodiacSort. The asteroid aspect set is current while the
// report runs and the base set again afterwards, however it ends. A set that
// cannot be loaded leaves the title alone. Into the report buffer from a
// cleared state to its end.
void BuildExtraPointsReport(int setType, const ReportSettings& settings);

} // namespace zn
