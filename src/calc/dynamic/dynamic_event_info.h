// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_report_summary.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The lines of the report grouped by transit, as the engine numbers them:
// event numbers in group order, and the 1-based start position of each group
// in that list followed by one entry past the last event, which closes the
// last group.
struct DynamicEventGroups {
    std::vector<int> events;
    std::vector<int> starts;
};

// One item of the summary of a transit, in print order: a text line, or a
// report line (event number, text empty).
struct DynamicSummaryItem {
    int event = 0;
    std::string text;
};

// An aspect of an event's position to a point of the radix chart.
struct DynamicRadixAspect {
    int aspect = 0; // record position in the current aspect set
    int point = 0;  // chart point of the radix chart
    float orb = 0;  // signed orb
};

// What the Dynamic Item Summary box shows for one event.
struct DynamicTransitSummary {
    std::vector<DynamicSummaryItem> items;
    // Stations and eclipses: " Aspects to Radix Chart Event of " + date, and
    // the aspects found, closest first.
    std::string aspectsTitle;
    std::vector<DynamicRadixAspect> aspects;
};

// Groups the events of the same transit as event `event` (same moving and
// aspected point, report type and aspect; aspect events within 30 degrees;
// within 2000 days, or 250 (4000 for progressions and directions to the
// radix) for asteroids and midpoints of fast points), marks them used and
// numbers the exact hits of a transit to the radix by its stations: hit
// number = (hits before the report + its place in the report) x 10 + the
// transit's total, 0 for every other line. Mode -1 groups all eclipse lines
// together (the time map), mode 0 an eclipse line with itself alone.
//
// With `show` off (the engine numbering every line) the group is appended to
// `groups`. With it on the summary is filled: the count of exact hits of the
// transit and those before and after the report around its lines, and for a
// station or an eclipse the aspects of its degree to the radix chart, whose
// date is `localDate` (the caller formats it in the zone of the run's place).
// Converse and precession-corrected runs give no station figures. Callers
// clear the used marks before numbering a report.
void ShowDynamicEventInfo(DynamicReportClass& report, int event, bool show, int mode,
                          const DynamicSettings& dynamic, const CalcSettings& calc,
                          DynamicEventGroups* groups, DynamicTransitSummary* summary,
                          const std::string& localDate = {});

// The engine's event summary: the grouping lists and hit numbers of a
// report (ShowDynamicReportInfo), and the summary of the last transit shown.
class DynamicEventGrouping : public DynamicEventSummary {
  public:
    DynamicEventGrouping(const DynamicSettings& dynamic, const CalcSettings& calc)
        : dynamic_(dynamic), calc_(calc)
    {
    }
    void ClearSummary() override { groups = {}; }
    void ShowDynamicEventInfo(DynamicReportClass& report, int event, bool show, int flag) override;

    DynamicEventGroups groups;
    DynamicTransitSummary shown;

  private:
    const DynamicSettings& dynamic_;
    const CalcSettings& calc_;
};

} // namespace zn
