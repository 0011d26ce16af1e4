// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/electional_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "calc/aspects/orb_spans.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/condition_expression.h"
#include "calc/search/search_control.h"
#include "calc/search/search_state.h"
#include "core/basic/vb.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

// Steps one working chart through a time range, tests the conditions at each step end and narrows
// every noticed change down to about half a second by bisection. RunElectionalSearch checks the
// dates, takes the run guard and a temporary slot, prepares the criteria and hands over to
// SearchElectionalPeriods, which calls ElectionalState::Step for successive moments. Step
// recalculates the shared slot through SetSearchMoment, turns each condition's changes into a
// period and lets CombineConditionPeriods merge the periods into windows of the whole expression.
// Results collect in the global FoundEvents, which is cleared when a search starts, so one search
// at a time can own it.
std::vector<FoundEvent> FoundEvents;

namespace {

// Counts every moment calculated, bisection midpoints included. A new search does not restart it;
// the program state reset does.
std::int64_t MomentCharts = 0;

// The faster of two point codes (the smaller group number); cusps are fast.
int GroupOf(std::int16_t code)
{
    // Codes of 100 and above get group 0 and so the finest step; codes below 100 are looked up by
    // point number.
    return code / 100 == 0 ? ResearchPointGroup(code % 100) : 0;
}

// Days per step by group: 1/96 (15 minutes) for group 0, one day for group 1, a week for the rest.
// ProposedStep scales these down for conditions that hold more briefly.
double BaseStepOfCode(std::int16_t code)
{
    const int group = GroupOf(code);
    return group == 0 ? 1.0 / 96 : group == 1 ? 1.0 : 7.0;
}

double FasterBaseStep(std::int16_t a, std::int16_t b)
{
    return std::min(BaseStepOfCode(a), BaseStepOfCode(b));
}

// The cap of 30 keeps the factor orb / 30 in ProposedStep at 1 or less, so a wide orb cannot
// stretch a step beyond the point's base step.
double OrbOf(const SearchCriterion& c, const std::string& aspectFile)
{
    return std::min(MinAspectOrbSpan(c.Operand, aspectFile), 30.0);
}

// The longest step that suits one condition. Step compares truth at the two ends of a step, so the
// length decides how short a period can be noticed. A result of 0 means no wish, and
// CriteriaTimeStep passes over it.
double ProposedStep(const SearchCriterion& c, const ElectionalSearchSpec& spec)
{
    switch (c.Type) {
    case sctInSign: {
        double step = BaseStepOfCode(c.Point1);
        // These modifiers raise the step to at least a day, even for a point whose base step is 15
        // minutes.
        if (c.Modifier1 >= 1 && c.Modifier1 <= 5)
            step = std::max(step, 1.0);
        return step;
    }
    case sctAspect:
        // The faster point sets the pace and the orb scales it: a base step of 1 day with an orb
        // of 6 gives 1 * 6 / 30 = 0.2 days.
        return FasterBaseStep(c.Point1, c.Point2) * OrbOf(c, spec.AspectFile) / 30;
    case sctInHouse:
        return 1.0 / 96;
    case sctAtPosition:
        return BaseStepOfCode(c.Point1) * OrbOf(c, spec.AspectFile) / 30;
    // Depends on the selected points, which PrepareSearch must already have read into
    // SearchPointSelection. The fastest selected group decides, and a tenth of its base step is
    // used: 0.7 days, 0.1 days or 1/960 day (90 seconds).
    case sctPattern: {
        double step = 7;
        for (int p = 1; p <= PointCount; ++p) {
            if (!SearchPointSelection.Selected(p, 1))
                continue;
            const int group = ResearchPointGroup(p);
            if (group == 0) {
                step = 1.0 / 96;
                // No group has a smaller step than this, so the remaining points cannot change the
                // result.
                break;
            }
            if (group == 1)
                step = std::min(step, 1.0);
        }
        return step / 10;
    }
    case sctPhase:
    case sctIsPoint:
        return FasterBaseStep(c.Point1, c.Point2);
    case sctQuantity: {
        if (c.Operand == 8 || c.Operand == 9)
            return 1.0 / 96;
        if (c.Operand < 0 || c.Operand > 7)
            return 0;
        const int group = GroupOf(c.Point1);
        // One minute, one hour or half a day, much finer than the base steps of the same groups.
        return group == 0 ? 1.0 / 1440 : group == 1 ? 1.0 / 24 : 0.5;
    }
    case sctDignity:
        return (c.Operand == 13 ? 1.0 / 96 : BaseStepOfCode(c.Point1)) / 10;
    case sctSky:
        switch (c.Point1) {
        case 0:
        case 1:
        case 5:
        case 6:
            return 1.0 / 96;
        case 2:
        case 3:
        case 4:
            return 1;
        default:
            return 0;
        }
    case sctShape:
        return 1;
    case sctMidpoint: {
        std::int16_t a = 0, b = 0;
        UnpackPointPair(c.Point1, PointCount, a, b);
        double step = FasterBaseStep(a, b);
        // The second pair counts only when it belongs to the moving chart; with OfRadix set, the
        // first pair alone sets the pace.
        if (c.OfRadix == 0) {
            UnpackPointPair(c.Point2, PointCount, a, b);
            step = std::min(step, FasterBaseStep(a, b));
        }
        return step * c.Orb / 30;
    }
    default:
        return 0;
    }
}

// Zero has a sign of its own, so a value that reaches exactly 0 also counts as a sign change
// against a positive or negative neighbour.
int SignOfValue(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Moves a bisected moment one second on, past the change it brackets, unless that would pass the
// step's end t. A moment 10 seconds before t becomes 9 seconds before it; one half a second before
// t stays.
double PlusSecondRule(double moment, double t)
{
    return moment < t - kMomentOffset ? moment + kMomentOffset : moment;
}

// Moment 0 stands for "no event", so a default ConditionPeriod means the condition held nowhere in
// the step.
bool HasPeriod(const ConditionPeriod& p)
{
    return p.entering.moment != 0 || p.leaving.moment != 0;
}

} // namespace

// One condition's memory between steps. The "Before" pair carries truth and value at tPrev into
// the next step, while the period is rebuilt in every step after the first.
struct ConditionState {
    bool truthNow = false, truthBefore = false;
    double valueNow = kNoResultValue, valueBefore = kNoResultValue;
    ConditionPeriod period;
    FoundEvent exact;
};

// The spec and run pointers are borrowed and must outlive the state. SearchElectionalPeriods fills
// in the slot, place and mode flags before the first Step.
struct ElectionalState {
    ElectionalSearchSpec* spec = nullptr;
    const ElectionalRun* run = nullptr;
    PlaceZoneContext place;
    int slot = 0;
    bool combined = false;
    bool andFlag = false;
    std::int64_t matches = 0;
    std::vector<ConditionState> conditions;

