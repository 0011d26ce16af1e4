// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemerides/ephemeris_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/derived/progressed_chart.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_events.h"
#include "calc/dynamic/dynamic_positions.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Computes the positions of moving points at a series of dates, draws the tracks between them and
// records them for later redrawing. CalculateEphemerisRun checks the request, calls ChoosePlace,
// SetUp and RunSteps inside one try block, then calls Complete whether or not they threw. An
// EphemerisRun carries the working state between them and refers to the global graph and report,
// so a run changes data that outlives it. In the loop, CalculateStep fills one of two position
// rows and DrawStep joins it to the other. Step times are Julian days in local clock time; the
// zone offset is added where universal time is needed.
constexpr const char* kRunErrorText =
    "Error encountered during report generation. Report will be truncated.";
constexpr int kStyleCritical = 16;
constexpr int kExclamationStyle = 48;
// Degrees of the Moon's latitude at a lunation beyond which no eclipse
// (solar, or lunar penumbral) can happen: the limits are about 1.58 and 1.6.
constexpr double kEclipseLatitudeLimit = 1.75;

// The one dynamic kind a graph follows, by its chart class.
enum EphemerisKind : int { ekNone = 0, ekProgressions = 2, ekDirections = 3, ekTransits = 17 };

// The working values of one run, shared by the set-up, the step loop and
// the completion.
struct EphemerisRun {
    // Binds references and calculates nothing. GraphicEphemerisReport is dereferenced here, so it
    // must point to a report before a run is constructed.
    explicit EphemerisRun(EphemerisRunContext& c)
        : context(c), dynamic(c.dynamic), calc(c.calc), graph(GraphicEphemerisGraph),
          report(*GraphicEphemerisReport)
    {
    }

    EphemerisRunContext& context;
    DynamicSettings& dynamic;
    const CalcSettings& calc;
    GraphState& graph;
    DynamicReportClass& report;

    // Taken from the request block and passed to GraphTrackWrap, which decides from it where a
    // track leaves the scale and re-enters.
    float modulus = 0;
    double rateMultiplier = 1;
    // Both slot numbers stay 0 until ChooseCharts has run; CalculateEphemerisRun refuses the run
    // if either is still not positive.
    int radixSlot = 0;
    int positionSlot = 0;
    // Columns of the point selections: 2 for a heliocentric chart, otherwise 1. The dynamic column
    // follows the radix chart and the position column the position chart, so the two can differ.
    int dynamicColumn = 1;
    int positionColumn = 1;
    double placeLatitude = 0;
    double placeLongitude = 0;
    float zoneOffset = 0;      // hours; universal time = local + zone offset
    double birthJulianDay = 0; // TT
    std::string precessionText;
    // Slots A and B hold the transit chart of the current and the previous
    // step, C and D the progressed or directed chart.
    std::unique_ptr<TempChartSlot> slotA, slotB, slotC, slotD;
    // Numbers of the four guarded slots. They are swapped in pairs after a step while the guards
    // stay put, so slotA need not own the slot numbered a once the loop has begun.
    std::int16_t a = 0, b = 0, c = 0, d = 0;
    // Date of the step last begun, which Complete reports as the early exit date. It is still
    // empty if the run fails before its first step.
    std::string stepDateText;
    // Completed steps. The parity picks the position row and the count drives the percentage, so
    // it must rise exactly once per step.
    long steps = 0;
    bool loopRan = false;

    bool PrintQueue() const { return dynamic.DynamicRunCaller == dcPrintQueue; }
    // The window, unless the print queue runs the graph or it was closed.
    std::shared_ptr<EphemerisGraphSink> Window() const
    {
        // Locks the weak pointer afresh at every call, so callers must test the result each time.
        // Print queue code that wants the status line has to lock context.sink itself, because
        // this gives null there.
        return PrintQueue() ? nullptr : context.sink.lock();
    }
    // True once a callback asked the run to stop; it stays so to the end.
    bool cancelled = false;
    bool Cancelled() const { return cancelled; }
    // Where the run pauses: the window lets its events run and may say stop.
    void KeepRunning()
    {
        // An empty callback never cancels. Nothing sets the flag back to false, so a later
        // callback answering true can't revive the run.
        if (context.keepRunning && !context.keepRunning())
            cancelled = true;
    }
};

// The next lunation of one kind as last found: searched from `from`, found
// at `local` (local clock time); still the next one for every later start
// up to `local`.
struct KnownLunation {
    double from = 0;
    double local = 0;
    bool known = false;
    // Set when the lunation falls inside a step and is dealt with, so that one search result gives
    // one mark at most.
    bool marked = false;
    LunarPhaseResult phase;
};

