// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/search/criteria_text.h"
#include "calc/search/criterion_evaluation.h"
#include "calc/search/place_zone.h"
#include "core/records/date_time_record.h"

namespace zn {

// Kinds of found events.
enum FoundEventKind : std::int32_t {
    fekEnters = 0,
    fekLeaves = 1,
    fekEnteredBefore = 2,
    fekLeavesAfter = 3,
    fekExact = 4,
};

// One found moment of an electional search. Moment: Julian day, universal
// time; local: the moment less the zone offset.
struct FoundEvent {
    std::int32_t kind = 0;
    double moment = 0;
    DateTimeRecord local;
    std::int32_t dateStyle = 0;
    ZoneRecord zone;
    std::int32_t condition = 0; // kind 4: -1 with one condition, else its 0-based position
    // Kinds 0 and 1 of a search with several conditions: the 0-based position
    // of the condition whose change started or ended the window; else -1.
    std::int32_t changedBy = -1;
};

// The events of the last electional search; event n is FoundEvents[n - 1].
extern std::vector<FoundEvent> FoundEvents;

// The part of a step in which one condition holds; both moments 0: none.
struct ConditionPeriod {
    FoundEvent entering;
    FoundEvent leaving;
};

// What an electional search has done so far and how it ended: the part of
// the range searched (0 to 1) in `steps` time steps, the matches (windows, or
// exact moments in combined mode) and whether it stopped early.
struct ElectionalRecord {
    double done = 0;
    std::int64_t steps = 0;
    std::int64_t matches = 0;
    bool combined = false; // the found events' texts: see FoundEventText
    bool started = false;  // false: the search could not start
    bool cancelled = false;
    bool limitReached = false;
};

// Told once when the search starts (the criteria prepared, nothing found)
// and after each time step, with the events found so far; false stops the
// search.
using ElectionalProgress =
    std::function<bool(const ElectionalRecord& soFar, const std::vector<FoundEvent>& found)>;

// What a run reads besides its record: the evaluation's settings and
// services, the texts' glyphs, the chart list's ChartSlotOfId, the atlas
// (nullptr: every place unknown) and who is told of its progress and asked
// whether it goes on.
struct ElectionalRun {
    SearchContext context;
    SearchTextGlyphs glyphs;
    std::function<int(int chartId)> radixSlotOfId;
    PlaceZoneLookup* atlas = nullptr;
    ElectionalProgress progress;
    // Called before each time step: the window lets its waiting events run
    // (repaints, a click on Stop) and answers false when the search is to
    // stop after that step. Empty: only `progress` stops it.
    std::function<bool()> keepRunning;
};

// Most events a search finds before it stops.
constexpr std::int64_t kElectionalMatchLimit = 5000;

// Times of the refinement, in days.
constexpr double kRefinementTolerance = 5.787037037037037e-6; // 0.5 second
constexpr double kMomentOffset = 1.1574074074074073e-5;       // 1 second
constexpr double kExactGap = 2.3148148148148147e-5;           // 2 seconds
constexpr double kLargestValueJump = 180;

// The whole search into FoundEvents; not started when it could not start
// (no free temporary slot, another search running, or dates of the record
// that are not dates: then `error` tells why).
ElectionalRecord RunElectionalSearch(ElectionalSearchSpec& spec, const ElectionalRun& run,
                                     std::string* error = nullptr);

// The step in days the conditions want, at most 7.
double CriteriaTimeStep(const ElectionalSearchSpec& spec);

// The search's whole state between steps (the conditions' truths, values and
// periods, the combined mode) and the step loop over it.
struct ElectionalState;
void SearchElectionalPeriods(double start, double end, ElectionalSearchSpec& spec, int slot,
                             const ElectionalRun& run, ElectionalRecord& record);

// The working chart set to a moment (universal time) and calculated; the
// zone by the place's context.
void SetSearchMoment(double moment, int slot, const ElectionalSearchSpec& spec,
                     const PlaceZoneContext& place, const CalcSettings& calc);

FoundEvent MakeFoundEvent(std::int32_t kind, double moment, int slot);
// Appends the event to FoundEvents.
void AddFoundEvent(const FoundEvent& event);
// "Enters", "  Leaves", "[3] Enters" (several conditions: the one that
// changed the whole search), "  Leaves after", "[2] Is Exact", ...
std::string FoundEventText(const FoundEvent& event, bool combined);
// "[3] " for a window edge made by condition 3, else empty.
std::string ChangedByText(const FoundEvent& event);

// Combined mode: two or more conditions, at least one exact-event condition
// (types 1, 3, and 6 with "="), at least one other, and the AND flag (some
// condition after the first with a joiner other than 0).
bool IsCombinedExactSearch(const SearchCriteria& spec, bool& andFlag);

// The windows of a step in which the whole expression holds, from the
// conditions' periods: the expression's value at tPrev (a window running
// from then has entering kind 2 at tPrev), then each change of it at a
// condition's entering or leaving moment (kinds 0 and 1, changedBy set; a
// window still open at t has leaving kind 3 at t). In combined mode also each
// exact moment (kind 4 in and out) at which the whole expression holds.
std::vector<ConditionPeriod> CombineConditionPeriods(const std::vector<ConditionPeriod>& periods,
                                                     const SearchCriteria& criteria, double tPrev,
                                                     double t);

// How many moment charts SetSearchMoment has calculated (benchmarks).
std::int64_t ElectionalChartsCalculated();

} // namespace zn
