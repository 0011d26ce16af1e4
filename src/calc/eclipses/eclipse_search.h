// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "calc/eclipses/eclipse_list.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The filters of one eclipse search, as the eclipse search window fills them.
struct EclipseSearchRequest {
    // Accepted types: solar 0 partial, 1 annular, 2 total, 3 hybrid; lunar 0
    // appulse, 1 partial, 2 total.
    std::array<bool, 4> SolarTypes{};
    std::array<bool, 3> LunarTypes{};
    int Saros = 0;       // van den Bergh series every eclipse must have; below 1 any
    DateRecord DateFrom; // the first day searched
    DateRecord DateTo;   // the last day searched, to its end
    bool UseFixed = false;
    float FixedPos = 0; // ecliptic longitude, degrees
    bool UseRadix = false;
    int RadixSlot = 0;       // slot of the radix chart, looked up by the caller with UseRadix
    std::string AspectsFile; // aspect set name for both aspect tests (bare name)
    std::string PointsFile;  // point selection name for the radix test (bare name)
};

// What the search takes from the program's settings.
struct EclipseSearchOptions {
    bool phaseTimes = true; // "EclipsePhaseTimes"
    CalcSettings calc;
    std::string pointsFolder; // the point selections folder, ends in '/'
};

// Called once per eclipse read: the percentage of the range reached (0-100)
// and the date text of the eclipse. The window lets its event loop run here;
// setting StopEclipseSearch ends the search before the next eclipse.
using EclipseSearchProgress = std::function<void(int percent, const std::string& date)>;

// Set by the window to stop a running search; the window clears it after.
extern bool StopEclipseSearch;

// Lists in `set` (cleared first) the eclipses of the range that pass the
// filters, in time order (the solar one first at the same moment), with the
// aspects of each: to the fixed position when UseFixed, else to the radix
// chart's selected points when UseRadix. An aspect or point set name that
// is not a bare name is refused. Returns the message to show (titled
// "Eclipse Search"), empty when the search ran; the eclipses found before a
// fault or a stop stay in the set.
std::string SearchEclipses(const EclipseSearchRequest& request, EclipseSet& set,
                           const EclipseSearchOptions& options,
                           const EclipseSearchProgress& progress = {});

// True for a set name without folder separators or "..".
bool IsBareSetName(const std::string& name);

} // namespace zn
