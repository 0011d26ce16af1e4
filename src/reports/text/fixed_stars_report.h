// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/settings/report_settings.h"

namespace zn {

// The fixed-star reports of the report charts (ReportChartSlot, then
// ReportSecondSlot when set), from a cleared buffer to its end, over the
// stars of settings.StarFileName in the Points & Colors folder:
// - aspects form (parans false, report kind 14): for every point of the
//   report selection the stars it aspects under the star aspect set (tested
//   in longitude, and in declination unless the set uses 3-D aspects);
// - parans form (kind 15): for every point the stars that reach one of the
//   four angles (rising, upper culmination, setting, lower culmination) at
//   the same RAMC as the point reaches one, within the paran orb.
// The star aspect set is current only while the report is made, and the
// temporary slot that holds one star is given back on every way out. A star
// file that cannot be read leaves the title and the end line.
void FixedStarsReport(bool parans, const ReportSettings& settings);

// The alternative name a star's text carries: the text begins with the
// character of code 1 and one whose code is the length L (at most 30), and
// holds L more characters; empty otherwise. Characters, not bytes, count.
std::string StarAltName(const std::string& text);

// The paran orb in degrees (single precision): the report orb, but no more
// than 5000 / (points x stars + 1), so that a large file cannot flood the
// report; limited tells whether that cut it.
float ParanOrb(float reportOrb, int points, int stars, bool& limited);

// The paran orb as sidereal time, "4m00s" for 1 degree: whole seconds of
// 240 a degree, minutes and two-digit seconds.
std::string ParanOrbTimeText(float orb);

// Whether two angle moments (RAMC, degrees 0..360) meet within orb: the
// difference is taken the short way round, so 359.9 and 0.1 are 0.2 apart.
bool ParanMomentsMeet(double moment1, double moment2, float orb);

} // namespace zn
