// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/tables/dignity_files.h"

namespace zn {

constexpr double kTropicalYearDays = 365.24219907;

// One period of a time-lord list: the ruler of the period and of its
// sub-period (equal on a period's first row and for a node's period; for
// directed terms minus the sign 1..12 of the term), and the Julian day on
// which it begins (on the scale of the birth moment).
struct TimeLordPeriod {
    int major = 0;
    int minor = 0;
    double start = 0;
};

// The Julian day of the chart's local calendar date plus its local clock
// time: the start of every list.
double BirthMoment(const CalcChartSlot& chart);

// Firdaria, variant 0 or 1, `count` rows.
std::vector<TimeLordPeriod> FirdariaList(int variant, bool dayBirth, int count, double birth);

// Vimshottari dasas and bhuktis from the Moon's sidereal longitude.
std::vector<TimeLordPeriod> DasaList(double moonLongitude, int count, double birth);

// The terms met by the Ascendant directed by primary motion: the term
// rulers (byte 0, 1 or 2 of the degree records by the term scheme) from the
// Ascendant's degree on. directAscendant gives the Julian day on which the
// directed Ascendant reaches an ecliptic longitude, false when it cannot;
// the list then ends with the rows found.
using DirectAscendantFunction = std::function<bool(double longitude, double& julianDay)>;
std::vector<TimeLordPeriod> DirectedTermsList(double ascendant,
                                              const std::array<DegreeRecord, 361>& degrees,
                                              int termScheme, int count, double birth,
                                              const DirectAscendantFunction& directAscendant);

} // namespace zn
