// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Whether a point of a chart is stationary (near a turn of its motion in
// longitude) by one of four rules, from the stations cached in its slot.

enum StationRule : std::int32_t {
    srTimeOrb = 0,      // within TimeOrbDays of a station
    srAngleOrb = 1,     // within AngleOrbDegs of a station's longitude
    srMinDailyRate = 2, // slower than MinAbsDailyRate degrees a day
    srAverageRatio = 3, // slower than RatioOfAvgSpeed of the mean daily motion
};

// The rule settings, a snapshot of the program settings of the same names.
struct StationSettings {
    std::int32_t Method = srTimeOrb;
    double TimeOrbDays = 1.0;
    double AngleOrbDegs = 0.033334;
    double MinAbsDailyRate = 0.016667;
    double RatioOfAvgSpeed = 0.03;
    bool ShowInWheels = true;
};

// The stations around a Julian day (ephemeris time) from the point's station
// file of that century alone: the last before the moment and the first at
// or after it (a station at the very moment is the next one), longitudes in
// the zodiac code given. A day left 0 was not found (no file, or the records
// read did not bracket the moment).
void LookupStationsAroundDate(int point, int zodiac, double jd, double& prevDay, double& nextDay,
                              double& prevLong, double& nextLong, const CalcSettings& options);

// Fills what is missing in a station cache record of a point of a slot: the
// mean motion (when asked), whether the point can station, and its stations
// (from the station file, else from the station search when either day is
// missing). Nothing for point 4. Filling a node gives the slot's record of
// the other node the mirrored longitudes.
void FillPointStationData(int slot, int point, StationCacheRecord& record, bool withMeanMotion,
                          const CalcSettings& options);

// The test by the settings; when true, nearer is 0 (the previous station) or
// 1 (the next), whichever is nearer in time, and days its Julian day minus
// the chart's (negative for a past station). Never true for point 4, a point
// that cannot station, or a heliocentric chart.
bool IsPointStationary(int slot, int point, std::int16_t& nearer, double& days,
                       const StationSettings& settings, const CalcSettings& options);

// The rule as a phrase: "+/- 1.0 days of station", "Speed less than 3.00% of
// average speed".
std::string StationaryRuleText(const StationSettings& settings);

// The station records of a chart as they stood before it was calculated
// again for another moment (the animated window's moving charts), with what
// they depend on besides the moment.
struct KeptStationCache {
    std::array<StationCacheRecord, kMaxPoints + 1> records{};
    int zodiac = 0, coordinates = 0, nodeType = 0;
};
KeptStationCache KeepStationCache(const CalcChartSlot& slot);
// Puts kept records back into the recalculated slot where they still hold:
// same zodiac, coordinates and node kind, and for a point with its stations
// known, the new moment strictly between its previous and next station (so
// the stations around it are the same ones). A point known unable to turn
// stationary stays so. Others are left to be found again.
void RestoreStationCache(const KeptStationCache& kept, CalcChartSlot& slot);

} // namespace zn