    // Tests condition i against whatever moment the slot holds now, so MoveTo must have set that
    // moment first.
    bool Test(int i, double& value)
    {
        SearchCriterion& c = spec->Criteria[static_cast<size_t>(i)];
        // Left at its defaults: conditions on chart data such as comment, number or file name see
        // empty text and zeros during this search.
        ChartFieldInputs inputs;
        const ChartRecord record = ChartSlot(slot).Chart;
        return EvaluateCriterion(record, slot, spec->RadixSlot, inputs, c, run->context, value);
    }
    void MoveTo(double moment)
    {
        SetSearchMoment(moment, slot, *spec, place, run->context.options.calc);
    }
    void Step(double tPrev, double t, std::int64_t stepCounter);
};

// Handles the stretch from tPrev to t. The first call has no stretch behind it and just records
// truths and values at the start. Later calls compare both ends for each condition, refine what
// changed and then join the conditions' periods into windows.
void ElectionalState::Step(double tPrev, double t, std::int64_t stepCounter)
{
    const int n = std::min<int>(spec->Count, static_cast<int>(spec->Criteria.size()));
    MoveTo(t);
    // Bisection leaves the shared slot at some midpoint. This flag makes the next condition
    // restore t first; without it that condition would be tested at the wrong moment. It also
    // saves recalculating when nothing moved.
    bool moved = false;
    for (int i = 0; i < n; ++i) {
        ConditionState& s = conditions[static_cast<size_t>(i)];
        if (moved) {
            MoveTo(t);
            moved = false;
        }
        s.truthNow = Test(i, s.valueNow);
        if (stepCounter == 1) {
            s.truthBefore = s.truthNow;
            s.valueBefore = s.valueNow;
            continue;
        }
        s.exact = FoundEvent{};
        s.period = ConditionPeriod{};
        double refMoment = 0;
        double refValue = kNoResultValue;
        bool bisected = false;
        // Differing truths at the two ends mean a change lies between them. Equal truths count as
        // no change across the whole step.
        if (s.truthNow != s.truthBefore) {
            double lo = tPrev, hi = t;
            do {
                const double mid = (lo + hi) / 2;
                MoveTo(mid);
                moved = true;
                double v = 0;
                const bool r = Test(i, v);
                // Keeps the value of the latest midpoint where the condition held, close to the
                // change itself. It serves below as the end value for the exact search.
                if (r)
                    refValue = v;
                // Invariant: the truth at lo equals that at tPrev and the truth at hi equals that
                // at t, so the change stays between them. A one-day step takes 18 halvings to get
                // below half a second, each a full chart calculation.
                if (r == s.truthBefore)
                    lo = mid;
                else
                    hi = mid;
            } while (hi - lo >= kRefinementTolerance);
            refMoment = PlusSecondRule((lo + hi) / 2, t);
            bisected = true;
            if (s.truthNow) {
                // MakeFoundEvent copies the zone from the slot, which at this point stands at the
                // last midpoint, within the tolerance of the change.
                s.period.entering = MakeFoundEvent(fekEnters, refMoment, slot);
                s.period.leaving = MakeFoundEvent(fekLeavesAfter, t, slot);
            } else {
                s.period.entering = MakeFoundEvent(fekEnteredBefore, tPrev, slot);
                s.period.leaving = MakeFoundEvent(fekLeaves, refMoment, slot);
            }
        } else if (s.truthNow) {
            s.period.entering = MakeFoundEvent(fekEnteredBefore, tPrev, slot);
            s.period.leaving = MakeFoundEvent(fekLeavesAfter, t, slot);
        }

        // Looks for an exact moment, a zero crossing of the condition's value. It needs a value at
        // both ends of the searched stretch; where one end has none, the change found above
        // supplies the missing end.
        const bool a = s.valueNow != kNoResultValue;
        const bool b = s.valueBefore != kNoResultValue;
        double lo = 0, hi = 0, vlo = 0, vhi = 0;
        bool search = false;
        if (a && b) {
            lo = tPrev, vlo = s.valueBefore, hi = t, vhi = s.valueNow, search = true;
        } else if (b && bisected) {
            // refMoment is normally one second past the change, so going back two seconds lands
            // about one second before it, where the condition still held.
            lo = tPrev, vlo = s.valueBefore, hi = refMoment - kExactGap, vhi = refValue;
            search = true;
        } else if (a && bisected) {
            lo = refMoment + kExactGap, vlo = refValue, hi = t, vhi = s.valueNow, search = true;
        }
        // A value that wraps, say from 179 to -179, changes sign without passing 0; its difference
        // of 358 fails the limit. From -1 to 2 the difference is 3 and the crossing is searched. A
        // refValue still at 999 beside a small value is ruled out the same way.
        if (search && hi > lo && std::abs(vlo - vhi) < kLargestValueJump &&
            SignOfValue(vlo) != SignOfValue(vhi)) {
            const int loSign = SignOfValue(vlo);
            bool found = true;
            do {
                const double mid = (lo + hi) / 2;
                MoveTo(mid);
                moved = true;
                double v = 0;
                Test(i, v);
                // Without a value at the midpoint there is no sign to compare, so this crossing is
                // given up.
                if (v == kNoResultValue) {
                    found = false;
                    break;
                }
                if (SignOfValue(v) == loSign)
                    lo = mid;
                else
                    hi = mid;
            } while (hi - lo >= kRefinementTolerance);
            if (found) {
                const double exact = PlusSecondRule((lo + hi) / 2, t);
                FoundEvent event = MakeFoundEvent(fekExact, exact, slot);
                event.condition = n == 1 ? -1 : i;
                // In combined mode the instant replaces the condition's window, so
                // CombineConditionPeriods asks whether the other conditions hold at exactly that
                // moment.
                if (combined) {
                    s.period.entering = event;
                    s.period.leaving = event;
                    // Outside combined mode an exact moment is reported by itself when no other
                    // condition has to agree with it. It is appended at once, ahead of the window
                    // edges of the same step, which follow after the loop.
                    s.exact = event;
                } else if ((n == 1 || !andFlag) && HasPeriod(s.period)) {
                    AddFoundEvent(event);
                    ++matches;
                }
            }
        }
        s.truthBefore = s.truthNow;
        s.valueBefore = s.valueNow;
    }
    // The first pass has only set the "Before" values; there is no period yet to combine.
    if (stepCounter == 1)
        return;

    std::vector<ConditionPeriod> periods;
    for (int i = 0; i < n; ++i)
        periods.push_back(conditions[static_cast<size_t>(i)].period);
    const auto results = CombineConditionPeriods(periods, *spec, tPrev, t);
    for (const ConditionPeriod& r : results) {
        if (combined) {
            // Only the exact moments at which the whole expression holds.
            if (r.entering.kind == fekExact) {
                AddFoundEvent(r.entering);
                ++matches;
            }
            continue;
        }
        // The window was already open when this step began, so its start is not listed again. A
        // window over ten steps thus gives one "Enters" and one "Leaves" and counts once.
        const bool runningBefore =
            r.entering.kind == fekEnteredBefore && r.entering.moment == tPrev;
        if (!runningBefore)
            AddFoundEvent(r.entering);
        // Each window is one match, the one already open when the range
        // starts included.
        if (!runningBefore || stepCounter == 2)
            ++matches;
        // A window still open at t goes on in the next step, which adds its end if it comes there.
        if (!(r.leaving.kind == fekLeavesAfter && r.leaving.moment == t))
            AddFoundEvent(r.leaving);
    }
}

// The smallest positive proposal wins and 7 days is the ceiling: proposals of 0.2, 0 and 1 give
// 0.2.
double CriteriaTimeStep(const ElectionalSearchSpec& spec)
{
    double step = 7;
    for (int i = 1; i <= spec.Count; ++i) {
        const SearchCriterion* c = CriterionAt(spec, i);
        if (c == nullptr)
            break;
        const double proposed = ProposedStep(*c, spec);
        if (proposed > 0)
            step = std::min(step, proposed);
    }
    return step;
}

// Overwrites the slot's date, time and zone and recalculates it; place and chart settings stay as
// RunElectionalSearch set them. The point range and need flags come from the prepared spec, so
// PrepareSearch has to run first.
void SetSearchMoment(double moment, int slot, const ElectionalSearchSpec& spec,
                     const PlaceZoneContext& place, const CalcSettings& calc)
{
    CalcChartSlot& chart = ChartSlot(slot);
    const ZoneRecord zone = ZoneAtDateOfContext(moment, place);
    chart.Chart.Details.Zone = zone;
    // Zone hours are subtracted to get local time: with 5 hours, 17:00 universal time becomes
    // 12:00 local.
    const double local = moment - zone.hours / 24.0;
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(local, day, month, year);
    // The day carries the time as its fraction: 14.75 is day 14 at 18:00:00.
    const int whole = static_cast<int>(std::floor(day));
    int h = 0, m = 0, s = 0;
    DayFractionToHMS(day - static_cast<float>(whole), h, m, s);
    DateTimeRecord& dt = chart.Chart.Details.DateTime;
    dt.year = static_cast<std::int16_t>(year);
    dt.month = static_cast<std::uint8_t>(month);
    dt.day = static_cast<std::uint8_t>(whole);
    dt.hour = static_cast<std::uint8_t>(h);
    dt.minute = static_cast<std::uint8_t>(m);
    dt.second = static_cast<std::uint8_t>(s);
    // A copy, since the slot that holds the original is also the target of the calculation.
    const ChartRecord record = chart.Chart;
    ++MomentCharts;
    CalcChartIntoSlot(record, chart, slot, spec.FirstPoint, spec.LastPoint, spec.NeedExtraCalc,
                      spec.NeedHouses, calc);
}

// Takes zone and calendar style from the slot, so the slot should stand at or very near the given
// moment; otherwise the local time could use the zone of another date.
FoundEvent MakeFoundEvent(std::int32_t kind, double moment, int slot)
{
    const ChartRecord& chart = ChartSlot(slot).Chart;
    FoundEvent e;
    e.kind = kind;
    e.moment = moment;
    e.zone = chart.Details.Zone;
    e.local = DateTimeOfJulianDay(moment - e.zone.hours / 24.0);
    e.dateStyle = chart.Details.CalendarStyle;
    e.condition = 0;
    return e;
}

// Positions are stored from 0 and shown from 1, so changedBy 2 reads "[3] ".
std::string ChangedByText(const FoundEvent& event)
{
    return event.changedBy >= 0 ? "[" + std::to_string(event.changedBy + 1) + "] " : std::string();
}

std::string FoundEventText(const FoundEvent& event, bool combined)
{
    switch (event.kind) {
    case fekEnters:
        return ChangedByText(event) + "Enters";
    case fekLeaves:
        return "  " + ChangedByText(event) + "Leaves";
    case fekEnteredBefore:
        return "Entered before";
    case fekLeavesAfter:
        return "  Leaves after";
    case fekExact:
        if (combined || event.condition < 0)
            return "Is Exact";
        return "[" + std::to_string(event.condition + 1) + "] Is Exact";
    default:
        return {};
    }
}

void AddFoundEvent(const FoundEvent& event)
{
    FoundEvents.push_back(event);
}

// Sets andFlag but does not clear it, so the caller passes in false. The flag is meaningful even
// when the result is false: Step uses it to decide whether single exact moments are reported. An
// aspect AND a sign condition is combined; two aspects joined by AND are not, as no other kind is
// present.
bool IsCombinedExactSearch(const SearchCriteria& spec, bool& andFlag)
{
    bool exact = false, other = false;
    for (int i = 1; i <= spec.Count; ++i) {
        const SearchCriterion* c = CriterionAt(spec, i);
        if (c == nullptr)
            break;
        const bool isExact = c->Type == sctAspect || c->Type == sctAtPosition ||
                             (c->Type == sctQuantity && c->Comparison == 2);
        (isExact ? exact : other) = true;
        // The first condition has nothing before it to join, so its joiner is ignored.
        if (i >= 2 && c->AndWithPrevious != 0)
            andFlag = true;
    }
    return spec.Count >= 2 && exact && other && andFlag;
}

namespace {

// Whether a condition holds just after moment T of its step. An exact moment
// is an instant, so it never holds "just after"; a condition that leaves at T
// no longer holds.
bool HoldsJustAfter(const ConditionPeriod& p, double T)
{
    if (!HasPeriod(p) || p.entering.kind == fekExact)
        return false;
    // Edges of kinds 2 and 3 work by their kind alone: one has started before any moment of the
    // step, the other does not end within it.
    const bool started = p.entering.kind == fekEnteredBefore || p.entering.moment <= T;
    const bool ended = p.leaving.kind == fekLeaves && p.leaving.moment <= T;
    return started && !ended;
}

// Evaluates the brackets and joiners of the criteria over the given truths. The arrays are filled
// from index 1, with -1 for true and 0 for false.
bool ExpressionHolds(const std::vector<bool>& holds, const SearchCriteria& criteria)
{
    const size_t n = holds.size();
    std::vector<std::int16_t> truths(n + 1), marks(n + 1), joiners(n + 1);
    for (size_t h = 0; h < n; ++h) {
        const SearchCriterion* c = CriterionAt(criteria, static_cast<int>(h) + 1);
        truths[h + 1] = holds[h] ? -1 : 0;
        marks[h + 1] = c != nullptr ? c->Brackets : std::int16_t{0};
        joiners[h + 1] = c != nullptr ? c->AndWithPrevious : std::int16_t{0};
    }
    return EvaluateConditionExpression(truths, marks, joiners, 1, static_cast<int>(n)) != 0;
}

// A bare edge without zone or local time. Step does not list edges at the step's borders, so these
// fields are not needed there.
FoundEvent EdgeOfStep(std::int32_t kind, double moment)
{
    FoundEvent e;
    e.kind = kind;
    e.moment = moment;
    return e;
}

} // namespace

// The whole expression is followed through the step from its value at tPrev
// (the conditions already true then), changing only at the conditions' own
// entering and leaving moments; a window starts or ends exactly where the
// expression's value changes, and names the condition whose change did it.
// Exact moments (combined mode) are instants: each one at which the whole
// expression holds is a period of its own.
std::vector<ConditionPeriod> CombineConditionPeriods(const std::vector<ConditionPeriod>& periods,
                                                     const SearchCriteria& criteria, double tPrev,
                                                     double t)
{
    const int n = static_cast<int>(periods.size());
    struct Change {
        double moment;
        int condition;
        // Points into the periods argument, which outlives the sweep; nothing is copied until a
        // result is made.
        const FoundEvent* event;
    };
    std::vector<Change> changes;
    for (int h = 0; h < n; ++h) {
        const ConditionPeriod& p = periods[static_cast<size_t>(h)];
        if (!HasPeriod(p))
            continue;
        // In and out are the same instant here, so one change entry is enough.
        if (p.entering.kind == fekExact) {
            changes.push_back({p.entering.moment, h, &p.entering});
            continue;
        }
        if (p.entering.kind == fekEnters)
            changes.push_back({p.entering.moment, h, &p.entering});
        if (p.leaving.kind == fekLeaves)
            changes.push_back({p.leaving.moment, h, &p.leaving});
    }
    // Stable, so changes at the same moment keep the order of their conditions, which decides
    // below which condition is named as the cause.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.moment < b.moment; });

    std::vector<ConditionPeriod> results;
    std::vector<bool> holds(static_cast<size_t>(n));
    for (int h = 0; h < n; ++h) {
        const ConditionPeriod& p = periods[static_cast<size_t>(h)];
        // Only conditions already true at tPrev start as true; exact moments and later entries
        // start as false.
        holds[static_cast<size_t>(h)] = HasPeriod(p) && p.entering.kind == fekEnteredBefore;
    }
    bool holdsBefore = ExpressionHolds(holds, criteria);
    // An index rather than a pointer, because adding results can move the vector's elements.
    int open = -1; // the window running at this point of the sweep
    if (holdsBefore) {
        results.push_back({EdgeOfStep(fekEnteredBefore, tPrev), EdgeOfStep(fekLeavesAfter, t)});
        open = 0;
    }
    // With A AND B, A true from tPrev, B entering at T1 and A leaving at T2, the sweep opens a
    // window at T1 with changedBy 1 and closes it at T2 with changedBy 0.
    for (size_t k = 0; k < changes.size();) {
        const double at = changes[k].moment;
        size_t last = k;
        // Changes at one moment are taken together and the expression is judged once after all of
        // them. With A OR B, A leaving just as B enters therefore leaves the window unbroken.
        while (last < changes.size() && changes[last].moment == at)
            ++last;
        for (int h = 0; h < n; ++h)
            holds[static_cast<size_t>(h)] = HoldsJustAfter(periods[static_cast<size_t>(h)], at);
        // Exact moments here: the expression with those conditions true.
        bool anyExact = false;
        // Exact conditions are false in holds, so they are switched on in a copy for this instant
        // alone. Two exact conditions joined by AND match only if their moments are equal.
        std::vector<bool> atInstant = holds;
        for (size_t j = k; j < last; ++j)
            if (changes[j].event->kind == fekExact) {
                atInstant[static_cast<size_t>(changes[j].condition)] = true;
                anyExact = true;
            }
        if (anyExact && ExpressionHolds(atInstant, criteria)) {
            for (size_t j = k; j < last; ++j)
                if (changes[j].event->kind == fekExact)
                    results.push_back({*changes[j].event, *changes[j].event});
        }
        const bool holdsNow = ExpressionHolds(holds, criteria);
        if (holdsNow != holdsBefore) {
            const Change* cause = nullptr;
            // An exact moment does not alter holds, so the cause is sought among the entering and
            // leaving edges; the first in condition order is named.
            for (size_t j = k; j < last && cause == nullptr; ++j)
                if (changes[j].event->kind != fekExact)
                    cause = &changes[j];
            FoundEvent edge = cause != nullptr ? *cause->event : EdgeOfStep(0, at);
            edge.kind = holdsNow ? fekEnters : fekLeaves;
            edge.changedBy = n > 1 && cause != nullptr ? cause->condition : -1;
            if (holdsNow) {
                results.push_back({edge, EdgeOfStep(fekLeavesAfter, t)});
                open = static_cast<int>(results.size()) - 1;
            } else if (open >= 0) {
                // Replaces the provisional "leaves after t" given when the window was opened.
                results[static_cast<size_t>(open)].leaving = edge;
                open = -1;
            }
            holdsBefore = holdsNow;
        }
        k = last;
    }
    return results;
}

// Expects a spec already prepared and a slot already filled by RunElectionalSearch. Runs one
// baseline pass at start and then advances to end, reporting after each pass.
void SearchElectionalPeriods(double start, double end, ElectionalSearchSpec& spec, int slot,
                             const ElectionalRun& run, ElectionalRecord& record)
{
    ElectionalState state;
    state.spec = &spec;
    state.run = &run;
    state.slot = slot;
    KVPlaceClass place;
    place.Initialize(spec.Place, spec.Country, spec.Longitude, spec.Latitude);
    state.place =
        MakePlaceZoneContext(place, spec.Zone, false, spec.SkipAtlas ? nullptr : run.atlas);
    // Uses the place codes RunElectionalSearch stored in the spec, so zones during the steps come
    // from the same place as those of the range's limits.
    state.place.codeA = spec.ZoneCode1;
    state.place.codeB = spec.ZoneCode2;
    state.conditions.assign(static_cast<size_t>(std::max<int>(spec.Count, 0)), ConditionState{});

    // The user's step can refine the search but not make it coarser than the conditions allow. The
    // step actually used is written back to the spec.
    const float step = std::min(static_cast<float>(CriteriaTimeStep(spec)), spec.TimeStep);
    spec.TimeStep = step;
    const auto steps = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::floor((end - start) / static_cast<double>(step))));
    state.andFlag = false;
    state.combined = IsCombinedExactSearch(spec, state.andFlag);
    record.steps = steps;
    record.combined = state.combined;
    double t = start;
    double tPrev = start;
    std::int64_t counter = 0;
    for (;;) {
        ++counter;
        // A stop pressed while events ran ends the search after this step.
        const bool stopped = run.keepRunning && !run.keepRunning();
        // Clamping makes the last step shorter and lets the equality test below end the loop. If
        // end is not after start, the first pass is also the last and finds nothing.
        if (t > end)
            t = end;
        state.Step(tPrev, t, counter);
        record.done = end > start ? (t - start) / (end - start) : 1;
        record.matches = state.matches;
        if (run.progress && !run.progress(record, FoundEvents)) {
            record.cancelled = true;
            break;
        }
        if (t == end)
            break;
        tPrev = t;
        t += static_cast<double>(step);
        // Checked after the end test, so a stop asked for during the final step does not mark a
        // finished search as cancelled.
        if (stopped) {
            record.cancelled = true;
            break;
        }
        // Checked between steps, so the step that reaches the limit still adds all its events and
        // the count can end above it.
        if (state.matches >= kElectionalMatchLimit)
            break;
    }
    record.matches = state.matches;
    if (state.matches >= kElectionalMatchLimit)
        record.limitReached = true;
}

