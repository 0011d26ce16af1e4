// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_run.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/angles.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/derived/progressed_chart.h"
#include "calc/dynamic/aspect_in_orb.h"
#include "calc/dynamic/dynamic_events.h"
#include "calc/dynamic/dynamic_iteration.h"
#include "calc/dynamic/dynamic_point_lists.h"
#include "calc/dynamic/dynamic_positions.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_searches.h"
#include "calc/dynamic/primary_direction_run.h"
#include "calc/dynamic/radix_targets.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// The step that moves a progressed chart by 60 days at the secondary rate.
constexpr double kProgressionStepDays = 0.16427727640502168;
// Days between two calculated moments of a pass. The searches work from the positions at both ends
// of a step, so faster points need shorter steps; StepSize picks among these values.
constexpr double kTransitStepDays = 5;
constexpr double kStationStepDays = 1;
constexpr double kMoonStepDays = 0.5;
// Two hours. Parallax shifts the Moon with the turning of the Earth, so its apparent motion
// changes in the course of a day.
constexpr double kMoonParallaxStepDays = 1.0 / 12;
// Fifteen minutes, since the angles go round the whole zodiac in about a day.
constexpr double kAngleStepDays = 1.0 / 96;
constexpr double kDirectionStepDays = 30;
// The two nodes lie opposite each other at every moment, so the pair searches use these numbers to
// leave that pair out.
constexpr int kLunarNorthNode = 20;
constexpr int kLunarSouthNode = 21;

// One technique of a run: the method code handed to the data object, the aspect file it works
// with, the name shown in the window and its share of the progress bar.
struct PassSpec {
    int code;
    DynamicPointFileRole aspects;
    const char* text;
    int weight;
};
// Run pairs these rows by position with its own array of switches, so the two must keep the same
// order. The weights must agree with the sums that make up progressTotal_.
const PassSpec kPasses[] = {
    {dmTransits, DynamicPointFileRole::TransitAspects, "Transits", 100},
    {dmTransitsToProgressions, DynamicPointFileRole::TransitAspects, "Tran to Prog", 100},
    {dmTransitsToDirections, DynamicPointFileRole::TransitAspects, "Tran to Dirns", 100},
    {dmProgressions, DynamicPointFileRole::ProgressedAspects, "Progressions", 10},
    {dmDirections, DynamicPointFileRole::ProgressedAspects, "Directions", 10},
};

