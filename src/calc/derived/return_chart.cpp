// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/return_chart.h"

#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "calc/search/point_motion.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/error_text.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// MakeChart adds this to a crossing, so the chart is cast one second after the moment found.
constexpr double kOneSecond = 0.000011574074074074073; // days
constexpr const char* kCannotFindTitle = "Cannot Find Return";

// Sidereal time, obliquity, RAMC, points, angles, houses of a chart at
// Julian day jd (TT) whose UT date and hour give the sidereal time.
void CastChartAt(CalcChartSlot& chart, int slotNumber, double jd, double latitude, double longitude,
                 bool parallax, const CalcSettings& options)
{
    // DeltaT is in days here, while the chart stores it in hours, hence the factor 24 below.
    const double deltaTDays = DeltaT(jd);
    const double ut = jd - deltaTDays;
    // Julian days begin at noon, so the half day moves the floor to the midnight before: for ut
    // 2451545.25 jd0 is 2451544.5 and utHours is 0.75 * 24 = 18.
    const double jd0 = std::floor(ut - 0.5) + 0.5;
    const double utHours = (ut - jd0) * 24;
    const double T = JulianCenturies1900(jd);
    chart.EphemerisJulianDay = jd;
    chart.Centuries = T;
    chart.DeltaT = deltaTDays * 24;
    chart.SiderealTime = SiderealTimeAtHour(SiderealTimeAt0h(jd0), utHours);
    chart.Obliquity = ObliquityAt(T, options);
    chart.RAMC = RAMCFromSiderealTime(chart.SiderealTime, longitude);
    // The offset has to be set before any position is worked out, because the points, angles,
    // equatorial positions and houses below are all given the same z.
    chart.ZodiacOffset = ZodiacOffsetForChart(chart, T, options);
    const double z = chart.ZodiacOffset;
    ComputePoint(chart, 0, 0, T, z, options);
    if (parallax)
        ApplyMoonParallax(chart, T, z, latitude, longitude);
    // The angles and houses follow the points, and the house positions come last because they are
    // read from the chart's own finished houses.
    CalcAngles(chart, chart.RAMC, chart.Obliquity, latitude, z, options);
    CalcEquatorialPositions(chart, chart.Obliquity, z, 0);
    CalcHouses(chart, chart.RAMC, chart.Obliquity, latitude, chart.Chart.HouseSystem, z);
    OrderSelectedPoints(chart, false);
    AssignHousePositions(chart, chart, slotNumber);
}

} // namespace

// The search a request asks for. Named outside the anonymous namespace: the
// state of ReturnChartSearch, a class of the header, holds one.
struct ReturnSearch {
    // True gives each chart made a slot of its own; false casts it in the work slot, where EndPass
    // and Finish read it.
    bool add = false;
    int mode = 1; // 0 the target is given, 1 the body's base position
    int body = ptSun;
    double target = 0;
    // Divides the circle: harmonic 4 has the body return to its target every 90 degrees.
    int harmonic = 1;
    int count = 1;
    bool precessed = false;
    bool converse = false;
    int occurrence = 0; // -1 current, 0 nearest, 1 next
    double latitude = 0, longitude = 0;
    bool parallax = false;
    ProgressCallback progress; // the caller's, told the returns done of count
};

// Divides the position accuracy by the body's daily speed. The limit a / 1800 is the speed at
// which a * 24 / v reaches 43200, so slower bodies get that ceiling and a stationary one is never
// divided by. With a 1 and v 0.5 the result is 48.
double ReturnTimingUncertainty(const CalcChartSlot& slot, int body)
{
    const float a = EphemerisAccuracy(body, slot.Chart.Details.DateTime.year);
    const float v = static_cast<float>(std::fabs(slot.LongitudeSpeed[body]));
    if (a / 1800 >= v)
        return 43200;
    return a * 24.0 / v;
}