std::string PointsFolder(const EphemerisRunContext& context)
{
    return context.pointFolder.empty() ? FolderPaths[fpPointsColors] : context.pointFolder;
}

// Picks the coordinate the graph plots. A kind without its own case reads as longitude.
double ValueOf(const DynamicPointPos& pos, int kind)
{
    switch (kind) {
    case gvkRightAscension:
        return pos.RA;
    case gvkDeclination:
        return pos.Decl;
    case gvkLatitude:
        return pos.Latitude;
    default:
        return pos.Longitude;
    }
}

// Works on the caller's variables by reference: the radix id found in the form must reach the
// caller, which tests it for 0 afterwards. In the print queue an id of 0 stays 0 and leads to a
// refusal.
void ChooseCharts(EphemerisRun& run, int& radixChartId, int& positionChartId)
{
    if (radixChartId == 0 && !run.PrintQueue()) {
        radixChartId = run.context.formCharts.radixChartId;
        // Without an alternative radix in the form, the position chart id that was passed in is
        // kept.
        if (run.context.formCharts.positionChartId > 0)
            positionChartId = run.context.formCharts.positionChartId;
    }
    // The report turns chart ids into slot numbers, so the charts must be set before the slots are
    // read back.
    run.report.SetCharts(radixChartId, positionChartId);
    run.radixSlot = run.report.RadixDynChart();
    run.positionSlot = run.report.RadixPosChart();
}

// Takes place and time zone from the same source, either the radix chart or the request, so that
// the offset belongs to the place. Needs radixSlot from ChooseCharts.
void ChoosePlace(EphemerisRun& run)
{
    const DynamicRequestClass request(run.dynamic, drtEphemeris);
    std::uint8_t unit = 0, natal = 0;
    // The period code also holds the flag for using the radix chart's own place; the unit half is
    // not needed here.
    SplitPeriodCode(request.OptDMY(), unit, natal);
    KVPlaceClass place;
    if (natal != 0) {
        const ChartDetails& details = ChartSlot(run.radixSlot).Chart.Details;
        place = MakePlaceObject(details);
        run.zoneOffset = details.Zone.hours;
    } else {
        place = request.GetPlace();
        run.zoneOffset = request.TimeZone();
    }
    run.placeLatitude = place.Lati();
    run.placeLongitude = place.Longi();
}

void FillRequestList(EphemerisRun& run)
{
    DynamicRequestListEntry entry;
    entry.Request = run.dynamic.Blocks[drtEphemeris];
    entry.PosChartId = run.report.RadixPosChartID();
    entry.PosChartName = ChartSlotTitle(run.positionSlot);
    entry.RadixChartId = run.report.RadixDynChartID();
    entry.RadixChartName = ChartSlotTitle(run.radixSlot);
    // With no primary directions object the entry keeps its default rate key.
    if (PrimaryDirections)
        entry.PrimaryRateKey = PrimaryDirections->PrimaryRateKey();
    entry.DirectionRate = run.dynamic.UserDirRate;
    entry.ProgDay = static_cast<std::int16_t>(run.dynamic.ProgDay);
    entry.ProgAngles = static_cast<std::int16_t>(run.dynamic.ProgAngles);
    entry.ProgressionRate = run.dynamic.UserProgRate;
    // Element 0 is a blank filler so that the real entry lands at index 1, where SetUp and
    // PlanSteps look for it. assign also drops entries left by an earlier run.
    run.dynamic.RequestList.assign(1, DynamicRequestListEntry{});
    run.dynamic.RequestList.push_back(entry);
}

// Takes all four slots whatever the kind of run, though the loop calculates into just one pair. If
// one can't be had, the exception ends the set-up and Complete gives back those already taken.
void TakeSlots(EphemerisRun& run)
{
    auto take = [](std::unique_ptr<TempChartSlot>& guard, std::int16_t& number) {
        guard = std::make_unique<TempChartSlot>("");
        if (!*guard)
            throw std::runtime_error("No free chart slot for the graphic ephemeris.");
        number = static_cast<std::int16_t>(guard->number());
    };
    take(run.slotA, run.a);
    take(run.slotB, run.b);
    take(run.slotC, run.c);
    take(run.slotD, run.d);
}