// Strips blanks alone; tabs and other white space stay. A text of nothing but blanks gives an
// empty one, so that substr is not called with npos.
std::string TrimSpaces(const std::string& text)
{
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Gives -1, 0 or 1; NaN gives 0, as both comparisons are false.
int Sign(double x)
{
    return (x > 0) - (x < 0);
}

// The four temporary slots of a run, given back on every path.
class RunSlots {
  public:
    // A destructor does not run for an object whose constructor throws, so the slots already taken
    // are given back by hand before the exception leaves.
    RunSlots()
    {
        for (int& s : slots_) {
            s = TakeTempChartSlot("Dynamic");
            if (s < 1) {
                Release();
                throw std::runtime_error("Out of temporary chart slots.");
            }
        }
    }
    ~RunSlots() { Release(); }
    RunSlots(const RunSlots&) = delete;
    RunSlots& operator=(const RunSlots&) = delete;
    // Can be called again without harm, as each slot is set to -1 once given back. CalcDynamic
    // releases the slots during its completion, and the destructor then finds nothing to do.
    void Release()
    {
        for (int& s : slots_) {
            if (s > 0)
                ReleaseTempChartSlot(s);
            s = -1;
        }
    }
    // References, so that RunPass can swap the slot numbers: during a step A holds the current
    // moment and B the one before, and no chart is copied.
    int& A() { return slots_[0]; }
    int& B() { return slots_[1]; }
    int& C() { return slots_[2]; }
    int& D() { return slots_[3]; }

  private:
    std::array<int, 4> slots_{-1, -1, -1, -1};
};

// Turns the declination switch off for the life of the object, so that a
// latitude search and its refinement agree when both parallel switches are
// on.
class LatitudeParallels {
  public:
    // The old value is saved whether or not the switch is turned off, so the destructor can write
    // it back without a test.
    LatitudeParallels(DynamicSettings& dynamic, bool on)
        : dynamic_(dynamic), saved_(dynamic.DynamicSwitches[dsParallelsOfDeclination])
    {
        if (on)
            dynamic_.DynamicSwitches[dsParallelsOfDeclination] = 0;
    }
    // Runs on exceptions too, so a failed latitude search does not leave the declination switch
    // off for the searches after it.
    ~LatitudeParallels() { dynamic_.DynamicSwitches[dsParallelsOfDeclination] = saved_; }
    LatitudeParallels(const LatitudeParallels&) = delete;
    LatitudeParallels& operator=(const LatitudeParallels&) = delete;

  private:
    DynamicSettings& dynamic_;
    std::int16_t saved_;
};

// Carries out one request. Run goes through the techniques switched on, RunPass moves one of them
// through time, StepSearches picks the points that have a new position, and SearchPoint looks for
// hits between the two position rows of a point. Errors travel as exceptions to CalcDynamic; a
// stop asked for by the user sets cancelled_ and travels as a false result.
class DynamicRun {
  public:
    DynamicRun(DynamicRunContext& context, DynamicReportClass& report, DynamicDataClass& data,
               int requestType)
        : ctx_(context), ds_(context.dynamic), report_(report), set_(report.PointSet()),
          data_(data), requestType_(requestType)
    {
    }

    // Keeps pointers to the entry and the selections, so both must stay in place until the run has
    // ended. The list that holds the entry must not grow meanwhile.
    void Run(bool merge, const DynamicRequestListEntry& entry, const DynamicRunSelections& sel);
    // The date of the last moment a pass began to calculate; empty when the run ended before its
    // first step.
    const std::string& LastDate() const { return lastDate_; }
    // Null until Run has taken the slots.
    RunSlots* Slots() { return slots_.get(); }
    // True once a callback asked the run to stop; it stays so to the end.
    bool Cancelled() const { return cancelled_; }
    // Tells the window where the run stands, with what changed last.
    DynamicRunProgress& Shown() { return shown_; }
    // The record keeps its earlier values between calls; the change tells the receiver which of
    // them is new.
    void Tell(DynamicRunProgress::Change change)
    {
        shown_.change = change;
        if (ctx_.showProgress)
            ctx_.showProgress(shown_);
    }

  private:
    // Sets the flag and nothing more, so the caller has to test Cancelled afterwards. Without a
    // callback the run goes on.
    void Yield()
    {
        if (ctx_.keepRunning && !ctx_.keepRunning())
            cancelled_ = true;
    }
    // Both receivers can stop the run. The second counts in thousandths: a fraction of 0.25 is
    // passed on as 250 of 1000.
    void ShowProgress(double fraction)
    {
        if (ctx_.writer && !ctx_.writer->ShowDynamicProgress(fraction))
            cancelled_ = true;
        if (!ReportProgress(ctx_.progress, static_cast<std::int64_t>(fraction * 1000), 1000))
            cancelled_ = true;
    }
    bool CallerIsWindow() const { return ds_.DynamicRunCaller == dcReportWindow; }

    // Returns false when the run is to go to its completion (Cancel).
    bool RunPass(const PassSpec& pass);
    double StepSize(const PassSpec& pass) const;
    int PointStride(const PassSpec& pass, int k, double step) const;
    bool PositionsAt(double jd, int row, int workSlot, const std::vector<char>* points,
                     bool initialize);
    bool StepSearches(const PassSpec& pass, double jd);
    bool SearchPoint(const PassSpec& pass, int k, const DynamicStep& step, int prevRow, int curRow);
    bool SubStepAcrossStation(const PassSpec& pass, int k, double jd, double stepDays);
    void StartEvents(const PassSpec& pass, int workSlot);
    AspectInOrb InOrb(bool partnerDynamic, int k, int partner, int column, int sweep) const;
    // Turns a failed search into an exception, which ends the whole run; other results pass
    // without notice.
    void CheckStep(StepSearchResult result)
    {
        if (result == StepSearchResult::Failed)
            throw std::runtime_error("Out of temporary chart slots.");
    }

    DynamicRunContext& ctx_;
    DynamicSettings& ds_;
    DynamicReportClass& report_;
    // The report's own points, not a copy: positions written here are the ones the searches read
    // through the report.
    DynamicPointSet& set_;
    DynamicDataClass& data_;
    int requestType_;
    // Taken in Run and not in the constructor, so that a shortage of slots is caught and reported
    // by CalcDynamic.
    std::unique_ptr<RunSlots> slots_;
    const DynamicRunSelections* selections_ = nullptr;
    const DynamicRequestListEntry* entry_ = nullptr;
    RadixTargetTable table_;
    std::string lastDate_;
    bool cancelled_ = false;
    DynamicRunProgress shown_;
    double yearLength_ = kRunTropicalYear;
    // Weight of the passes already finished, out of the summed weights of those switched on.
    double progressDone_ = 0;
    double progressTotal_ = 0;
    // Stations and ingresses belong to the moving points and not to a technique. Once a stepped
    // pass has gone through the transits or the progressed points, these flags keep a later pass
    // over the same points from storing the events again.
    bool transitEventsDone_ = false;
    bool progressedEventsDone_ = false;
    // The radix code is set by the passes with a radix technique and keeps its value in the
    // others; SearchPoint handles the 0 it has before that.
    int radixCode_ = 0, pairCode_ = 0, stationCode_ = 0;
    bool radixSearch_ = false, pairSearch_ = false;
    // Each transiting point's own pace: main steps between two of its
    // positions, its positions so far and the main step of the last.
    struct PointPace {
        int stride = 1;
        // Its parity is the position row of the point: odd counts lie in row 1, even ones in row
        // 0.
        long steps = 0;
        long last = 0;
        bool due = false;
        double length = 0; // days since its last position, when due
    };
    // Indexed directly by dynamic point number; the entries below the first moving point stay
    // unused.
    std::vector<PointPace> pace_;
    long counter_ = 0;
    // The main step of the pass in days, kept for SubStepAcrossStation.
    double step_ = 0;
    // Event switches of the pass.
    bool houseIngress_ = false, signIngress_ = false, pllDec_ = false, pllLat_ = false;
    bool stations_ = false, eclipses_ = false, voidOfCourse_ = false, enterLeave_ = false;
};

void DynamicRun::Run(bool merge, const DynamicRequestListEntry& entry,
                     const DynamicRunSelections& sel)
{
    selections_ = &sel;
    entry_ = &entry;
    const int dynSlot = report_.RadixDynChart();
    const CalcChartSlot& radix = ChartSlot(dynSlot);

    // Taken before a header is written, so a shortage of slots ends the run before the report gets
    // one.
    slots_ = std::make_unique<RunSlots>();

    const bool transits = ds_.Switch(dsTransitsToRadix) || ds_.Switch(dsTransitsToTransits);
    const bool tranToProg = ds_.Switch(dsTransitsToProgs);
    const bool tranToDirns = ds_.Switch(dsTransitsToDirections);
    const bool progressions = ds_.Switch(dsProgsToRadix) || ds_.Switch(dsProgsToProgs);
    const bool directions = ds_.Switch(dsDirectionsToRadix);

    if (ctx_.writer) {
        ctx_.writer->CreateDynamicReportHeader(requestType_, report_, data_);
        ctx_.writer->ApplyHeader(merge);
    }
    if (CallerIsWindow()) {
        shown_.header = ds_.DynamicHeaderText;
        Tell(DynamicRunProgress::Header);
    }

    // The moment of the radix chart in ephemeris time.
    const DateTimeRecord& dt = radix.Chart.Details.DateTime;
    // Clock time as decimal hours plus the zone gives universal time: 14:30:00 with a zone of 5
    // hours makes 14.5 + 5 = 19.5. Dividing by 60.0 keeps the fractions that whole-number division
    // would drop.
    const double hours = ((dt.second / 60.0 + dt.minute) / 60.0 + dt.hour) +
                         static_cast<double>(radix.Chart.Details.Zone.hours);
    const double jdBase = JulianDayOfDateTime(dt.day, dt.month, dt.year, hours);
    // DeltaT is the difference between ephemeris and universal time; adding it turns the birth
    // moment into the time scale that the comment above asks for.
    data_.SetJulDayBase(jdBase + DeltaT(jdBase));
    yearLength_ = radix.Chart.Zodiac == 1 ? kRunTropicalYear : kRunSiderealYear;

    data_.ComputeFirstAndLastChartPoints(set_, PointCount);
    data_.InitializeRadixPosition(dynSlot, ds_.RelocateLatOnly);
    transitEventsDone_ = progressedEventsDone_ = false;
    ds_.DynamicRunActive = true;
    // The offset is in days, hence hours / 24. SetPlaceAndZone must have filled the zone before
    // this call.
    report_.ApplyTimeZone(ds_.DynamicReportZone.Zone.hours / 24.0);

    // With transits and progressions on, the total is 110, so the transits take up 100 / 110 or
    // about 91% of the bar.
    progressTotal_ = (transits ? 100 : 0) + (tranToProg ? 100 : 0) + (tranToDirns ? 100 : 0) +
                     (progressions ? 10 : 0) + (directions ? 10 : 0);
    progressDone_ = 0;

    // Same order as kPasses.
    const bool on[] = {transits, tranToProg, tranToDirns, progressions, directions};
    for (int p = 0; p < 5; ++p) {
        if (!on[p])
            continue;
        // A false result means the run was stopped, so the passes still to come are dropped as
        // well; CalcDynamic then completes the report.
        if (!RunPass(kPasses[p]))
            return;
    }
}

// Picks the main step from the fastest thing the pass has to follow, then shortens it when the
// whole period would fit in one step. The result can be 0 for an empty period, which RunPass
// refuses.
double DynamicRun::StepSize(const PassSpec& pass) const
{
    double step = 0;
    if (pass.code == dmDirections) {
        step = kDirectionStepDays;
    } else if (pass.code == dmTransits || pass.code == dmTransitsToProgressions ||
               pass.code == dmTransitsToDirections) {
        // A station search needs both ends close to the turn, so the step goes from 5 days down to
        // 1.
        step = stations_ ? kStationStepDays : kTransitStepDays;
        const PointSelection& t = selections_->transiting;
        auto selected = [&](int p) { return t.Selected(p, 1) || t.Selected(p, 2); };
        // Overrides the step chosen above: half a day, or two hours with parallax.
        if (selected(ptMoon) || selected(36))
            step = ctx_.moonParallax ? kMoonParallaxStepDays : kMoonStepDays;
        // Tested after the Moon because its step is the shortest of all: a plain assignment then
        // gives the minimum, whatever was chosen before.
        bool angles = selected(53);
        for (int p = 22; p <= 26; ++p)
            angles = angles || selected(p);
        for (int p = 37; p <= 44; ++p)
            angles = angles || selected(p);
        if (angles)
            step = kAngleStepDays;
    } else if (ds_.ProgressionMethod == kProgressionAgeHarmonic ||
               ds_.ProgressionMethod == kProgressionAgePlusOneHarmonic) {
        step = stations_ ? kStationStepDays : kTransitStepDays;
    } else {
        // The rate is how many days the progressed chart moves per day of real time, so dividing
        // by it turns the movement wanted into real days. A rate of 0 or below cannot be divided
        // by in this way and takes 30 days.
        const double rate = ProgressionRate(ds_.ProgressionMethod, ds_.ProgDay, ds_.UserProgRate);
        // A rate of 0.002737909 gives 0.164277 / 0.002737909 = 60.001, which the next step cuts to
        // 60 days.
        step = rate > 0 ? kProgressionStepDays / rate : kDirectionStepDays;
        // Short steps keep their fraction: cutting 0.8 would give 0, and the pass could not
        // advance.
        if (step > 2)
            step = std::trunc(step);
        // Done after the cut to whole days, so 60 becomes 10 while 50 becomes 8.33.
        if (ds_.ProgAngles == 5)
            step /= 6;
    }
    // A period no longer than one step is split in five: 3 days with a step of 5 are walked in
    // steps of 0.6.
    if (report_.Duration() <= step)
        step = report_.Duration() / 5;
    return step;
}

bool DynamicRun::RunPass(const PassSpec& pass)
{
    const std::string aspectFile =
        TrimSpaces(ds_.DynamicPointFiles[static_cast<std::size_t>(PointFileIndex(pass.aspects))]);
    // Makes the aspects of this pass the current ones. It has to come before the target table is
    // built, which reads the aspect file from the manager. CalcDynamic puts the normal aspect file
    // back at the end.
    TheAspectManager.SetTempAspects(aspectFile, true);
    data_.SetMethod(pass.code);

    // Event switches, with those a pass does without.
    const int code = pass.code;
    // Read afresh for each pass, because the lines below clear some of them for one pass and the
    // next may need them again.
    houseIngress_ = ds_.Switch(dsHouseIngress);
    signIngress_ = ds_.Switch(dsSignIngress);
    pllDec_ = ds_.Switch(dsParallelsOfDeclination);
    pllLat_ = ds_.Switch(dsParallelsOfLatitude);
    stations_ = ds_.Switch(dsStations);
    // Read as a number and not through Switch, since this one setting holds two choices as
    // separate bits.
    const int events = ds_.DynamicSwitches[dsEclipsesAndVoid];
    eclipses_ = (events & kEclipseCodeEclipses) != 0;
    voidOfCourse_ = (events & kEclipseCodeVoidOfCourse) != 0;
    enterLeave_ = ds_.Switch(dsEnteringLeaving);
    if (code == dmTransitsToProgressions || code == dmTransitsToDirections || code == dmDirections)
        eclipses_ = voidOfCourse_ = false;
    if (code == dmTransitsToDirections)
        pllDec_ = pllLat_ = false;
    if (code == dmDirections)
        stations_ = pllLat_ = false;

    // Primary directions are not stepped through time: one call handles the period, and the pass
    // then gets its full weight at once. A callback in the context takes the place of the built-in
    // calculation.
    if (code == dmDirections &&
        (ds_.DirectionMethod == dmPrimaryMundane || ds_.DirectionMethod == dmPrimaryZodiacal)) {
        if (ctx_.primaryDirections)
            ctx_.primaryDirections(report_, enterLeave_, signIngress_, houseIngress_);
        else
            RunPrimaryDirections(report_, data_, entry_->FirstRadixPoint, entry_->RadixPointCount,
                                 enterLeave_, signIngress_, houseIngress_);
        progressDone_ += pass.weight;
        ShowProgress(progressTotal_ > 0 ? progressDone_ / progressTotal_ : 1);
        return !Cancelled();
    }

    // Chooses the partners to be searched, fixed radix points or other moving points, and the
    // event code under which hits are stored. Later steps depend on these members and seldom on
    // the method itself.
    switch (code) {
    case dmTransits:
        radixSearch_ = ds_.Switch(dsTransitsToRadix);
        radixCode_ = detTransitToRadix;
        pairSearch_ = ds_.Switch(dsTransitsToTransits);
        pairCode_ = detTransitToTransit;
        stationCode_ = detTransitEvent;
        break;
    case dmTransitsToProgressions:
        radixSearch_ = false;
        pairSearch_ = ds_.Switch(dsTransitsToProgs);
        pairCode_ = detTransitToProgressed;
        stationCode_ = detTransitEvent;
        break;
    case dmTransitsToDirections:
        radixSearch_ = false;
        pairSearch_ = ds_.Switch(dsTransitsToDirections);
        pairCode_ = detTransitToDirected;
        stationCode_ = detTransitEvent;
        break;
    case dmProgressions:
        radixSearch_ = ds_.Switch(dsProgsToRadix);
        radixCode_ = detProgressedToRadix;
        pairSearch_ = ds_.Switch(dsProgsToProgs);
        pairCode_ = detProgressedToProgressed;
        stationCode_ = detDynamicEvent;
        break;
    // Directions. No station code is needed, since stations_ was cleared above for this method.
    default:
        radixSearch_ = ds_.Switch(dsDirectionsToRadix);
        radixCode_ = detDirectedToRadix;
        pairSearch_ = false;
        break;
    }

    const int column = code == dmProgressions || code == dmDirections ? ocProgressed : ocTransit;
    // The last argument is the number of the last dynamic point: with the first at 1, 10 transit
    // points and 5 progressed ones it is 1 + 10 + 5 - 1 = 15.
    if (radixSearch_)
        table_.Build(set_, entry_->FirstRadixPoint, entry_->RadixPointCount, column, enterLeave_,
                     TheAspectManager.AspectFile(),
                     entry_->FirstDynamicPoint + entry_->TransitPointCount +
                         entry_->ProgressedPointCount - 1);
    if (CallerIsWindow()) {
        shown_.technique = pass.text;
        Tell(DynamicRunProgress::Technique);
    }
    report_.SetEnterLeave(enterLeave_);
    const double step = StepSize(pass);
    // Written as a negation so that NaN is refused along with 0; with either the loop below could
    // not advance properly.
    if (!(step > 0))
        throw std::runtime_error("The period of the report is too short.");
    report_.SetWriteTime(true);

    RunSlots& slots = *slots_;
    // Transits are the moving points whenever the method uses them; progressed points then serve
    // as partners. Otherwise the progressed points are stepped themselves.
    const bool movingTransits = data_.TransitsUsed();
    const int from = movingTransits ? data_.FromTP() : data_.FromPP();
    const int to = movingTransits ? data_.ToTP() : data_.ToPP();
    bool first = true;
    long counter = 0;
    int percent = 0;
    double jd = report_.JulDayStart();
    const double duration = report_.Duration();
    const double end = report_.JulDayEnd();
    const DynamicTimeScale scale{data_.JulDayBase(), yearLength_, data_.ZodiacMult(), pairCode_};
    step_ = step;
    // One entry more than the highest point number, so that the number itself is the index; max
    // keeps the size valid when the range is empty.
    pace_.assign(static_cast<std::size_t>(std::max(to, 0)) + 1, PointPace{});
    bool paced = false;
    for (int k = from; k <= to; ++k) {
        const int stride = PointStride(pass, k, step);
        pace_[static_cast<std::size_t>(k)].stride = stride;
        // One point with a longer stride is enough to make the rows differ from point to point.
        paced = paced || stride > 1;
    }
    std::vector<char> dueInRow[2];

    // The limit lies one step past the end so that the last interval reaches over it: with start
    // 0, end 12 and step 5 the moments are 0, 5, 10 and 15, and a hit at day 11 lies between the
    // last two.
    while (!Cancelled() && jd < end + step) {
        float day = 0;
        int month = 0, year = 0;
        // The offset is taken off again so that the date shown is in the report's own time.
        DateOfJulianDay(jd - report_.JulDayTrOffSet(), day, month, year);
        lastDate_ = FormatDateText(static_cast<int>(day), month, year);
        if (ctx_.showProgress) {
            if (CallerIsWindow()) {
                shown_.stepDate = lastDate_;
                Tell(DynamicRunProgress::StepDate);
            } else {
                shown_.printStatus = "Calculating for " + lastDate_ +
                                     "\t : " + std::to_string(percent) + "% Complete";
                Tell(DynamicRunProgress::PrintStatus);
            }
        }
        counter_ = counter;
        // At this moment every point is calculated whatever its stride, so that no slow point
        // leaves its last stretch unsearched.
        const bool final = jd >= end;
        // The points due at this moment; each point's rows follow its own
        // step count, so its two moments never share one whatever slots the
        // run was given. The first step of a pass takes van Dam's radix
        // semi-arcs afresh: a radix chart recalculated into the same slot
        // looks unchanged.
        bool anyInRow[2] = {false, false};
        for (int k = from; k <= to; ++k) {
            PointPace& p = pace_[static_cast<std::size_t>(k)];
            // A stride of 10 makes a point due at counters 0, 10, 20 and so on, and once more at
            // the final moment.
            p.due = first || final || counter - p.last >= p.stride;
            if (!p.due)
                continue;
            // Days back to the last position of this point. It must be worked out before last is
            // moved on; the final stretch may be shorter than the stride.
            p.length = static_cast<double>(counter - p.last) * step;
            p.steps = first ? 0 : p.steps + 1;
            p.last = counter;
            anyInRow[p.steps % 2] = true;
        }
        // With every stride at 1 each point is due at each step, so counter and steps have the
        // same parity and one call fills the row for all points.
        if (!paced) {
            if (!PositionsAt(jd, static_cast<int>(counter % 2), slots.A(), nullptr, first))
                throw std::runtime_error("The positions of the report could not be calculated.");
        } else {
            // Points due together may belong in different rows: with stride 10 the Sun has made 1
            // step at counter 10 and goes to row 1, while the Moon has made 10 and goes to row 0.
            // So each row is calculated on its own, with just its points.
            for (int row = 0; row < 2; ++row) {
                if (!anyInRow[row])
                    continue;
                std::vector<char>& points = dueInRow[row];
                points.assign(static_cast<std::size_t>(to) + 1, 0);
                for (int k = from; k <= to; ++k) {
                    const PointPace& p = pace_[static_cast<std::size_t>(k)];
                    points[static_cast<std::size_t>(k)] = p.due && p.steps % 2 == row ? 1 : 0;
                }
                if (!PositionsAt(jd, row, slots.A(), &points, first))
                    throw std::runtime_error(
                        "The positions of the report could not be calculated.");
            }
        }
        // The first moment has nothing before it to compare with. It gives the table its starting
        // places and, when entering and leaving are wanted, lists the aspects already in orb.
        if (first) {
            if (radixSearch_)
                table_.PlacePoints(set_, from, to, 0);
            if (enterLeave_)
                StartEvents(pass, slots.A());
        } else {
            // Slot B still holds the chart of the previous moment, from the swap at the end of the
            // last round, and slot A the current one. PointStride gives the Sun no longer stride
            // while eclipses are searched, so that it is current at each step.
            if (eclipses_) {
                FindEclipseEvents(report_, ChartSlot(slots.B()).Longitude[ptSun],
                                  ChartSlot(slots.A()).Longitude[ptSun], step, jd, 0, scale);
                Yield();
            }
            if (voidOfCourse_) {
                const VoidOfCourseStatus status = FindVoidOfCourseEvents(
                    report_, step, jd, 0, scale, ds_.VoidOfCourseType, ctx_.calc);
                if (status == VoidOfCourseStatus::NoSlot || status == VoidOfCourseStatus::Failed)
                    throw std::runtime_error("The void-of-course Moon could not be calculated.");
                Yield();
            }
            // The callbacks above only set the flag; tested here, a stop takes effect before the
            // point searches begin.
            if (Cancelled())
                return false;
            // A false result has two meanings: a stop by the user ends the run, while an aborted
            // refinement ends just this pass, which is then counted as finished.
            if (!StepSearches(pass, jd)) {
                if (Cancelled())
                    return false;
                break; // the pass ends; the run goes on with the next
            }
        }
        // The current chart becomes the previous one and the older slot is free for the next
        // moment. Only the numbers change places.
        std::swap(slots.A(), slots.B());
        std::swap(slots.C(), slots.D());
        first = false;
        jd += step;
        ++counter;
        // Clamped because the last moment may lie past the end. With a period of 95 days and a
        // step of 5, ten steps give 10 * 100 * 5 / 100 = 50%.
        const int newPercent =
            std::clamp(static_cast<int>(std::floor(static_cast<double>(counter) * 100.0 * step /
                                                   (step + duration))),
                       0, 100);
        if (CallerIsWindow() && newPercent != percent) {
            shown_.percent = newPercent;
            Tell(DynamicRunProgress::Percent);
        }
        percent = newPercent;
        // jd already points at the next moment, which after the last round can lie almost two
        // steps past the end. Two steps in the divisor keep the share below the weight of the
        // pass.
        const double share = (jd - report_.JulDayStart()) * pass.weight / (2 * step + duration);
        ShowProgress(progressTotal_ > 0 ? (share + progressDone_) / progressTotal_ : 1);
    }
    if (Cancelled())
        return false;
    // Counts the full weight now, which closes the small gap the shares above leave and gives the
    // next pass an exact start.
    progressDone_ += pass.weight;
    ShowProgress(progressTotal_ > 0 ? progressDone_ / progressTotal_ : 1);
    // Set after the loop and not during it, so that the events are searched through the whole of
    // this pass.
    if (data_.TransitsUsed())
        transitEventsDone_ = true;
    else
        progressedEventsDone_ = true;
    // Makes the position chart the current one again after the work in the temporary slots.
    CurrentChartSlot = static_cast<std::int16_t>(report_.RadixPosChart());
    return true;
}

// Searches the stretch behind each point that got a new position at this moment. Points not due
// are passed over; their stretch stays open until their next position.
bool DynamicRun::StepSearches(const PassSpec& pass, double jd)
{
    const bool movingTransits = data_.TransitsUsed();
    const int from = movingTransits ? data_.FromTP() : data_.FromPP();
    const int to = movingTransits ? data_.ToTP() : data_.ToPP();
    for (int k = from; k <= to; ++k) {
        const PointPace& p = pace_[static_cast<std::size_t>(k)];
        if (!p.due)
            continue;
        // The row comes from the point's own step count, as in RunPass when the positions were
        // written. Using the main counter here would mix up the two ends for points with a longer
        // stride.
        const int curRow = static_cast<int>(p.steps % 2);
        const int prevRow = 1 - curRow;
        // LongTrav is the motion in longitude, so a change of its sign means that the point turned
        // between the two ends.
        const bool turned =
            Sign(set_.DynPos(prevRow, k)->LongTrav) != Sign(set_.DynPos(curRow, k)->LongTrav);
        // Length is a whole number of main steps apart from rounding, so above 1.5 means two or
        // more. A stretch of a single step cannot be divided further and goes the normal way.
        if (p.stride > 1 && p.length > step_ * 1.5 && turned) {
            if (!SubStepAcrossStation(pass, k, jd, p.length))
                return false;
        } else if (!SearchPoint(pass, k, DynamicStep{jd, p.length}, prevRow, curRow)) {
            return false;
        }
    }
    return !Cancelled();
}

// Writes the positions for one moment into the given row. A null list stands for no restriction to
// certain points; otherwise the list is indexed by point number and 1 marks a point to be
// calculated. False means the calculation was not completed, which the callers turn into an
// exception.
bool DynamicRun::PositionsAt(double jd, int row, int workSlot, const std::vector<char>* points,
                             bool initialize)
{
    DynamicPositionsScope scope;
    scope.points = points;
    return CalcDynamicPositions(set_, jd, data_, report_.RadixDynChart(), row, workSlot, 0,
                                initialize, scope) == DynamicPositionsResult::Done;
}

// A slow body that turned within its own step may have passed a target and
// come back to it, which the step's two ends do not show: the step is
// searched again at the pass's step, as a fast body's is.
bool DynamicRun::SubStepAcrossStation(const PassSpec& pass, int k, double jd, double stepDays)
{
    const int curRow = static_cast<int>(pace_[static_cast<std::size_t>(k)].steps % 2);
    const int prevRow = 1 - curRow;
    // References into both rows: the calculation below overwrites now in place, and SearchPoint
    // reads the same two records.
    DynamicPointPos& now = *set_.DynPos(curRow, k);
    DynamicPointPos& before = *set_.DynPos(prevRow, k);
    // The position at the end of the stretch is copied first, as the steps between are written
    // over it.
    const DynamicPointPos atEnd = now;
    // Five days at a step of 0.5 make 10 parts. Rounding to the nearest number absorbs the small
    // error of the division.
    const int parts = std::max(1, static_cast<int>(std::lround(stepDays / step_)));
    // Restricts the calculation to this point, so the rows of the others are left as they are.
    std::vector<char> only(static_cast<std::size_t>(k) + 1, 0);
    only[static_cast<std::size_t>(k)] = 1;
    const double start = jd - stepDays;
    // Stops one short of the number of parts, because the position at the end is already known and
    // is put back below.
    for (int i = 1; i < parts; ++i) {
        const double t = start + i * step_;
        // Passes -1 and not a slot of the run, so that slots A and B go on holding the charts of
        // the main moments.
        if (!PositionsAt(t, curRow, -1, &only, false))
            throw std::runtime_error("The positions of the report could not be calculated.");
        if (!SearchPoint(pass, k, DynamicStep{t, step_}, prevRow, curRow))
            return false;
        // Moves the window along: the end of this part is the start of the next. The old start is
        // lost, which does no harm, since the point's next position is written to this row anyway.
        before = now;
    }
    now = atEnd;
    // The last part is measured from the last moment between, not taken as one step, so that it
    // ends exactly on jd. From day 100 to 105 in 10 parts it runs from 104.5 to 105.
    return SearchPoint(pass, k, DynamicStep{jd, jd - (start + (parts - 1) * step_)}, prevRow,
                       curRow);
}

// Main steps between two positions of transiting point k. The Sun and
// Mercury to Pluto (and their midpoints) are stepped by the step of a pass
// without the Moon, whatever else the pass holds; a turn within that step
// is searched again at the pass's step (SubStepAcrossStation). Pairs of
// transiting points are compared at common moments, and the eclipse lines
// read the Sun at every step: such passes keep one step for all.
int DynamicRun::PointStride(const PassSpec& pass, int k, double step) const
{
    // Only a pass of transits to the radix alone can let points move at different paces. The test
    // of step also keeps the division below from a zero.
    if (pass.code != dmTransits || pairSearch_ || data_.ProgsUsed() || !(step > 0))
        return 1;
    const DynamicPoint* p = set_.DynP(k);
    if (!p)
        return 1;
    // The range test relies on the point numbers from Mercury to Pluto following one another
    // without another kind of point between them.
    auto slow = [&](int n) { return n == ptSun ? !eclipses_ : n >= ptMercury && n <= ptPluto; };
    bool slowPoint = false;
    // A midpoint moves with both of its points, so one fast point is enough to hold it to the main
    // step. Other kinds of points keep stride 1.
    if (p->PType() == dpkChartPoint)
        slowPoint = slow(p->P1());
    else if (p->PType() == dpkMidpoint)
        slowPoint = slow(p->P1()) && slow(p->P2());
    if (!slowPoint)
        return 1;
    const double own = stations_ ? kStationStepDays : kTransitStepDays;
    // Division can come out a hair too low; the small addition keeps 1 / (1.0 / 12) at 12 and not
    // 11. With a step of 0.5 and no stations the stride is 5 / 0.5 = 10.
    return std::max(1, static_cast<int>(std::floor(own / step + 1e-9)));
}

// Runs the searches for point k between its two rows: radix points first, then moving partners,
// then stations and ingresses. False means stop, either by the user or after an aborted
// refinement; StepSearches hands it on and RunPass tells the two apart.
bool DynamicRun::SearchPoint(const PassSpec& pass, int k, const DynamicStep& step, int prevRow,
                             int curRow)
{
    const bool movingTransits = data_.TransitsUsed();
    const int posSlot = report_.RadixPosChart();
    // In these passes both partners come from one list, which matters for the pair loop below.
    const bool sameList = pass.code == dmTransits || pass.code == dmProgressions;
    const bool eventsDone = movingTransits ? transitEventsDone_ : progressedEventsDone_;
    // Ingresses of transiting points carry the transit code even in a pass
    // that has no radix technique of its own.
    const int ingressCode =
        radixCode_ != 0 ? radixCode_ : (movingTransits ? detTransitToRadix : detProgressedToRadix);

    // Asked for each point and not just for each step, so that a stop is noticed soon even in a
    // run with many points.
    Yield();
    if (Cancelled())
        return false;
    const DynamicPointPos& before = *set_.DynPos(prevRow, k);
    const DynamicPointPos& now = *set_.DynPos(curRow, k);
    if (radixSearch_) {
        RadixScanStep scan;
        scan.point = k;
        scan.previousRow = prevRow;
        scan.currentRow = curRow;
        // The start of the stretch behind this point, which can be several main steps back.
        scan.jd1 = step.jd - step.length;
        scan.jd = step.jd;
        scan.radixCode = radixCode_;
        const RadixScanResult r = ScanRadixTargets(table_, report_, data_, scan, cancelled_);
        if (r == RadixScanResult::Cancelled)
            return false;
        if (r == RadixScanResult::Failed)
            throw std::runtime_error("Out of temporary chart slots.");
        if (pllDec_ || pllLat_) {
            // Declinations and latitudes are separate searches, each refined
            // on the same kind of value.
            for (int kind = 0; kind < 2; ++kind) {
                const bool latitude = kind == 1;
                if ((latitude && !pllLat_) || (!latitude && !pllDec_))
                    continue;
                // For latitudes the guard turns the declination switch off until the end of this
                // round; for declinations it changes nothing.
                LatitudeParallels guard(ds_, latitude);
                for (int r2 = entry_->FirstRadixPoint;
                     r2 < entry_->FirstRadixPoint + entry_->RadixPointCount; ++r2) {
                    const DynamicPoint* rp = set_.RP(r2);
                    if (!rp || rp->PType() == dpkArabicPart)
                        continue;
                    const double rv = latitude ? rp->Latitude() : rp->Decl();
                    // The value goes through the data object and is read back from it below, so
                    // the search and its refinement work with one and the same number.
                    data_.SetRadixLat(rv);
                    ParallelValues v;
                    v.point1Now = latitude ? now.Latitude : now.Decl;
                    v.point1Before = latitude ? before.Latitude : before.Decl;
                    // A radix point does not move, so both ends of the step have the same value.
                    v.point2Now = v.point2Before = data_.RadixLat();
                    v.radixValue = data_.RadixLat();
                    CheckStep(SearchParallels(report_, v, posSlot, step, enterLeave_, radixCode_, k,
                                              r2, data_));
                }
            }
        }
    }
    if (pairSearch_) {
        const bool transitPartners = pairCode_ == detTransitToTransit;
        // The partners are the transit points for transits to transits, and the progressed range
        // for the other pair techniques.
        int m0 = transitPartners ? data_.FromTP() : data_.FromPP();
        const int m1 = transitPartners ? data_.ToTP() : data_.ToPP();
        // Starting after k compares each pair once and keeps a point from being compared with
        // itself: with points 1 to 3 the pairs are 1-2, 1-3 and 2-3.
        if (sameList)
            m0 = k + 1;
        const DynamicPoint* pk = set_.DynP(k);
        for (int m = m0; m <= m1; ++m) {
            const DynamicPoint* pm = set_.DynP(m);
            if (pairCode_ == detTransitToTransit && pk && pm && pk->PType() == dpkChartPoint &&
                pm->PType() == dpkChartPoint) {
                // The nodes stay 180 degrees apart, so as a pair they would be in aspect at all
                // times. Both orders are tested because either may come first in the list.
                const int a = pk->P1(), b = pm->P1();
                if ((a == kLunarNorthNode && b == kLunarSouthNode) ||
                    (a == kLunarSouthNode && b == kLunarNorthNode))
                    continue;
            }
            int row = curRow;
            CheckStep(SearchAspects(report_, k, m, prevRow, curRow, step, enterLeave_, pairCode_,
                                    data_, row));
            // Set while a hit was being refined. False without cancelled_ makes RunPass leave this
            // pass and go on with the next.
            if (ds_.DynamicIterationAborted)
                return false;
            if (pllDec_ || pllLat_) {
                for (int kind = 0; kind < 2; ++kind) {
                    const bool latitude = kind == 1;
                    if ((latitude && !pllLat_) || (!latitude && !pllDec_))
                        continue;
                    LatitudeParallels guard(ds_, latitude);
                    // The partner is read from the same rows as k. That works because PointStride
                    // keeps one step for all points while pairs are searched.
                    const DynamicPointPos& mb = *set_.DynPos(prevRow, m);
                    const DynamicPointPos& mn = *set_.DynPos(curRow, m);
                    ParallelValues v;
                    v.point1Now = latitude ? now.Latitude : now.Decl;
                    v.point1Before = latitude ? before.Latitude : before.Decl;
                    v.point2Now = latitude ? mn.Latitude : mn.Decl;
                    v.point2Before = latitude ? mb.Latitude : mb.Decl;
                    CheckStep(SearchParallels(report_, v, posSlot, step, enterLeave_, pairCode_, k,
                                              m, data_));
                }
            }
        }
    }
    // Skipped when an earlier pass has already gone through the same moving points, so that an
    // event is not stored twice.
    if (!eventsDone) {
        // Direct and then retrograde gives 1 + -1 = 0, and the other way round the same. Two ends
        // with the same direction give 2 or -2.
        if (stations_ && Sign(before.LongTrav) + Sign(now.LongTrav) == 0)
            CheckStep(
                SearchStations(report_, k, prevRow, curRow, posSlot, step, 0, stationCode_, data_));
        // A longitude may carry a minus sign as a mark, so its size alone is the angle.
        const double lon1 = std::fabs(before.Longitude), lon2 = std::fabs(now.Longitude);
        // Norm180 takes the short way round: from 359 to 2 degrees the difference of -357 becomes
        // 3. A move of a quarter circle or more is not searched for ingresses.
        const bool shortArc = std::fabs(Norm180(lon2 - lon1)) < 90;
        // Without a position chart there are no cusps to read, so the slot is tested before it is
        // used.
        if (houseIngress_ && posSlot >= 1 && shortArc) {
            const auto& cusps = ChartSlot(posSlot).Cusps;
            if (HouseOfLongitude(lon1, cusps) != HouseOfLongitude(lon2, cusps))
                CheckStep(SearchIngresses(report_, lon1, lon2, k, step, ingressCode, "H", data_));
        }
        // From 29 to 31 degrees the sign changes and the crossing is searched for; from 31 to 33
        // there is nothing to find.
        if (signIngress_ && shortArc && SignOfLongitude(lon1) != SignOfLongitude(lon2))
            CheckStep(SearchIngresses(report_, lon1, lon2, k, step, ingressCode, "S", data_));
    }
    return !Cancelled();
}

// Reads the moving positions from the refinement row, so StartEvents must have filled that row for
// the wanted moment. An aspect of 0 in the result means that none is in orb.
AspectInOrb DynamicRun::InOrb(bool partnerDynamic, int k, int partner, int column, int sweep) const
{
    AspectInOrb found;
    if (!FindAspectInOrb(set_, partnerDynamic, k, partner, column, sweep, kRefinementRow,
                         data_.DynMethod(), ctx_.calc.useTrueObliquity, found))
        throw std::runtime_error("Out of temporary chart slots.");
    return found;
}

// Lists the aspects already in orb when the period begins. No entering can be found for them
// later, as they entered before the first step. Each is stored with the mark "B" at the start of
// the period.
void DynamicRun::StartEvents(const PassSpec& pass, int workSlot)
{
    // Uses the refinement row, which leaves rows 0 and 1 with the positions that the first search
    // step needs.
    if (CalcDynamicPositions(set_, report_.JulDayStart(), data_, report_.RadixDynChart(),
                             kRefinementRow, workSlot) != DynamicPositionsResult::Done)
        throw std::runtime_error("The positions of the report could not be calculated.");
    const int column =
        pass.code == dmProgressions || pass.code == dmDirections ? ocProgressed : ocTransit;
    const bool movingTransits = data_.TransitsUsed();
    const int from = movingTransits ? data_.FromTP() : data_.FromPP();
    const int to = movingTransits ? data_.ToTP() : data_.ToPP();
    const int posSlot = report_.RadixPosChart();
    const double moment = report_.JulDayStart() + kHalfSecondDays;
    // House 0 stands for no house when there is no position chart. The sign of a longitude is
    // dropped, as in SearchPoint.
    auto house = [&](double lon) {
        return posSlot >= 1 ? HouseOfLongitudeInChart(std::fabs(lon), posSlot) : 0;
    };
    // Longitude is swept in each case; declinations and latitudes join when their parallels are
    // wanted. Each sweep goes through all points, so the stored lines come grouped by kind.
    std::vector<int> sweeps{aosLongitude};
    if (pllDec_)
        sweeps.push_back(aosDeclination);
    if (pllLat_)
        sweeps.push_back(aosLatitude);
    for (int sweep : sweeps) {
        for (int k = from; k <= to; ++k) {
            if (radixSearch_) {
                for (int r = entry_->FirstRadixPoint;
                     r < entry_->FirstRadixPoint + entry_->RadixPointCount; ++r) {
                    const AspectInOrb f = InOrb(false, k, r, column, sweep);
                    if (f.aspect == 0)
                        continue;
                    // For a radix partner the sign of its longitude is passed on as a flag; the
                    // pair call further down passes false in that place.
                    report_.StoreTransits(k, CurrentAspectSet.Record(f.aspect).Number, r, "B",
                                          f.value1, false, true, f.value2, f.longitude2 < 0, true,
                                          house(f.longitude1), house(f.longitude2), moment,
                                          radixCode_);
                }
            }
            if (pairSearch_) {
                const bool sameList = pass.code == dmTransits || pass.code == dmProgressions;
                const bool transitPartners = pairCode_ == detTransitToTransit;
                int m0 = transitPartners ? data_.FromTP() : data_.FromPP();
                const int m1 = transitPartners ? data_.ToTP() : data_.ToPP();
                // The same rules for pairs as in SearchPoint: each pair once, and not the two
                // nodes. A change in one place is needed in the other, or the start list and the
                // searches would cover different pairs.
                if (sameList)
                    m0 = k + 1;
                const DynamicPoint* pk = set_.DynP(k);
                for (int m = m0; m <= m1; ++m) {
                    const DynamicPoint* pm = set_.DynP(m);
                    if (pairCode_ == detTransitToTransit && pk && pm &&
                        pk->PType() == dpkChartPoint && pm->PType() == dpkChartPoint &&
                        ((pk->P1() == kLunarNorthNode && pm->P1() == kLunarSouthNode) ||
                         (pk->P1() == kLunarSouthNode && pm->P1() == kLunarNorthNode)))
                        continue;
                    const AspectInOrb f = InOrb(true, k, m, column, sweep);
                    if (f.aspect == 0)
                        continue;
                    report_.StoreTransits(k, CurrentAspectSet.Record(f.aspect).Number, m, "B",
                                          f.value1, false, true, f.value2, false, true,
                                          house(f.longitude1), house(f.longitude2), moment,
                                          pairCode_);
                }
            }
        }
    }
}

// Place and zone of the run, from the natal chart or the request.
void SetPlaceAndZone(const DynamicRequestClass& request, DynamicReportClass& report,
                     DynamicDataClass& data, DynamicRunContext& ctx)
{
    KVPlaceClass place;
    ZoneRecord zone;
    // Reads the radix chart of the report, so SetCharts must have been called before.
    if (request.UseNatal()) {
        const ChartDetails& d = ChartSlot(report.RadixDynChart()).Chart.Details;
        place.Initialize(d.Place, d.Country, d.Longitude, d.Latitude);
        zone = d.Zone;
    } else {
        place = request.GetPlace();
        zone.hours = request.TimeZone();
        zone.abbreviation = request.TimeZoneMnemonic();
    }
    DynamicReportZoneRecord& rz = ctx.dynamic.DynamicReportZone;
    rz.FixedZone = !request.AutoDST();
    rz.Longitude = static_cast<double>(place.Longi());
    rz.Zone = zone;
    rz.AtlasCode1 = rz.AtlasCode2 = kNoAtlasPlaceCode;
    // Cleared first, so that a lookup left by an earlier run is not used when this run has a fixed
    // zone or its city is not found.
    rz.ZoneHoursAt = nullptr;
    if (!rz.FixedZone && ctx.zones) {
        std::int16_t a = kNoAtlasPlaceCode, b = kNoAtlasPlaceCode;
        ctx.zones->FindCity(place, a, b);
        rz.AtlasCode1 = a;
        rz.AtlasCode2 = b;
        if (b != kNoAtlasPlaceCode) {
            PlaceZoneContext context;
            context.codeA = a;
            context.codeB = b;
            context.longitude = rz.Longitude;
            context.zone = zone;
            context.lookup = ctx.zones;
            PlaceZoneLookup* zones = ctx.zones;
            // The context is captured by copy but the lookup by pointer, so the lookup object must
            // outlive each use of this function by the report.
            rz.ZoneHoursAt = [zones, context](double jd) {
                return zones->ZoneAtDate(jd, context).hours;
            };
            // The zone in force at the start of the period replaces the plain one. The start is
            // moved by the plain zone first: 5 hours add 5 / 24 = 0.208 days.
            rz.Zone = zones->ZoneAtDate(report.JulDayStart() + static_cast<double>(zone.hours) / 24,
                                        context);
        }
    }
    data.SetLocation(static_cast<double>(place.Lati()), static_cast<double>(place.Longi()));
}

// Adds in int, where two 16-bit numbers cannot overflow, and tests the range afterwards: 32767 + 1
// throws and does not wrap to -32768.
std::int16_t Add16(int a, int b)
{
    const int sum = a + b;
    if (sum > 32767 || sum < -32768)
        throw VbError(VbError::Overflow);
    return static_cast<std::int16_t>(sum);
}

} // namespace

