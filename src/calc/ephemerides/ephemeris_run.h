// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemerides/ephemeris_graph.h"
#include "calc/ephemerides/ephemeris_point_lists.h"
#include "core/settings/calc_settings.h"
#include "platform/progress.h"

namespace zn {

// The graphic ephemeris switches of DynamicSettings::EphemerisSwitches that
// the run and the graph's drawing read.
enum EphemerisSwitch : int {
    esRadixPositions = 0,
    esRadixAspects = 1,
    esDegreeGridLines = 2,
    esBackShading = 3,
    esDateGridLines = 4,
    esSignLabels = 5,
    esLunations = 7,
};

// The charts chosen in the dynamic entry form: the chart id of its first
// selected chart row (0: none) and, when an alternative radix is chosen,
// that row's chart id (0: none). The window that calls the run reads them.
struct EphemerisFormCharts {
    int radixChartId = 0;
    int positionChartId = 0;
};

// Everything a graphic ephemeris run is handed by its caller.
struct EphemerisRunContext {
    EphemerisRunContext(DynamicSettings& dynamicSettings, const CalcSettings& calcSettings)
        : dynamic(dynamicSettings), calc(calcSettings)
    {
    }

    DynamicSettings& dynamic; // request block 1, switches, methods, run state
    const CalcSettings& calc;
    // The graphic ephemeris window, held weakly: when it is closed during a
    // run, the run goes on (or stops at its cancel) without it.
    std::weak_ptr<EphemerisGraphSink> sink;
    // Called after every step with the percentage done of 100; false stops
    // the run as Cancel does.
    ProgressCallback progress;
    // Called where the run pauses (before its time loop and after every
    // step): the window lets its waiting events run (repaints, a click on
    // Cancel) and answers false when the run is to stop. Empty: the run never
    // pauses, and only `progress` stops it.
    std::function<bool()> keepRunning;
    EphemerisFormCharts formCharts;
    // The radix dynamic chart's details text (name line, date and place
    // line, ...), lines ending in CR LF; empty gives no chart lines.
    std::function<std::string(int slot)> chartDetailsText;
    // The files of the extra point groups (stars, parts, asteroids) the
    // extra-point files name; nullptr: those groups are not loaded.
    ExtraPointFiles* files = nullptr;
    // The glyphs of the points listed; empty: blanks.
    PointGlyphLookup pointGlyph;
    // The "Points & Colors" folder (ending in /); empty: the folder table's.
    std::string pointFolder;
    // The setting "DynFullHeaderOn".
    bool fullHeaderOn = true;
};

enum class EphemerisRunStatus {
    Finished,
    Cancelled,
    Failed,  // an error ended the run; what was drawn and listed is kept
    Refused, // nothing was run: no chart, or a period of no length
};

struct EphemerisRunResult {
    EphemerisRunStatus status = EphemerisRunStatus::Finished;
    std::string error;
    long steps = 0;
    // The radix position chart's slot: the caller makes it the current chart
    // when the time loop ran.
    int positionSlot = 0;
    bool loopRan = false;
};

// Calculates a graphic ephemeris from request block 1: the tracks of the
// transiting, progressed or directed points of the run against time, drawn
// through the context's sink and recorded in GraphicEphemerisGraph (track
// values, wraps, sign ingresses, lunations) for redrawing and printing.
// radixChartId: the chart progressions and directions start from, and whose
// zodiac the run uses; positionChartId: the chart of the radix lines (below
// 1: the radix chart). 0 for radixChartId takes both from the entry form
// (unless the print queue runs it). A run without a chart, or with a period
// of no length, is refused with a message before the window is touched or
// anything is calculated; so is a call while a run is active (without a
// message: the window's buttons do nothing then). An error ends
// the run with the message "Error encountered during report generation.
// Report will be truncated." and the graph so far. The four temporary chart
// slots of the run are released on every path and DynamicRunActive is false
// afterwards; a stop asked through the callbacks ends only this run (status
// Cancelled). The caller stops the main
// window's clock for the call and sets the program's modulus setting to
// GraphicEphemerisGraph.GraphModulus.
EphemerisRunResult CalculateEphemerisRun(int radixChartId, int positionChartId,
                                         EphemerisRunContext& context);

// Exchanges two 16-bit integers.
void SwapIntegers(std::int16_t& a, std::int16_t& b);

// The step of an ephemeris run in days, before the period limit: 30 for
// directions; 7 for transits, 1/2 with the Moon or the Black Moon among the
// transiting points (1/12 with parallax), 1/24 with an angle (Ascendant,
// MC, Vertex, Equatorial Ascendant); for progressions 7 for the age
// harmonics, else 0.16427727640502168 days of progressed time, cut to whole
// days above 2 and divided by 6 for the mean quotidian angles.
double EphemerisStepDays(int kindCode, const PointSelection& transit, int column, bool parallax,
                         const DynamicSettings& dynamic);

} // namespace zn
