// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/derived/progressed_chart.h"
#include "calc/derived/special_chart_run.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/search/place_zone.h"
#include "core/records/date_time_record.h"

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

// One moment the search found: ephemeris time for the phases, universal
// time (universal true) for the eclipses; the Moon's longitude at a phase;
// the eclipse's or the single new or full Moon's description.
struct LunarPhaseMoment {
    double jd = 0;
    double moonLongitude = 0;
    bool universal = false;
    std::string description;
};

// The moments of a request, in list order. Types 7 to 12 find one moment.
// firstName: the index of the first moment's name (PhaseName for type 1,
// QuarterName otherwise; type 2 names moment j by firstName + j + 1).
struct LunarPhaseMoments {
    int type = 0;
    bool failed = false;   // message, when not empty, says why
    SearchMessage message; // "Cannot Calculate", "No Eclipse"
    int firstName = 0;
    std::string baseName; // types 1 and 3: the base chart's name
    std::vector<LunarPhaseMoment> moments;
};

// The moments of the request (class 10). The base slot serves types 1 and
// 3 only. A search that fails (no eclipse, a phase that does not settle)
// says so in the result and finds nothing. Leaves the request's place as
// the zone context of the moments' local times.
// zones: the atlas's zone look-up for the moments found (nullptr: the
// request's own zone at every moment).
LunarPhaseMoments FindLunarPhaseMoments(int baseSlot, const SubsidiaryRequestRecord& request,
                                        const ProgressionSettings& settings,
                                        const CalcSettings& options,
                                        PlaceZoneLookup* zones = nullptr);

// The local date and time of a moment found, in the zone in force then.
DateTimeRecord LunarPhaseLocalTime(const LunarPhaseMoment& moment, ZoneRecord& zone);

// The eight phase names of the progressed list ("New Moon", "Crescent" ...)
// and the four quarters ("Full", "3rd Q", "New", "1st Q"), by any index.
std::string LunarPhaseName(int i);
std::string LunarQuarterName(int i);

// One chart for each moment picked (one flag per moment), each handed to
// keep as soon as it is made; a chart that cannot be made ends the run.
SpecialChartRun MakeLunarPhaseCharts(int baseSlot, const SubsidiaryRequestRecord& request,
                                     const LunarPhaseMoments& found,
                                     const std::vector<bool>& picked,
                                     const ProgressionSettings& settings,
                                     const CalcSettings& options, const SpecialChartKeep& keep);

// The chart of one eclipse (kind kEclipseSolar or kEclipseLunar) for the
// place and zone of the chart with chartId, or the default place when
// chartId <= 0. Returns the slot of the new chart as CalcRadixChart does, 0
// when none was made (an unknown kind among them).
int CalcEclipseChart(int kind, const SolarEclipseRecord& solar, const LunarEclipseRecord& lunar,
                     int chartId, const CalcSettings& options);

} // namespace zn