// The point abbreviations of the run's selections, 16 to a line.
std::string HeaderPointText(const EphemerisRun& run)
{
    std::string text;
    // The count starts anew for each selection, so line breaks are placed without regard to the
    // points of the selection before.
    auto add = [&](const PointSelection& selection, int column) {
        int count = 0;
        for (int p = 1; p <= PointCount; ++p) {
            if (!selection.Selected(p, column))
                continue;
            if (++count % 16 == 0)
                text += "\r\n";
            text += " " + PointAbbreviations.at(static_cast<std::size_t>(p));
        }
    };
    if (run.dynamic.RunUsesRadix)
        add(DynamicSelections.Radix, run.positionColumn);
    if (run.dynamic.RunUsesTransits)
        add(DynamicSelections.Transit, run.dynamicColumn);
    if (run.dynamic.RunUsesDynamicCharts)
        add(DynamicSelections.Progressed, run.dynamicColumn);
    return text;
}

// The first two lines of the chart details text (which starts with a line
// break).
void SetChartLines(EphemerisRun& run)
{
    run.graph.GraphChartLine1.clear();
    run.graph.GraphChartLine2.clear();
    const DynamicSettings& s = run.dynamic;
    // Plain transits without radix lines, precession or converse timing owe nothing to the radix
    // chart's details, so both lines stay blank.
    if (!s.EphemerisSwitches[esRadixPositions] && s.RunUsesTransits && !s.Switch(dsPrecession) &&
        !s.Switch(dsConverse))
        return;
    if (!run.context.chartDetailsText)
        return;
    const std::string text = run.context.chartDetailsText(run.radixSlot);
    if (text.size() < 2)
        return;
    const std::size_t i = std::min(text.find("\r\n", 2), text.size());
    run.graph.GraphChartLine1 = TrimBlanks(text.substr(2, i - 2));
    if (i + 2 >= text.size())
        return;
    const std::size_t j = std::min(text.find("\r\n", i + 2), text.size());
    run.graph.GraphChartLine2 = text.substr(i + 2, j - i - 2);
}

void SetTimeBase(EphemerisRun& run)
{
    const CalcChartSlot& radix = ChartSlot(run.radixSlot);
    const ChartDetails& details = radix.Chart.Details;
    const DateTimeRecord& t = details.DateTime;
    // Local clock time as decimal hours, moved to universal time by adding the zone offset:
    // 14:30:00 with an offset of -1 gives 14.5 - 1 = 13.5. The progression and direction base
    // below needs terrestrial time, hence the DeltaT added after it.
    const double hours = ((t.second / 60.0 + t.minute) / 60.0 + t.hour) + details.Zone.hours;
    const double ut = JulianDayOfDateTime(t.day, t.month, t.year, hours);
    run.birthJulianDay = ut + DeltaT(ut);
    run.precessionText = run.dynamic.Switch(dsConverse) ? "Conv." : "";
    // Trimming removes the leading blank when precession stands alone: "Prec." by itself, "Conv.
    // Prec." with converse timing.
    if (run.dynamic.Switch(dsPrecession))
        run.precessionText = TrimBlanks(run.precessionText + " Prec.");
}

// Prepares the request entry, point lists, slots and graph for PlanSteps and the loop.
// FillRequestList must come first because it creates the entry that the point lists are built
// with, and the slots chosen by ChooseCharts must be known.
void SetUp(EphemerisRun& run)
{
    EphemerisRunContext& context = run.context;
    DynamicSettings& s = run.dynamic;

    run.report.Clear();
    FillRequestList(run);
    DynamicRequestListEntry& entry = s.RequestList[1];

    const CalcChartSlot& radix = ChartSlot(run.radixSlot);
    run.dynamicColumn = radix.Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
    run.positionColumn =
        ChartSlot(run.positionSlot).Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
    // Applied once, after ChoosePlace has set the latitude; a second pass would add the correction
    // twice.
    if (radix.GeocentricLatitude != 0)
        run.placeLatitude += GeocentricLatitudeCorrection(run.placeLatitude);

    const EphemerisPointListCharts charts{run.radixSlot, run.positionSlot, run.dynamicColumn,
                                          run.positionColumn};
    BuildEphemerisPointLists(charts, PointsFolder(context), run.report.PointSet(), entry, s,
                             run.calc, context.files, context.pointGlyph);

    BuildDisplayedPointList(ChartSlot(run.positionSlot), 0, run.calc.alwaysShowAsc,
                            run.calc.alwaysShowMC);
    AssignHousePositions(run.positionSlot, run.positionSlot);
    TakeSlots(run);
    // The graph object is global, so the kind is set back to longitude before the switches are
    // read. With both parallel switches on, latitude wins because it is tested last.
    run.graph.GraphValueKind = gvkLongitude;
    if (s.Switch(dsParallelsOfDeclination))
        run.graph.GraphValueKind = gvkDeclination;
    if (s.Switch(dsParallelsOfLatitude))
        run.graph.GraphValueKind = gvkLatitude;

    s.DynamicHeaderText = HeaderPointText(run);
    SetChartLines(run);
    run.graph.GraphRadixChart = static_cast<std::int16_t>(run.radixSlot);
    run.graph.GraphPositionChart = static_cast<std::int16_t>(run.positionSlot);
    if (auto window = run.Window())
        window->PrepareGraph(run.graph, run.report.JulDayStart(), run.report.JulDayEnd());

    // The calls with a first argument of 1 carry zeros and come before the loop; the loop's own
    // calls pass 0 with real values. Dots and lunation marks get this opening call just when their
    // switch is on.
    run.graph.AddGraphWrapMark(1, 0, 0, 0);
    run.graph.AddGraphTrackValue(1, 0);
    run.graph.GraphPlottedPoints.clear();
    if (s.EphemerisSwitches[esSignLabels])
        run.graph.AddGraphIngressDot(1, 0, 0, 0);
    if (s.EphemerisSwitches[esLunations])
        run.graph.AddGraphLunationMark(1, 0, 0, 0);
    run.KeepRunning();
    // PlanSteps hands the birth moment to the engine and SetCaptions prints the precession text,
    // so this has to be done before RunSteps.
    SetTimeBase(run);
}

