// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/derived/special_chart_run.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/place_zone.h"
#include "core/records/date_time_record.h"

namespace zn {

// Rising, setting and culminating charts (chart class 9): the moments of one
// local calendar day at which a body culminates, anticulminates, rises and
// sets at a place, listed for the user, one natal-type chart for each moment
// picked. Three tabulated positions a day apart, an approximate solution and
// interpolated corrections.

// Events, in list order.
constexpr int kEventCulminating = 0;
constexpr int kEventAnticulminating = 1;
constexpr int kEventRising = 2;
constexpr int kEventSetting = 3;

// Correction passes before an event is given up.
constexpr int kRiseSetPasses = 30;

// The events found for the request's date and place: the moment of each as
// a fraction of the day after 0h universal time of the date; settled false
// for an event whose corrections did not converge (it is not listed).
struct RiseSetEvents {
    double m[4] = {0, 0, 0, 0};
    bool found[4] = {false, false, false, false};
    bool settled[4] = {false, false, false, false};
    double jd0 = 0; // 0h universal time of the date
    double standardAltitude = 0;
    std::string altitudeLabel; // "True" or "Visual"
    bool outOfRange = false;   // the ephemeris has no position
};
RiseSetEvents FindRiseSetEvents(const SubsidiaryRequestRecord& request,
                                const CalcSettings& options);

// One event of the day the search found: which (kEventCulminating ...), its
// name ("Sun Rising"), its local date and time and the zone in force then.
struct RiseSetMoment {
    int event = 0;
    std::string name;
    DateTimeRecord local;
    ZoneRecord zone;
};

// The events of the request's day in list order, and the names of those
// found that did not settle (they are not listed). failed: the ephemeris
// has no position for the date, and message says so.
struct RiseSetMoments {
    bool failed = false;
    SearchMessage message;
    std::vector<RiseSetMoment> moments;
    std::vector<std::string> unsettled;
    std::string altitudeLabel; // "True" or "Visual"
};
// zones: the atlas's zone look-up for the moments found (nullptr: the
// request's own zone at every moment).
RiseSetMoments FindRiseSetMoments(const SubsidiaryRequestRecord& request,
                                  const CalcSettings& options, PlaceZoneLookup* zones = nullptr);

// A natal-type chart for each moment picked (one flag per moment), each
// handed to keep as soon as it is made.
SpecialChartRun MakeRiseSetCharts(const SubsidiaryRequestRecord& request,
                                  const RiseSetMoments& found, const std::vector<bool>& picked,
                                  const CalcSettings& options, const SpecialChartKeep& keep);

} // namespace zn
