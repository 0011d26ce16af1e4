// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Positions of chart points 1..50 from the Swiss Ephemeris.
//
// T is Julian centuries of ephemeris time since 1900 January 0.5; the
// library gets JD = T * 36525 + 2415020. zodiacOffset (degrees) is added to
// every longitude, which is then reduced to [0, 360). Points 22-26 and 37-47
// (angles and parts) and 51-100 are not touched.
//
// ComputePoint(slot, first, last, T, offset): first 0 means 1, last 0 means
// 50. The Moon (point 1) is computed when first <= 1, the Sun and Earth
// (3 and 2) always; then first..last (from 4; a start at 21 starts at 20).
// The Moon and Sun are geocentric even in a heliocentric chart (coordinate
// code 2), the other bodies follow the chart. Point 2 is the Sun + 180 and
// point 21 the North Node + 180. The retrograde flag (-1 when the longitude
// speed is negative) is written for points 4..50.
//
// A body the library cannot give (its file is missing) gets longitude -1.0
// and the run goes on with the next point. Until a run has reached its end
// once, the warning with the library's texts (missing files, and fallbacks
// to the analytic method whose results are kept) is shown once at the end
// of the run; after that nothing is reported. The same texts, once shown,
// are remembered (SwissEphNoticeMemory) and not shown again in later runs.
//
// A caller that steps or refines a few bodies many times asks for less:
// without `speeds` the library is not asked for the rates (each call at a
// new moment then skips the rates of nutation and precession), and the
// speeds and retrograde flags written are 0; without `sunAlways` the Sun
// (and Earth) are computed only when 3 lies within first..last.
struct PointRunNeeds {
    bool speeds = true;
    bool sunAlways = true;
};
void ComputePoint(CalcChartSlot& slot, int first, int last, double T, double zodiacOffset,
                  const CalcSettings& options, const PointRunNeeds& needs = {});
void SwissEphPointPosition(CalcChartSlot& slot, int first, int last, double T, double zodiacOffset,
                           const CalcSettings& options, const PointRunNeeds& needs = {});

// The VulcanCalc 2 point 4 from Mercury (5) and the Sun (3) as they stand in
// the slot: on the Sun within 3 degrees of it, else 3 degrees from Mercury
// towards the Sun; Mercury's place in a heliocentric chart. Speeds and the
// retrograde flag are Mercury's; distance and its speed are left alone.
void VulcanNearMercury(CalcChartSlot& slot);

// Where the texts of the last missing-files warning are remembered, so that a
// later start does not show the same warning again. The window layer installs
// the memory kept in the main settings file; without one (or after
// installing nullptr) nothing is remembered.
class SwissEphNoticeMemory {
  public:
    virtual ~SwissEphNoticeMemory() = default;
    virtual std::string LastNotice() = 0;
    virtual void Remember(const std::string& notice) = 0;
};
void InstallSwissEphNoticeMemory(std::shared_ptr<SwissEphNoticeMemory> memory);

// True once a run has reached its end; ResetSwissEphRunCompleted for tests.
bool SwissEphRunCompleted();
void ResetSwissEphRunCompleted();

// Point 1 becomes the Moon seen from the chart's place (latitude north and
// longitude west positive, degrees). Failures are always reported; a moment
// or place that is not a number once for a run of such charts.
void ApplyMoonParallax(CalcChartSlot& slot, double T, double zodiacOffset, double latitude,
                       double longitude);

// The geocentric Sun's longitude and distance, the Moon's longitude and
// latitude, at T in the zodiac of the offset. Computed in a temporary slot;
// the longitude is -1.0 when none is free or the body failed.
void SunLongitudeDistance(double T, double zodiacOffset, double& longitude, double& distance);
void MoonLongitudeLatitude(double T, double zodiacOffset, double& longitude, double& latitude);

// Zone hours of local apparent (sundial) time at a moment (Julian day in
// ephemeris time) and a longitude (degrees, west positive): longitude / 15
// less the equation of time, so that universal time = apparent time + result.
// The Sun is calculated in a temporary chart slot. When none is free, or the
// Sun cannot be calculated, the offset of local mean time (longitude / 15) is
// the best there is and is returned. The obliquity is the true one when
// useTrueObliquity (the option of that name), else the mean.
double LocalApparentTimeOffset(double jd, double longitude, bool useTrueObliquity);

} // namespace zn