// ---- The time loop ----

EphemerisKind ChooseKind(const DynamicSettings& s)
{
    // The order settles the kind when several switches are on: transits before progressions,
    // progressions before directions.
    if (s.Switch(dsTransitsToRadix) || s.Switch(dsTransitsToTransits))
        return ekTransits;
    if (s.Switch(dsProgsToRadix) || s.Switch(dsProgsToProgs))
        return ekProgressions;
    if (s.Switch(dsDirectionsToRadix))
        return ekDirections;
    return ekNone;
}

// Builds the two caption texts. It reads the value kind, precession text and rate multiplier, so
// it has to follow SetUp.
void SetCaptions(EphemerisRun& run, EphemerisKind kind)
{
    const DynamicSettings& s = run.dynamic;
    std::string type;
    std::string period;
    switch (kind) {
    case ekTransits:
        type = " Transits";
        period = run.report.StartDate() + " to " + run.report.EndDate();
        break;
    case ekProgressions: {
        type = " Progressions";
        const int method = s.ProgressionMethod;
        if (method >= 1 && method < static_cast<int>(ProgressionNames.size()))
            period = ProgressionNames[static_cast<std::size_t>(method)];
        // Methods 1 to 4 also name the day type and the angle method. ProgDay 1 gives "Q1" and
        // ProgDay 0 gives "Q2"; angle methods 1 to 5 read resource texts 601 to 605.
        if (method >= 1 && method <= 4 && s.ProgAngles >= 1 && s.ProgAngles <= 5)
            period += " Q" + std::to_string(2 - s.ProgDay) + " " +
                      TrimBlanks(GetResourceText(600 + s.ProgAngles, 0));
        break;
    }
    default: {
        type = " Directions";
        if (s.DirectionMethod >= 1 && s.DirectionMethod <= 8)
            period = TrimBlanks(GetResourceText(610 + s.DirectionMethod, 0));
        // A multiplier within 0.01 of 1 is left out of the caption, which also absorbs rounding in
        // the stored rate.
        if (std::fabs(run.rateMultiplier - 1) > 0.01)
            period += " x" + CStr(run.rateMultiplier);
        break;
    }
    }
    // Indexed by GraphValueKind, so the order must match the numbering of the gvk constants.
    static const char* const kKindNames[] = {"Long.", "R.A.", "Decl.", "Lat."};
    const int coordinate = run.dynamicColumn;
    run.graph.GraphTypeText = CoordinateSystemNames.at(static_cast<std::size_t>(coordinate)) + " " +
                              TrimBlanks(run.precessionText + type) + " (" +
                              kKindNames[run.graph.GraphValueKind] + ")";
    run.graph.GraphPeriodText = period;
}

} // namespace

// Chooses how finely time is sampled. PlanSteps may still shorten the result for a short period.
double EphemerisStepDays(int kindCode, const PointSelection& transit, int column, bool parallax,
                         const DynamicSettings& dynamic)
{
    switch (kindCode) {
    case ekDirections:
        return 30;
    case ekTransits: {
        double step = 7;
        if (transit.Selected(ptMoon, column) || transit.Selected(ptBlackMoon, column))
            step = parallax ? 1.0 / 12 : 1.0 / 2;
        // Runs after the Moon test and overrides it, since angles need the finest step: with both
        // Moon and Ascendant selected the step is one hour. The loop relies on the angle point
        // numbers being consecutive.
        for (int p = ptAscendant; p <= ptEastPoint; ++p)
            if (transit.Selected(p, column))
                step = 1.0 / 24;
        return step;
    }
    default: {
        if (dynamic.ProgressionMethod == kProgressionAgeHarmonic ||
            dynamic.ProgressionMethod == kProgressionAgePlusOneHarmonic)
            return 7;
        const double rate =
            ProgressionRate(dynamic.ProgressionMethod, dynamic.ProgDay, dynamic.UserProgRate);
        // The rate is a divisor below; zero would give an endless step and a negative rate would
        // make the loop run backwards.
        if (rate <= 0)
            throw VbError(VbError::DivisionByZero);
        // A rate of 0.05 gives about 3.29 days, cut to 3; a rate of 0.1 gives about 1.64 and is
        // left as it is. The division by 6 follows the cut, so 3 days become half a day rather
        // than a whole number.
        double step = 0.16427727640502168 / rate;
        if (step > 2)
            step = Int(step);
        if (dynamic.ProgAngles == 5)
            step /= 6;
        return step;
    }
    }
}