namespace {

// The month is tested before it indexes the table; && stops there for month 0 or 13.
bool ValidDate(const DateTimeRecord& d)
{
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= days[d.month - 1] &&
           d.hour <= 23 && d.minute <= 59 && d.second <= 59;
}

// The reverse of the conversion in SetSearchMoment: 12:00 local with 5 zone hours becomes 17:00
// universal time.
double UniversalMoment(const DateTimeRecord& d, const PlaceZoneContext& place)
{
    const double local = JulianDayOfDate(d.day, d.month, d.year) +
                         (d.hour + d.minute / 60.0 + d.second / 3600.0) / 24.0;
    return local + ZoneAtDateOfContext(local, place).hours / 24.0;
}

} // namespace

// Each early return leaves started false; the error text is set for invalid dates alone. The guard
// and the temporary slot last until the function returns, so the slot number stays valid
// throughout the search.
ElectionalRecord RunElectionalSearch(ElectionalSearchSpec& spec, const ElectionalRun& run,
                                     std::string* error)
{
    ElectionalRecord record;
    if (!ValidDate(spec.StartTime) || !ValidDate(spec.EndTime)) {
        if (error != nullptr)
            *error = "The start or end of the search range is not a valid date.";
        return record;
    }
    SearchRunGuard guard;
    if (!guard.Held())
        return record;
    TempChartSlot working("electional");
    if (!working)
        return record;
    CalcChartSlot& chart = working.slot();
    chart.Chart = ChartRecord{};
    chart.Chart.ChartClass = 1;
    chart.Chart.ChartType = 1;
    chart.Chart.Coordinates = static_cast<std::uint8_t>(spec.Coordinates);
    chart.Chart.Zodiac = static_cast<std::uint8_t>(spec.Zodiac);
    chart.Chart.HouseSystem = static_cast<std::uint8_t>(spec.HouseSystem);
    chart.Chart.Details.Place = spec.Place;
    chart.Chart.Details.Country = spec.Country;
    chart.Chart.Details.Longitude = spec.Longitude;
    chart.Chart.Details.Latitude = spec.Latitude;
    chart.Chart.Details.Zone = spec.Zone;

    const KVPlaceClass place = MakePlaceObject(chart.Chart.Details);
    // These codes remain when the atlas is skipped or absent.
    spec.ZoneCode1 = spec.ZoneCode2 = kNoAtlasPlaceCode;
    if (!spec.SkipAtlas && run.atlas != nullptr)
        run.atlas->FindCity(place, spec.ZoneCode1, spec.ZoneCode2);
    spec.ZoneYearLimit = static_cast<std::int16_t>(spec.EndTime.year + 1);
    PlaceZoneContext context =
        MakePlaceZoneContext(place, spec.Zone, false, spec.SkipAtlas ? nullptr : run.atlas);
    context.codeA = spec.ZoneCode1;
    context.codeB = spec.ZoneCode2;
    const double start = UniversalMoment(spec.StartTime, context);
    const double end = UniversalMoment(spec.EndTime, context);

    // Must come before the stepping: it sets the need flags, point range and radix slot in the
    // spec and the point selection that ProposedStep reads.
    PrepareSearch(spec, run.context, run.radixSlotOfId);
    record.started = true;
    // Cleared only once the search can start, so a refused search leaves the previous events in
    // place.
    FoundEvents.clear();
    if (run.progress && !run.progress(record, FoundEvents)) {
        record.cancelled = true;
        return record;
    }
    SearchElectionalPeriods(start, end, spec, working.number(), run, record);
    return record;
}

std::int64_t ElectionalChartsCalculated()
{
    return MomentCharts;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 46, FoundEvents, [] {
    FoundEvents.clear();
    MomentCharts = 0;
});

} // namespace zn