std::string StoppedNote(const std::string& dateText)
{
    return "\r\n\r\nReport was stopped at " + dateText;
}

// Prepares the report, charts, zone, point lists and request entry, lets DynamicRun do the work,
// and then completes the report whether the run finished, failed or was stopped. An unknown
// request type or a missing chart returns early with started still unset. Standard exceptions from
// the run and from the writer's completion end up as texts in the record and do not reach the
// caller.
DynamicRunRecord CalcDynamic(int requestType, int radixChartId, int positionChartId, bool merge,
                             DynamicRunContext& ctx)
{
    DynamicRunRecord record;
    DynamicSettings& ds = ctx.dynamic;
    DynamicRequestClass request(ds, requestType);
    DynamicReportClass* reportPtr = request.DRC();
    if (!reportPtr)
        return record;
    DynamicReportClass& report = *reportPtr;

    // An id of 0 asks the form for both charts; the test after it then covers a form that gave
    // none and an id that has no slot.
    if (radixChartId == 0 && ctx.chartsFromForm)
        ctx.chartsFromForm(radixChartId, positionChartId);
    if (radixChartId == 0 || ChartSlotOfId(radixChartId) < 1) {
        record.noChart = true;
        return record;
    }
    record.started = true;

    DynamicDataClass data(ds, ctx.calc);
    ds.DynamicIterationAborted = false;
    std::string error;
    // Made outside the guarded body, so that the completion can still ask it for the last date and
    // its slots after an exception.
    DynamicRun run(ctx, report, data, requestType);

    auto body = [&] {
        report.SetDatesFromDynRequest(ds.Blocks.at(static_cast<std::size_t>(requestType)));
        if (!merge) {
            report.Clear();
            // Keeps element 0 and drops the requests after it; an empty list gets its element 0
            // here.
            ds.RequestList.resize(1);
        }
        if (ctx.writer)
            ctx.writer->InitializeReport();
        int posId = positionChartId;
        report.SetCharts(radixChartId, posId);
        SetPlaceAndZone(request, report, data, ctx);

        DynamicRequestListEntry entry;
        entry.Request = ds.Blocks.at(static_cast<std::size_t>(requestType));
        entry.PosChartId = report.RadixPosChartID();
        entry.PosChartName = ChartSlotTitle(report.RadixPosChart());
        entry.RadixChartId = report.RadixDynChartID();
        entry.RadixChartName = ChartSlotTitle(report.RadixDynChart());
        entry.ProgDay = static_cast<std::int16_t>(ds.ProgDay);
        entry.ProgAngles = static_cast<std::int16_t>(ds.ProgAngles);
        entry.ProgressionRate = ds.UserProgRate;
        entry.DirectionRate = ds.UserDirRate;
        // A merged request numbers its points after those of the one before. If that had radix
        // points from 1 and 12 of them, the new ones start at 13. For dynamic points 12 more
        // numbers are left free: first 1, 10 transit and 5 progressed points give 1 + 10 + 12 + 5
        // = 28.
        if (ds.RequestCount() >= 1) {
            const DynamicRequestListEntry& prev = ds.RequestList.back();
            entry.FirstRadixPoint = Add16(prev.FirstRadixPoint, prev.RadixPointCount);
            entry.FirstDynamicPoint = Add16(Add16(prev.FirstDynamicPoint, prev.TransitPointCount),
                                            Add16(12, prev.ProgressedPointCount));
        }
        // Tested before the entry is added, so the list is unchanged when the limit is reached.
        if (ds.RequestCount() >= 32767)
            throw VbError(VbError::Overflow);
        ds.RequestList.push_back(entry);

        if (ctx.writer)
            ctx.writer->InitDynRepColumns();
        if (ds.DynamicRunCaller == dcReportWindow)
            run.Tell(DynamicRunProgress::Begun);
        if (ChartSlot(report.RadixDynChart()).GeocentricLatitude != 0)
            data.CorrectGeocentricLatitude();

        DynamicPointListSource source;
        source.dynamic = &ds;
        source.calc = &ctx.calc;
        source.folder = ctx.selectionFolder;
        source.radixPosSlot = report.RadixPosChart();
        source.radixDynSlot = report.RadixDynChart();
        source.chartPointCount = PointCount;
        source.files = ctx.extraFiles;
        source.userPointFile = ctx.userPointFile;
        source.pointGlyph = ctx.pointGlyph;
        source.midpointGlyph = ctx.midpointGlyph;
        DynamicRunSelections selections;
        // From here on the entry inside the list is used, not the local one: the list builder, the
        // point ranges and the run must all see the same counts.
        DynamicRequestListEntry& stored = ds.RequestList.back();
        BuildDynamicPointLists(report.PointSet(), stored, source, selections);
        // A named file that adds nothing is told, so that a missing or
        // empty file is not taken for a quiet period; the run goes on.
        record.filesWithoutPoints = selections.silentFiles;
        // Needs the counts of the finished lists, so it follows BuildDynamicPointLists; the passes
        // take their point ranges from it.
        data.SetPointRanges(stored);
        // The position chart as the report window shows it: its displayed
        // points and their houses.
        const int posSlot = report.RadixPosChart();
        BuildDisplayedPointList(ChartSlot(posSlot), 0, ctx.calc.alwaysShowAsc,
                                ctx.calc.alwaysShowMC);
        // Works on the displayed points, so that list has to be built first.
        AssignHousePositions(posSlot, posSlot);
        run.Run(merge, stored, selections);
    };

    // Every error ends the run here, in the debug build too: the hits found
    // stay and the report says where it stopped.
    try {
        body();
    } catch (const std::exception& e) {
        error = e.what();
        // An empty text would read as success in the completion below, so an exception without a
        // message gets one.
        if (error.empty())
            error = "Unknown error";
    } catch (...) {
        error = "Unknown error";
    }

    // Completion.
    record.error = error;
    // A stop by the user is treated like an error here: the hits found so far stay, and the report
    // is marked with the last date reached.
    if (!error.empty() || run.Cancelled()) {
        if (ctx.writer) {
            // A writer marks the report in its own way; without one the note is added to both
            // header texts here, as either may be the one that is shown.
            ctx.writer->MarkReportStopped(report, run.LastDate());
        } else {
            report.SetEarlyExitDate(run.LastDate());
            ds.DynamicHeaderText += StoppedNote(run.LastDate());
            ds.DynamicBriefText += StoppedNote(run.LastDate());
        }
        // The window received its header before the run began, so it is told again now that the
        // text may have changed.
        if (ds.DynamicRunCaller == dcReportWindow) {
            run.Shown().header = ds.DynamicHeaderText;
            run.Tell(DynamicRunProgress::Header);
        }
    }
    // Done after a failed run too. An error here is recorded apart from the error of the run, and
    // the clean-up below still takes place.
    if (ctx.writer) {
        try {
            ctx.writer->CompleteReport();
        } catch (const std::exception& e) {
            record.completionFailed = true;
            record.completionError = e.what();
        }
    }
    // Comes after the stop note was added to both texts, so the brief header carries it as well.
    if (!ctx.fullHeaderOn)
        ds.DynamicHeaderText = ds.DynamicBriefText;
    // Null when the run failed before it took its slots. They are given back here, ahead of the
    // destructor, which finds them already released.
    if (RunSlots* slots = run.Slots())
        slots->Release();
    // Only ever set here, not cleared, so the mark stays until other code resets it.
    if (run.Cancelled())
        ds.DynamicRunStopped = true;
    record.cancelled = run.Cancelled();
    record.events = report.TranEvents();
    ds.DynamicRunActive = false;
    // Undoes the temporary aspects that each pass has set, also after an error.
    TheAspectManager.ResetAspectFile(true);
    return record;
}

} // namespace zn