namespace {

// What PlanSteps settles once and the loop then reads at every step. The owned engine object makes
// it movable but not copyable.
struct StepPlan {
    EphemerisKind kind = ekNone;
    double step = 0;
    // Inclusive range. The defaults 1 and 0 form an empty range, as does a point count of 0, and
    // the loops over the points then do nothing.
    int first = 1, last = 0; // dynamic points of the run's kind
    // The pass of the engine that brings the points to each step: its
    // method, the run's place, the birth moment as base, the point ranges.
    std::unique_ptr<DynamicDataClass> data;
};

// The dynamic chart of one step into the current slot and `row`: the
// transit chart of the step's moment (mirrored about the birth with
// converse timing), or the progressed or directed chart of the moment the
// step maps to.
void CalculateStep(EphemerisRun& run, const StepPlan& plan, double stepJD, int slot, int row,
                   bool firstStep)
{
    // The offset is in hours and step times are in days, hence the division by 24: an offset of -6
    // hours moves the moment back by 0.25 day.
    const double ut = stepJD + run.zoneOffset / 24.0;
    // The first step takes van Dam's radix semi-arcs afresh: a radix chart
    // recalculated into the same slot since the last run looks unchanged.
    const DynamicPositionsResult result = CalcDynamicPositions(
        run.report.PointSet(), ut, *plan.data, run.radixSlot, row, slot, 0, firstStep);
    // Throwing ends the loop; the tracks recorded by earlier steps stay in the graph.
    if (result != DynamicPositionsResult::Done)
        throw std::runtime_error("No chart slot is free for the positions of the step.");
}

// The position of a lunation mark on the graph's scale; false for a right
// ascension graph, which has none.
bool LunationPosition(const EphemerisRun& run, const LunarPhaseResult& phase, double& position)
{
    const double T = JulianCenturies1900(phase.phaseJD);
    switch (run.graph.GraphValueKind) {
    case gvkLongitude: {
        position = phase.moonLongitude;
        const CalcChartSlot& radix = ChartSlot(run.radixSlot);
        // The lunation's longitude is tropical. For a zodiac code other than 1 the radix chart's
        // offset at the lunation's moment is added, and Norm360 brings the sum back into the
        // circle.
        if (radix.Chart.Zodiac != 1)
            position = Norm360(position + ZodiacOffsetForChart(radix, T, run.calc));
        return true;
    }
    case gvkDeclination: {
        // The equator of the lunation's own moment, from the tropical
        // longitude.
        const double eps = ObliquityAt(T, run.calc);
        double alpha = 0;
        // Declination is written straight into position; the right ascension is a by-product that
        // nobody reads.
        EclipticToEquatorial(phase.moonLongitude, phase.moonLatitude, SinDeg(eps), CosDeg(eps),
                             alpha, position);
        return true;
    }
    case gvkLatitude:
        position = phase.moonLatitude;
        return true;
    default:
        return false;
    }
}

// New and Full Moons in [stepJD, stepJD + step) up to the end of the period.
// The next lunation of each kind is searched once and kept until a step
// passes it.
void MarkLunations(EphemerisRun& run, const StepPlan& plan, double stepJD,
                   std::array<KnownLunation, 2>& known)
{
    const double zoneDays = run.zoneOffset / 24.0;
    for (int which = 0; which < 2; ++which) {
        KnownLunation& k = known[static_cast<std::size_t>(which)];
        // Searches again at the first step, when time has gone back before the last search, or
        // when the lunation has been passed. With 7-day steps from day 0 and a New Moon on day 10,
        // step 0 finds it but leaves it, step 7 marks it because 10 < 14, and step 14 searches for
        // the next one.
        if (!k.known || stepJD < k.from || stepJD > k.local) {
            const double ut = stepJD + zoneDays;
            // The search works in terrestrial time, so DeltaT is added to the start here and taken
            // off the result below, along with the zone, to return to the local time of the graph.
            // The targets are 0 degrees for New Moon and 180 for Full Moon.
            k.phase = IterateLunarPhase(ut + DeltaT(ut), run.placeLatitude, run.placeLongitude, -1,
                                        which == 0 ? 0 : 180, 1, 0, run.calc);
            if (k.phase.failed)
                throw std::runtime_error("The lunation search did not settle.");
            k.from = stepJD;
            k.local = k.phase.phaseJD - DeltaT(k.phase.phaseJD) - zoneDays;
            k.known = true;
            k.marked = false;
        }
        // A lunation on the end of the step is left to the next step, which begins there. The
        // period's end needs its own test because the last step can reach beyond it.
        if (k.marked || k.local >= stepJD + plan.step || k.local > run.report.JulDayEnd())
            continue;
        k.marked = true;
        const double jdUT = k.local + zoneDays;
        int eclipseKind = 0;
        double eclipseJD = 0;
        const int wanted = which == 0 ? kEclipseSolar : kEclipseLunar;
        // No eclipse lies within a day of a lunation with the Moon more than
        // 1.75 degrees from the ecliptic: the searches are spared then.
        const bool eclipse = std::fabs(k.phase.moonLatitude) < kEclipseLatitudeLimit &&
                             FindNearestEclipse(jdUT - 1, jdUT + 1, eclipseKind, eclipseJD) &&
                             eclipseKind == wanted;
        const int markKind = which == 0 ? (eclipse ? glkNewMoonEclipse : glkNewMoon)
                                        : (eclipse ? glkFullMoonEclipse : glkFullMoon);
        double position = 0;
        // On a right ascension graph there is no position and nothing is recorded, though the
        // lunation still counts as marked.
        if (LunationPosition(run, k.phase, position))
            run.graph.AddGraphLunationMark(0, k.local, position, markKind);
    }
}

// Tracks, ingress dots and wraps of one step for points first..last.
void DrawStep(EphemerisRun& run, const StepPlan& plan, double stepJD, int previousRow,
              int currentRow, const std::shared_ptr<EphemerisGraphSink>& window)
{
    DynamicPointSet& set = run.report.PointSet();
    const int kind = run.graph.GraphValueKind;
    // Sign boundaries belong to the zodiac, so dots are made on longitude graphs only.
    const bool dots = kind == gvkLongitude && run.dynamic.EphemerisSwitches[esSignLabels];
    for (int k = plan.first; k <= plan.last; ++k) {
        const double previous = ValueOf(*set.DynPos(previousRow, k), kind);
        const double current = ValueOf(*set.DynPos(currentRow, k), kind);
        if (dots) {
            for (const SignCrossing& crossing : SignCrossingsOfStep(previous, current))
                run.graph.AddGraphIngressDot(0, stepJD - (1 - crossing.fraction) * plan.step,
                                             crossing.boundary, k);
        }
        // Without a window just the drawing is skipped; the recording goes on, so the stored graph
        // is the same.
        if (window)
            window->DrawTrackSegment(k, stepJD, plan.step, previous, current);
        // A negative result means that the track did not wrap in this step. Otherwise it is the
        // fraction of the step at the wrap, turned into a time as for the dots.
        const double w = GraphTrackWrap(previous, current, run.modulus, kind);
        if (w >= 0)
            run.graph.AddGraphWrapMark(0, stepJD - (1 - w) * plan.step, k,
                                       GraphWrapLabelValue(previous, current));
        // The value goes in without date or point number, so its place in the sequence is what
        // identifies it: one value per point, in the order first to last, at every step. Skipping
        // a point would shift all later values.
        run.graph.AddGraphTrackValue(0, current);
    }
}

// Fixes the point range, the calculation engine and the step length before the loop starts. Needs
// the entry, place and birth moment that ChoosePlace and SetUp have left in the run.
StepPlan PlanSteps(EphemerisRun& run, EphemerisKind kind)
{
    const DynamicSettings& s = run.dynamic;
    const DynamicRequestListEntry& entry = s.RequestList[1];
    StepPlan plan;
    plan.kind = kind;
    if (kind == ekTransits) {
        plan.first = entry.FirstDynamicPoint;
        plan.last = plan.first + entry.TransitPointCount - 1;
    } else {
        // Progressed or directed points follow the transit points in the set. With a first dynamic
        // point of 12, 10 transit points and 8 progressed ones, transits use 12 to 21 and the
        // others 22 to 29.
        plan.first = entry.FirstDynamicPoint + entry.TransitPointCount;
        plan.last = plan.first + entry.ProgressedPointCount - 1;
    }
    plan.data = std::make_unique<DynamicDataClass>(s, run.calc);
    DynamicDataClass& data = *plan.data;
    data.SetMethod(kind);
    data.SetLocation(run.placeLatitude, run.placeLongitude);
    data.SetJulDayBase(run.birthJulianDay);
    data.SetPointRanges(entry);
    data.ComputeFirstAndLastChartPoints(run.report.PointSet(), PointCount);
    data.InitializeRadixPosition(run.radixSlot, s.RelocateLatOnly);

    plan.step =
        EphemerisStepDays(kind, DynamicSelections.Transit, run.dynamicColumn, run.calc.parallax, s);
    // Gives short periods about a hundred steps: over 300 days the 7-day transit step becomes 3
    // days, while from 700 days on it stays at 7.
    if (run.report.Duration() / 100 < plan.step)
        plan.step = run.report.Duration() / 100;
    run.report.SetWriteTime(plan.step < 1.1);
    // Kept with the graph because the track values are recorded without dates.
    run.graph.GraphStepDays = plan.step;
    return plan;
}

void RunSteps(EphemerisRun& run)
{
    DynamicSettings& s = run.dynamic;
    s.DynamicRunActive = true;
    const EphemerisKind kind = ChooseKind(s);
    // With no matching switch on, the run ends without an error: loopRan stays false, no step is
    // counted and Complete still clears the active flag set above.
    if (kind == ekNone)
        return;
    SetCaptions(run, kind);
    run.report.SetEnterLeave(false);
    const StepPlan plan = PlanSteps(run, kind);
    if (auto window = run.Window())
        window->SetCaption(run.graph.GraphTypeText + "\r\n" + run.graph.GraphPeriodText);
    run.KeepRunning();

    // Set before the first step, so a run that fails in that step also counts as one whose loop
    // ran.
    run.loopRan = true;
    const bool transits = kind == ekTransits;
    const bool lunations = s.EphemerisSwitches[esLunations] != 0;
    std::array<KnownLunation, 2> known{};
    int percent = 0;
    bool firstStep = true;
    const double duration = run.report.Duration();
    double stepJD = run.report.JulDayStart();
    // The 0.01 day of slack keeps the last step when adding fractional steps has carried stepJD
    // slightly past the end. The loop depends on a step above zero.
    while (stepJD < run.report.JulDayEnd() + 0.01 && !run.Cancelled()) {
        float day = 0;
        int month = 0, year = 0;
        DateOfJulianDay(stepJD, day, month, year);
        run.stepDateText = FormatDateText(static_cast<int>(Int(day)), month, year);
        if (run.PrintQueue()) {
            if (auto sink = run.context.sink.lock())
                sink->ShowPrintStatus("Calculating for " + run.stepDateText +
                                      "\t : " + std::to_string(percent) + "% Complete");
        }
        // The rows follow the step count, so the previous step's positions
        // survive whatever slot numbers the run was given.
        const int currentRow = static_cast<int>(run.steps % 2);
        const int previousRow = 1 - currentRow;
        const int current = transits ? run.a : run.c;
        CalculateStep(run, plan, stepJD, current, currentRow, firstStep);

        if (lunations)
            MarkLunations(run, plan, stepJD, known);
        // The first step has no predecessor to draw from. It records the starting values in the
        // same point order as DrawStep, and the points themselves once for the whole graph.
        if (firstStep) {
            for (int k = plan.first; k <= plan.last; ++k) {
                run.graph.AddGraphTrackValue(0,
                                             ValueOf(*run.report.PointSet().DynPos(currentRow, k),
                                                     run.graph.GraphValueKind));
                run.graph.GraphPlottedPoints.push_back(static_cast<std::int16_t>(k));
            }
        } else {
            // The window is held for this step only: closed while the
            // events run, it is let go at once.
            const std::shared_ptr<EphemerisGraphSink> window = run.Window();
            // Refreshing at every third step limits the time spent repainting.
            if (window && run.steps % 3 == 0)
                window->Refresh();
            if (run.Cancelled())
                break;
            DrawStep(run, plan, stepJD, previousRow, currentRow, window);
        }
        // Both pairs are swapped whatever the kind, so the next step calculates into the other
        // slot and this step's chart is left intact.
        SwapIntegers(run.a, run.b);
        SwapIntegers(run.c, run.d);
        firstStep = false;
        ++run.steps;
        // A period has one step more than it has intervals, so the step is added to the duration.
        // Over 300 days in steps of 3, the first step gives 300 / 303, cut to 0, and the 101st
        // gives 30300 / 303 = 100.
        percent = static_cast<int>(
            Int(static_cast<double>(run.steps) * 100 * plan.step / (plan.step + duration)));
        percent = std::clamp(percent, 0, 100);
        stepJD += plan.step;
        run.KeepRunning();
        // A refusal here has the same effect as one from KeepRunning: the loop condition sees it
        // before another step is calculated.
        if (!ReportProgress(run.context.progress, percent, 100))
            run.cancelled = true;
    }
}

// Ends the run after success, error or cancel alike: reports, finishes the window, releases the
// slots and clears the active flag. An empty error text means that nothing was thrown.
void Complete(EphemerisRun& run, const std::string& error)
{
    DynamicSettings& s = run.dynamic;
    if (run.loopRan) {
        if (auto window = run.Window())
            window->Refresh();
    }
    if (!error.empty())
        ShowMessage(std::string(kRunErrorText) + "\r\n\r\n" + error, kStyleCritical, "Error");
    // Tells the report how far the run got, by the date of the step last begun.
    if (!error.empty() || run.Cancelled())
        run.report.SetEarlyExitDate(run.stepDateText);
    if (run.PrintQueue()) {
        if (auto sink = run.context.sink.lock())
            sink->ShowPrintStatus("Finished plotting...");
    } else if (auto window = run.Window()) {
        // A cancelled run keeps the segments drawn so far and skips the final drawing; a failed
        // one still gets it. EndRun is called in both cases to match BeginRun.
        if (!run.Cancelled())
            window->DrawFinishedGraph(run.graph);
        window->Refresh();
        window->EndRun();
    }
    if (!run.context.fullHeaderOn)
        s.DynamicHeaderText = s.DynamicBriefText;
    // Released here rather than left to the destructor, so the slots are free before the active
    // flag is cleared.
    run.slotA.reset();
    run.slotB.reset();
    run.slotC.reset();
    run.slotD.reset();
    s.DynamicRunActive = false;
}

} // namespace

