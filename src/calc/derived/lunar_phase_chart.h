#pragma once

#include "calc/chart/chart_selection.h"
#include "calc/derived/progressed_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/search/place_zone.h"

namespace zn {

// Charts for moments of the lunar cycle (chart class 10): lunar phases,
// returns of the natal phase angle, phase families, eclipses, single new or
// full Moons. Julian days of the searches are ephemeris time; the eclipse
// times are universal time.

// Request types of class 10, in the order of the method list.
constexpr int kPhaseProgressed = 1;
constexpr int kPhaseTransiting = 2;
constexpr int kPhaseReturns = 3;
constexpr int kPhaseFamilyNew = 4;
constexpr int kPhaseFamilyInProgress = 5;
constexpr int kPhaseEclipseList = 6;
constexpr int kPhaseEclipseAny = 7;
constexpr int kPhaseEclipseSolar = 8;
constexpr int kPhaseEclipseLunar = 9;
constexpr int kPhaseNewMoon = 10;
constexpr int kPhaseFullMoon = 11;
constexpr int kPhaseSyzygy = 12;

constexpr double kSynodicMonthDays = 29.53059027778;

// The moments of the request, listed in the chart selection window, and one
// chart for each line the user picks, each handed to keep as soon as it is
// made. The base slot serves types 1 and 3 only. Cancel makes nothing; a
// search that fails (no eclipse, a phase that does not settle) says so and
// makes nothing.
// zones: the atlas's zone look-up for the moments found (nullptr: the
// request's own zone at every moment).
SpecialChartRun CalcLunarPhaseChart(int baseSlot, const SubsidiaryRequestRecord& request,
                                    const ProgressionSettings& settings,
                                    const CalcSettings& options, const SpecialChartKeep& keep,
                                    PlaceZoneLookup* zones = nullptr);

// The chart of one eclipse (kind kEclipseSolar or kEclipseLunar) for the
// place and zone of the chart with chartId, or the default place when
// chartId <= 0. Returns the slot of the new chart as CalcRadixChart does, 0
// when none was made (an unknown kind among them).
int CalcEclipseChart(int kind, const SolarEclipseRecord& solar, const LunarEclipseRecord& lunar,
                     int chartId, const CalcSettings& options);

} // namespace zn
