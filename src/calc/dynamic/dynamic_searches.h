// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"

namespace zn {

// How a step search ended. Failed: the positions could not be calculated
// (every temporary slot held); the run stops and reports it.
enum class StepSearchResult { Done, Failed };

// The step of a search: the current step's Julian day (universal time) and
// its length in days; the previous step is jd - length.
struct DynamicStep {
    double jd = 0;
    double length = 0;
};

// The slot hits are refined on: the radix dynamic chart (the chart the
// progressed, directed and transit charts are cast from), whatever chart
// gives the radix positions.
int RefinementSlot(const DynamicReportClass& report);

// Aspects between two dynamic points whose separation crossed an aspect (or
// with EnterLeave its entering and leaving orbs) between the rows of the
// previous and the current step. Each candidate is refined; a hit inside
// the report's range is stored ("X", "E", "L") and `row` set to 2. A point
// that moved 90 degrees or more is not searched. A refinement that does not
// converge stores nothing.
StepSearchResult SearchAspects(DynamicReportClass& report, int point1, int point2, int oldRow,
                               int newRow, const DynamicStep& step, bool enterLeave, int trTyp,
                               const DynamicDataClass& data, int& row);

// Parallels (aspect 25) and contraparallels (26) in declination (DoPllDec)
// or latitude of point1 with point2. Values: point 1 now and before, point 2
// now and before (a radix point's fixed value twice), the radix point's
// value for the line. Both are searched in every step: a parallel and a
// contraparallel of the same pair can fall in one step.
struct ParallelValues {
    double point1Now = 0, point1Before = 0;
    double point2Now = 0, point2Before = 0;
    double radixValue = 0;
};
StepSearchResult SearchParallels(DynamicReportClass& report, const ParallelValues& values,
                                 int houseSlot, const DynamicStep& step, bool enterLeave, int trTyp,
                                 int point1, int point2, const DynamicDataClass& data);

// Sign ingresses (symbol other than "H") or house ingresses of the radix
// position chart ("H") of point1 between its previous and current
// longitude: every boundary crossed is refined and stored.
StepSearchResult SearchIngresses(DynamicReportClass& report, double oldLongitude,
                                 double newLongitude, int point1, const DynamicStep& step,
                                 int trTyp, const std::string& eventSym,
                                 const DynamicDataClass& data);

// A station of point1 (its speed changed sign between the rows): "R" when it
// turned retrograde, "D" when it turned direct. timeOffset days are added to
// the hit.
StepSearchResult SearchStations(DynamicReportClass& report, int point1, int oldRow, int newRow,
                                int houseSlot, const DynamicStep& step, float timeOffset, int trTyp,
                                const DynamicDataClass& data);

} // namespace zn
