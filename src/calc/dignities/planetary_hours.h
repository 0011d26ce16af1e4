// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// The planetary day and hour of a chart's moment and place. Day hours cut
// sunrise to sunset into twelve, night hours sunset to the next sunrise; the
// planetary day runs from sunrise to sunrise. Sunrise and sunset come from
// the Sun's diurnal semi-arc at the chart's latitude (the disc centre on the
// horizon, no refraction).
// dayRuler 0: the Sun neither rises nor sets that day at the latitude, and
// every field is 0.
struct PlanetaryHour {
    int dayRuler = 0;                        // point number
    int hourRuler = 0;                       // point number
    int hour = 0;                            // 0..11 from sunrise, 12..23 from sunset
    int minutesElapsed = 0, minutesLeft = 0; // rounded, halves to even
};
PlanetaryHour PlanetaryHourRuler(const CalcChartSlot& chart);

// The 24 hours of the chart's planetary day: their rulers and local clock
// start times (hours 0..24). found false (all zero) without sunrise.
struct PlanetaryDayHours {
    bool found = false;
    int dayRuler = 0;
    std::array<int, 24> rulers{};
    std::array<double, 24> starts{};
};
PlanetaryDayHours CalcPlanetaryHoursOfDay(const CalcChartSlot& chart);

// The Chaldean order of the hour rulers, Sun, Venus, Mercury, Moon, Saturn,
// Jupiter, Mars; position 1..7 of a ruler in it (0 for any other point) and
// the ruler at position 1..7 (taken cyclically).
int ChaldeanPosition(int point);
int ChaldeanRuler(int position);

// The chart's Julian day in universal time.
double ChartUniversalJD(const CalcChartSlot& chart);

} // namespace zn