void SwapIntegers(std::int16_t& a, std::int16_t& b)
{
    std::swap(a, b);
}

// The chart ids are local copies, which ChooseCharts may replace with those of the form. The
// refusals all return before BeginRun, so they need no Complete.
EphemerisRunResult CalculateEphemerisRun(int radixChartId, int positionChartId,
                                         EphemerisRunContext& context)
{
    EphemerisRunResult result;
    DynamicSettings& s = context.dynamic;
    if (s.DynamicRunActive) {
        result.status = EphemerisRunStatus::Refused;
        return result;
    }
    EphemerisRun run(context);
    const DynamicRequestBlock& block = s.Blocks[drtEphemeris];
    run.report.SetDatesFromDynRequest(block);
    // Depends on the dates set just above. The negated comparison would also turn away a duration
    // that is not a number.
    if (!(run.report.Duration() > 0)) {
        ShowMessage("The period of the graphic ephemeris must be at least one day.",
                    kExclamationStyle, "Graphic Ephemeris");
        result.status = EphemerisRunStatus::Refused;
        return result;
    }
    ChooseCharts(run, radixChartId, positionChartId);
    if (radixChartId == 0 || run.radixSlot <= 0 || run.positionSlot <= 0) {
        ShowMessage("Please select a chart for the graphic ephemeris.", kExclamationStyle,
                    "Graphic Ephemeris");
        result.status = EphemerisRunStatus::Refused;
        return result;
    }
    // One stored value packs both the modulus and the rate code; each helper takes out its own
    // part.
    run.modulus = static_cast<float>(ModulusOfItemData(block.RateAndModulus));
    run.rateMultiplier =
        RateMultiplierOfCode(static_cast<int>(RateCodeOfItemData(block.RateAndModulus)));
    s.ArcRateMultiplier = run.rateMultiplier;
    run.graph.GraphModulus = run.modulus;
    // Stands after the last refusal, because from here on Complete is what brings the window out
    // of its running state.
    if (auto window = run.Window())
        window->BeginRun();

    std::string error;
    try {
        ChoosePlace(run);
        SetUp(run);
        RunSteps(run);
    } catch (const std::exception& e) {
        error = e.what();
        // An exception without text must not look like success, since an empty string stands for
        // "no error" in Complete and in the status below.
        if (error.empty())
            error = "Unknown error";
    }
    const bool cancelled = run.Cancelled();
    Complete(run, error);
    result.steps = run.steps;
    result.loopRan = run.loopRan;
    result.positionSlot = run.positionSlot;
    result.error = error;
    // An error outranks a cancel when both happened.
    result.status = !error.empty() ? EphemerisRunStatus::Failed
                    : cancelled    ? EphemerisRunStatus::Cancelled
                                   : EphemerisRunStatus::Finished;
    return result;
}

} // namespace zn