std::string ReturnTargetName(int body, double target)
{
    const std::string bodyName = TrimTrailingBlanks(PointNames[static_cast<size_t>(body)]);
    // Only an exact multiple of 30 is named as an ingress: 90 gives floor(3) % 12 + 1 = 4, the
    // fourth sign, and 360 wraps to sign 1. Other targets are written out in degrees.
    if (std::fmod(target, 30) == 0) {
        const int sign = static_cast<int>(std::floor(target / 30)) % 12 + 1;
        return TrimTrailingBlanks(SignNames[static_cast<size_t>(sign)]) + " Ingress of " + bodyName;
    }
    return bodyName + " Transiting " +
           FormatSignedDMS(target, 1, 2, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

struct ReturnChartSearch::State {
    // Declared first and so destroyed last, after temp. The constructor gives up when it is not
    // held.
    SearchRunGuard guard;
    ReturnRun run;
    bool started = false; // the request can be searched
    bool done = false;    // every pass searched
    int type = 0;
    // Read by Finish alone, so it matters only for types 3 and 4; the other types take new slots
    // in MakeChart.
    int targetSlot = 0;
    ProgressionSettings settings;
    CalcSettings options;
    KeepChartCallback keep;
    SubsidiaryRequestRecord request;
    std::unique_ptr<TempChartSlot> temp;
    // Stays the request's base when baseRef and base move on to each new chart in a run of several
    // returns.
    CalcChartSlot requestBase; // the base chart as the request found it
    std::string baseName;
    double requestJD = 0;
    ReturnSearch s;
    // Slot number of the current base. MakeChart moves it to the chart just made when more returns
    // follow.
    int baseRef = 0;
    int pass = 0, passes = 1; // types 3 and 4: two passes

    // The pass: its base, its target and the return it is at.
    CalcChartSlot base;
    // Degrees between two positions that both count as a return: 360 divided by the harmonic.
    double S = 360;
    bool precessed = false, geocentricBase = false;
    // uBase is the base chart's timing uncertainty, averaged with the return's own in MakeChart;
    // target is in degrees.
    double uBase = 0, target = 0;
    // Counts from 1 within the pass. Take raises it, and StartPass sets it back.
    int r = 1;

    // The return Next found.
    double J = 0;
    std::vector<double> moments;

    // Types 3 and 4: the two solar returns.
    double R1 = 0, RA1 = 0;

    // The temporary slot carries state from one return to the next: its Julian day is where
    // ReturnStart begins.
    CalcChartSlot& work() const { return temp->slot(); }
    void Fail(const std::string& text)
    {
        run.failed = true;
        run.message = {text, msg::Critical, kCannotFindTitle};
    }
    // Once this holds, More is false, Next searches nothing and Take makes no chart.
    bool Ended() const { return !started || done || run.failed || run.cancelled; }
    void StartPass();
    void EndPass();
    double ReturnStart(double& z0, int& b);
    bool SearchReturn(ReturnCrossings& crossings);
    void MakeChart(double t);
};

// Reads the base anew from its slot and sets the target afresh, so the second pass of types 3 and
// 4 starts like the first. Precession correction is dropped unless the base zodiac is tropical.
void ReturnChartSearch::State::StartPass()
{
    S = 360.0 / s.harmonic;
    base = ChartSlot(baseRef);
    precessed = s.precessed && base.Chart.Zodiac == kTropicalZodiac;
    geocentricBase = base.Chart.Coordinates != CoordinatesHeliocentric;
    uBase = ReturnTimingUncertainty(base, s.body);
    target = s.target;
    r = 1;
}

// After a pass: types 3 and 4 search the return before the request moment
// next.
void ReturnChartSearch::State::EndPass()
{
    if (++pass >= passes) {
        done = true;
        return;
    }
    // The first pass left its return in the work slot. Its moment and the RA of its MC must be
    // saved before the slot is put back to the request moment, since the second pass overwrites
    // both.
    R1 = work().EphemerisJulianDay;
    RA1 = work().RightAscension[ptMC];
    work().EphemerisJulianDay = requestJD;
    s.occurrence = -1;
    StartPass();
}

// The moment return r is searched from (mirrored for a converse search,
// b -1) and the zodiac offset of its positions; the target of the body's
// own base position is taken at the first return.
double ReturnChartSearch::State::ReturnStart(double& z0, int& b)
{
    double J0 = work().EphemerisJulianDay;
    b = 1;
    // A converse search starts as far on the other side of the base moment as the request lies on
    // this one: base 2440000 and request 2450000 give 2430000. When a new chart is both base and
    // work slot, the mirror leaves its moment unchanged.
    if (s.converse) {
        J0 = 2 * base.EphemerisJulianDay - J0;
        b = -1;
    }
    z0 = 0;
    // A precessed tropical search measures both target and moving body with the sidereal offset of
    // the base moment. A base in another zodiac uses its own offset, and a plain tropical search
    // uses 0.
    if (base.Chart.Zodiac == kTropicalZodiac && precessed)
        z0 = ZodiacOffset(kFaganAllenZodiac, base.EphemerisJulianDay, false, options);
    else if (base.Chart.Zodiac != kTropicalZodiac)
        z0 = ZodiacOffsetForChart(base, base.Centuries, options);

    // A target given in degrees has no base position behind it, so it adds no uncertainty.
    if (s.mode == 0) {
        uBase = 0;
    } else if (r == 1) {
        // Brings the stored base longitude into the same zodiac as the positions searched.
        double zp = precessed ? z0 : 0;
        double baseLongitude = base.Longitude[s.body];
        if (s.body >= ptJupiter && s.body <= ptUranus) {
            // A fresh position, in a scratch copy: the base chart stays as it is.
            CalcChartSlot scratch = base;
            ComputePoint(scratch, s.body, s.body, base.Centuries, z0, options);
            baseLongitude = scratch.Longitude[s.body];
            // The fresh position was computed with z0 already, so adding the offset again would
            // count it twice.
            zp = 0;
        }
        // Reduced to one span of S: with harmonic 4 a base position of 100 becomes 10, which
        // stands for 10, 100, 190 and 280.
        target = ModReal(baseLongitude + zp, S);
    }
    return J0;
}

// The heliocentric search for return r, then its geocentric crossings.
bool ReturnChartSearch::State::SearchReturn(ReturnCrossings& crossings)
{
    CalcChartSlot& w0 = work();
    double z0 = 0;
    int b = 1;
    J = ReturnStart(z0, b);
    w0.Chart.Coordinates = CoordinatesHeliocentric;
    // Seen from the Earth, Mercury and Venus never stray far from the Sun, so for a geocentric
    // base the Sun's motion gives the estimate and FindLongitudeReturns then works with the body
    // itself.
    int w = s.body;
    if (geocentricBase && (w == ptVulcan || w == ptMercury || w == ptVenus))
        w = ptSun;
    ComputePoint(w0, w, w, JulianCenturies1900(J), z0, options);
    // A negative longitude marks a position the ephemeris could not give.
    if (w0.Longitude[w] < 0) {
        Fail("Unable to find return because date is out of range of the ephemeris.");
        return false;
    }
    const double L0 = w0.Longitude[w];
    const double P = MeanPeriodDays(w);
    // Only the remainder by S matters here: D is the forward distance to the next target position.
    // With S 90, target 10 and L0 200, goal is 280 and D is 80.
    double goal = ModReal((std::floor(L0 / S) + 1) * b * S + target, 360);
    double D = ModReal(goal - L0, S);
    switch (s.occurrence) {
    case -1:
        // The current return lies behind the start: D 80 with S 90 becomes -10, from 200 back to
        // 190. A converse search runs against time, so there it lies ahead.
        D = s.converse ? D + (D < 0.1 ? S : 0) : D - S;
        break;
    case 0:
        // Brings D into the half span on either side of zero: with S 360, 340 becomes -20 and 160
        // stays 160.
        D = ModReal(D + S / 2, S) - S / 2;
        break;
    default:
        // Converse returns go backwards. A later search starts just past the return before it,
        // where D is nearly S; taking off S once would find that same return, so 2 * S comes off:
        // 359.9 becomes -360.1.
        if (s.converse)
            D = r == 1 ? D - S : D - 2 * S;
        else if (r == 1)
            D += D < 0.1 ? S : 0;
        else
            D += D < S / 2 ? S : 0;
        break;
    }
    // Taken again from L0, because the choice above may have moved to another of the harmonic
    // positions.
    goal = ModReal(L0 + D, 360);

    // With a geocentric base J is only an estimate for the crossings search below; otherwise J is
    // the result itself.
    const double tolerance = geocentricBase ? 100 : 0;
    // Every step of this return's searches tells the caller r - 1 of
    // count returns are done.
    const ProgressCallback stepProgress = [this](std::int64_t, std::int64_t) {
        return ReportProgress(s.progress, r - 1, s.count);
    };
    // J goes in as the starting moment and holds the moment found afterwards.
    const SearchOutcome outcome = SearchPointLongitude(w0, w, J, D, P, w0.LongitudeSpeed[w], goal,
                                                       tolerance, precessed, options, stepProgress);
    if (outcome == SearchOutcome::Cancelled) {
        run.cancelled = true;
        return false;
    }
    if (outcome == SearchOutcome::Failed) {
        Fail("Unable to find return due to non-convergence of iteration.");
        return false;
    }
    moments.clear();
    if (geocentricBase) {
        // The work slot must leave the heliocentric frame before the crossings are searched and
        // the chart is cast from it.
        w0.Chart.Coordinates = CoordinatesGeocentric;
        const LongitudeReturns found =
            FindLongitudeReturns(J, s.body, goal, w0, precessed, s.latitude, s.longitude,
                                 kReturnCrossings, options, stepProgress);
        if (found.cancelled) {
            run.cancelled = true;
            return false;
        }
        // A body that turns retrograde near the goal can cross it more than once, and the list can
        // also be empty; Take deals with both.
        moments = found.times;
    } else {
        moments.push_back(J);
    }
    crossings.moments = moments;
    // The request's zone until MakeChart stores the zone of a chart it has cast.
    crossings.zone = w0.Chart.Details.Zone.hours;
    return true;
}

// The chart of crossing t: with `add` a new chart handed to keep, else the
// work slot itself.
void ReturnChartSearch::State::MakeChart(double t)
{
    CalcChartSlot& w0 = work();
    t += kOneSecond;
    w0.Chart.ChartClass = ChartClassReturn;
    // The zone is looked up for the UT moment of the return, which may fall under another clock
    // rule than the request. It relies on the place context set by the constructor.
    const ZoneRecord zone = ZoneAtDateOfContext(t - DeltaT(t), CurrentPlaceZoneContext);
    w0.Chart.Details.Zone = zone;
    int slotNumber = 0;
    CalcChartSlot* chart = &w0;
    if (s.add) {
        const DateTimeRecord local = LocalDateTimeOfJulianDay(t, zone.hours, DeltaT(t));
        // Written to the work slot before the copy below, so that the new chart carries its local
        // date and time.
        w0.Chart.Details.DateTime = local;
        slotNumber = TakeNewChartSlot(baseRef);
        if (slotNumber < 1) {
            run.failed = true;
            return;
        }
        ChartSlot(slotNumber) = w0;
        ChartSlotComment(slotNumber).clear();
        ChartSlotEvents(slotNumber) = EventList{};
        chart = &ChartSlot(slotNumber);
        // The copy brought the work slot's id and file data with it, so the new chart gets its own
        // id and starts as unsaved.
        chart->ChartId = ChartIdCounter;
        chart->Saved = 0;
        chart->Retained = 0;
        chart->SavedFile.clear();
        chart->RecordNumber = 0;
    }
    CastChartAt(*chart, slotNumber, t, s.latitude, s.longitude, s.parallax, options);
    chart->Chart.TypeValue = (uBase + ReturnTimingUncertainty(*chart, s.body)) / 2;
    if (s.add) {
        CurrentChartSlot = static_cast<std::int16_t>(slotNumber);
        run.slots.push_back(slotNumber);
        // Called before the chart is copied as the next base, so the callback must leave the slot
        // in place.
        if (keep)
            keep(slotNumber);
    }
    // With more returns to come, the chart just made becomes both base and starting point of the
    // next search. The work slot takes over its contents but keeps its own id.
    if (r < s.count) {
        s.occurrence = 1;
        if (s.add) {
            baseRef = slotNumber;
            base = ChartSlot(baseRef);
            const std::int16_t workId = w0.ChartId;
            w0 = *chart;
            w0.ChartId = workId;
        }
    }
}

namespace {

// The work chart of the search: the base chart's record with the request's
// moment and place.
void PrepareWork(CalcChartSlot& work, const CalcChartSlot& base,
                 const SubsidiaryRequestRecord& request, double requestJD, double latitude,
                 const CalcSettings& options)
{
    // Everything is cleared first; the zodiac, coordinates and house system then come from the
    // base, and the place and moment from the request.
    work = CalcChartSlot{};
    work.ChartId = ChartIdCounter;
    work.Saved = 0;
    work.EphemerisJulianDay = requestJD;
    work.Chart = base.Chart;
    work.Chart.Details = request.Details;
    work.Chart.BaseDetails = request.Details;
    const int type = request.ChartType;
    if (type != kReturnWynnKey && type != kReturnProgressedSolar)
        work.Chart.Details.Name = TrimBlanks(StripAtNull(base.Chart.Details.Name));
    // Flags in these records are -1 for true and 0 for false.
    work.GeocentricLatitude = options.geocentric ? -1 : 0;
    work.LatitudeUsed = latitude;
    work.NodeType = options.trueNode ? -1 : 0;
    work.MoonParallax = options.parallax ? -1 : 0;
    work.Chart.ChartClass = ChartClassReturn;
    work.Chart.TypeParam1 = request.ParamA;
    work.Chart.TypeParam2 = request.ParamB;
    work.Chart.OptionBits = request.OptionFlags;
    work.Chart.TypeParam3 = request.ParamC;
}

// The body, target, count and chart type of a return of types 1, 2 and 5;
// false for a body out of range.
bool PrepareReturnOfBody(const SubsidiaryRequestRecord& request, ReturnSearch& s,
                         CalcChartSlot& work)
{
    const int type = request.ChartType;
    s.add = true;
    if (type == kReturnOfPoint) {
        s.body = request.ParamA;
        // At least 1, because StartPass divides 360 by it.
        s.harmonic = std::max<int>(1, request.ParamC);
        s.count = std::max<int>(1, request.NumberOfReturns);
        // A negative position asks for the body's own place in the base chart; 0 is a real target,
        // the start of the first sign.
        if (request.TargetPosition < 0) {
            s.mode = 1;
        } else {
            s.mode = 0;
            s.target = request.TargetPosition;
            work.Chart.Details.Name = ReturnTargetName(s.body, s.target);
        }
        work.Chart.ChartType = static_cast<std::uint8_t>(s.body == ptMoon  ? ChartTypeLunar
                                                         : s.body == ptSun ? ChartTypeSolar
                                                                           : ChartTypePointReturn);
    } else {
        // Harmonic, count and mode keep their defaults: one full return to the body's base
        // position.
        s.body = type == kReturnSolar ? ptSun : ptMoon;
        work.Chart.ChartType = type == kReturnSolar ? ChartTypeSolar : ChartTypeLunar;
        work.Chart.TypeParam2 = 0;
    }
    work.Chart.TypeParam1 = static_cast<std::uint8_t>(s.body);
    work.Chart.TypeParam3 = static_cast<std::uint8_t>(s.harmonic);
    return s.body >= 1 && s.body <= kFixedPoints;
}

} // namespace

ReturnChartSearch::ReturnChartSearch(int baseSlot, int targetSlot,
                                     const SubsidiaryRequestRecord& request,
                                     const ProgressionSettings& settings,
                                     const CalcSettings& options, KeepChartCallback keep,
                                     ProgressCallback progress, PlaceZoneLookup* zones)
    : state_(std::make_unique<State>())
{
    State& st = *state_;
    st.type = request.ChartType;
    st.targetSlot = targetSlot;
    st.settings = settings;
    st.options = options;
    st.keep = std::move(keep);
    st.request = request;
    // Each early exit leaves started false, so More is false at once and Finish hands back the
    // failed run.
    if (!st.guard.Held() || baseSlot < 1) {
        st.run.failed = true;
        return;
    }
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    // Shared state that MakeChart reads for every return, so it has to stay in force until the
    // search ends.
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);
    st.temp = std::make_unique<TempChartSlot>("CalcReturnChart");
    if (!*st.temp) {
        st.run.failed = true;
        return;
    }
    st.requestBase = ChartSlot(baseSlot);
    st.baseName = TrimBlanks(StripAtNull(st.requestBase.Chart.Details.Name));
    // Zone hours are added to the clock time to get UT: 12:30 with zone 5 is 17.5 hours, or 0.729
    // of a day.
    const double ut0 = (u.hour + u.minute / 60.0 + u.second / 3600.0 + u.zoneHours) / 24 +
                       JulianDayOfDate(u.day, u.month, u.year);
    st.requestJD = ut0 + DeltaT(ut0);
    double latitude = u.latitude;
    if (options.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    PrepareWork(st.work(), st.requestBase, request, st.requestJD, latitude, options);

    ReturnSearch& s = st.s;
    s.progress = std::move(progress);
    s.latitude = latitude;
    s.longitude = u.longitude;
    s.parallax = options.parallax;
    s.precessed = (request.OptionFlags & OptionPrecessionCorrected) != 0;
    s.converse = (request.OptionFlags & OptionConverse) != 0;
    // Moves the request's 0, 1 and 2 to -1, 0 and 1, the values SearchReturn switches on.
    s.occurrence = request.Occurrence - 1;
    st.baseRef = baseSlot;
    const int type = st.type;
    if (type == kReturnSolar || type == kReturnLunar || type == kReturnOfPoint) {
        if (!PrepareReturnOfBody(request, s, st.work())) {
            st.run.failed = true;
            return;
        }
    } else if (type == kReturnWynnKey || type == kReturnProgressedSolar) {
        // The two solar returns around the request moment.
        s.body = ptSun;
        // The first pass finds the return after the request moment, whatever occurrence was asked
        // for, and EndPass then sets -1 for the one before. As add stays false, both are cast in
        // the work slot.
        s.occurrence = 1;
        st.passes = 2;
    } else {
        st.run.failed = true;
        return;
    }
    st.started = true;
    st.StartPass();
}

ReturnChartSearch::~ReturnChartSearch() = default;

bool ReturnChartSearch::More() const
{
    return !state_->Ended();
}

int ReturnChartSearch::Number() const
{
    // After the last Take this is one more than Count, since no new pass sets it back.
    return state_->r;
}

int ReturnChartSearch::Count() const
{
    return state_->s.count;
}

bool ReturnChartSearch::StartsPass() const
{
    return state_->r == 1;
}

// Searches one return and leaves its crossings for Take, which must follow before the search can
// move on. A finished search also answers Failed here, so callers ask More first.
ReturnStep ReturnChartSearch::Next(ReturnCrossings& crossings)
{
    State& st = *state_;
    crossings = ReturnCrossings{};
    st.moments.clear();
    if (st.Ended())
        return st.run.cancelled ? ReturnStep::Cancelled : ReturnStep::Failed;
    if (st.SearchReturn(crossings))
        return ReturnStep::Found;
    return st.run.cancelled ? ReturnStep::Cancelled : ReturnStep::Failed;
}

void ReturnChartSearch::Take(const std::vector<bool>& chosen)
{
    State& st = *state_;
    if (st.Ended())
        return;
    std::vector<double> moments = st.moments;
    // A single crossing is taken without looking at `chosen`. With several, a crossing without a
    // flag counts as refused, and refusing all of them makes no chart for this return.
    if (moments.size() >= 2) {
        std::vector<double> picked;
        for (size_t i = 0; i < moments.size() && i < chosen.size(); ++i)
            if (chosen[i])
                picked.push_back(moments[i]);
        moments = picked;
    }
    // ReturnStart mirrors the stored moment in a converse search, so the mirror of J is stored:
    // with base B, 2B - (2B - J) gives J again.
    if (moments.empty()) {
        // No geocentric crossing near the estimate: no chart for this
        // return, and the next one is searched from beyond it.
        st.work().EphemerisJulianDay = st.s.converse ? 2 * st.base.EphemerisJulianDay - st.J : st.J;
        st.s.occurrence = 1;
    }
    for (double t : moments) {
        st.MakeChart(t);
        if (st.run.failed)
            return;
    }
    st.moments.clear();
    if (++st.r > st.s.count)
        st.EndPass();
}

// Only sets the flag: the next call sees it, and Finish passes it on to SubsidiaryCancelFlag.
void ReturnChartSearch::Cancel()
{
    state_->run.cancelled = true;
}

namespace {

// The Wynn Key or progressed solar chart at the request moment from the two
// solar returns around it (R0 before, R1 after, with the RA of their MCs).
void BuildFromSolarReturns(CalcChartSlot& chart, int slot, int type, const CalcChartSlot& base,
                           double requestJD, double R0, double RA0, double R1, double RA1,
                           const ReturnSearch& s, const ProgressionSettings& settings,
                           const CalcSettings& options)
{
    const int sign = s.converse ? -1 : 1;
    const double M = s.converse ? 2 * base.EphemerisJulianDay - requestJD : requestJD;
    // How far the MC's right ascension advances between the two returns, without whole turns; for
    // a converse search it is measured backwards.
    const double k0 = ModReal(sign * (RA1 - RA0), 360);
    double planetsAt = M, k = sign * k0;
    if (type == kReturnProgressedSolar) {
        const double rate =
            ProgressionRate(kProgressionSecondary, settings.progDay, settings.userProgRate);
        // The planets move at the secondary rate, about a day for a year: halfway between the
        // returns they stand about half a day after R0.
        planetsAt = R0 + rate * (M - R0);
        // One whole turn is added for that extra day. With RA0 10 and RA1 97 the span is 447
        // degrees, so halfway the RAMC is 233.5, against 53.5 for a Wynn Key chart.
        k = sign * (k0 + 360);
    }
    const double T = JulianCenturies1900(M);
    chart.EphemerisJulianDay = M;
    chart.Centuries = T;
    chart.ZodiacOffset = ZodiacOffsetForChart(chart, T, options);
    const double z = chart.ZodiacOffset;
    // Only the points use the progressed moment; the offset, obliquity and RAMC belong to M.
    const double Tp = JulianCenturies1900(planetsAt);
    ComputePoint(chart, 0, 0, Tp, z, options);
    if (s.parallax)
        ApplyMoonParallax(chart, Tp, z, s.latitude, s.longitude);
    // Linear between the returns: it gives RA0 at R0 and RA1 at R1 for both types. R1 must differ
    // from R0, which Finish checks.
    chart.RAMC = ModReal(RA0 + (M - R0) * k / (R1 - R0), 360);
    chart.Obliquity = ObliquityAt(T, options);
    chart.DeltaT = DeltaT(M) * 24;
    // The RAMC comes from interpolation and not from a clock, so the sidereal time is worked back
    // from it: longitude 75 and RAMC 30 give 105 / 15 = 7 hours.
    chart.SiderealTime = ModReal(s.longitude + chart.RAMC, 360) / 15;
    CalcAngles(chart, chart.RAMC, chart.Obliquity, s.latitude, z, options);
    CalcEquatorialPositions(chart, chart.Obliquity, z, 0);
    CalcHouses(chart, chart.RAMC, chart.Obliquity, s.latitude, chart.Chart.HouseSystem, z);
    OrderSelectedPoints(chart, false);
    AssignHousePositions(chart, chart, slot);
    chart.Chart.TypeValue = 0;
}

} // namespace

ReturnRun ReturnChartSearch::Finish()
{
    State& st = *state_;
    if (st.run.cancelled)
        SubsidiaryCancelFlag = true;
    // Types with one pass already have their charts in run.slots; only types 3 and 4 still need
    // one built from their two returns.
    if (!st.started || st.run.failed || st.run.cancelled || !st.done || st.passes == 1)
        return st.run;
    // The second pass left the return before the request moment in the work slot.
    const double R0 = st.work().EphemerisJulianDay, RA0 = st.work().RightAscension[ptMC];
    if (st.R1 == R0) {
        st.run.failed = true;
        return st.run;
    }
    const int slot = st.targetSlot != 0 ? st.targetSlot : TakeNewChartSlot(st.baseRef);
    if (slot < 1)
        return st.run;
    // Read after a slot is taken, and written after the copy below, which brings the work slot's
    // id along.
    const std::int16_t id = ChartIdCounter;
    ChartSlot(slot) = st.work();
    CalcChartSlot& chart = ChartSlot(slot);
    chart.ChartId = id;
    chart.Chart.ChartType = st.type == kReturnWynnKey ? ChartTypeWynnKey : ChartTypeProgressedSolar;
    chart.Chart.TypeParam1 = ptSun;
    chart.Chart.BaseDetails = st.requestBase.Chart.Details;
    chart.Chart.BaseDetails.Name = st.baseName;
    chart.Chart.Details = st.request.Details;
    BuildFromSolarReturns(chart, slot, st.type, st.requestBase, st.requestJD, R0, RA0, st.R1,
                          st.RA1, st.s, st.settings, st.options);
    // A chart calculated into the caller's slot is neither made current nor listed nor passed to
    // keep.
    if (st.targetSlot == 0) {
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        st.run.slots.push_back(slot);
        if (st.keep)
            st.keep(slot);
    }
    return st.run;
}

// Runs the whole search without asking: where a return has several crossings, the single true flag
// takes the first. Finish is called even after a failure or cancel, as it hands over the outcome.
ReturnRun CalcReturnChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                          const ProgressionSettings& settings, const CalcSettings& options,
                          const KeepChartCallback& keep, const ProgressCallback& progress,
                          PlaceZoneLookup* zones)
{
    ReturnChartSearch search(baseSlot, targetSlot, request, settings, options, keep, progress,
                             zones);
    ReturnCrossings crossings;
    while (search.More() && search.Next(crossings) == ReturnStep::Found)
        search.Take(std::vector<bool>(crossings.moments.size() > 0 ? 1 : 0, true));
    return search.Finish();
}

} // namespace zn
