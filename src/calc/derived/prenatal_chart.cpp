// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/prenatal_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/circle_divisions.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Finds prenatal epochs for a birth chart, or births for an epoch chart, by three methods, and
// casts the charts. StartPrenatalSearch checks the request, copies the base chart and prepares the
// record and place; FindPrenatalCandidates then fills the candidate list by the Bailey, quickening
// or Jayne rules and preselects a line. PrenatalChartMaker casts a candidate into a temporary slot
// and, when asked, copies it into the chart list. The steps must run in that order, since each
// works on the PrenatalSearch or the slot that the one before has filled.
constexpr float kMoonSexOrb = 7.0f;
constexpr float kAscendantSexOrb = 4.285714f;

// These types work from a prenatal base chart, whose own moment is not the birth;
// StartPrenatalSearch takes the birth day from the chart's TypeValue instead.
bool CarriesBirthDay(int type)
{
    return type == 22 || type == 25 || type == 26 || type == 28 || type == 34 || type == 35;
}
bool IsBailey(int type)
{
    return type == 16 || type == 18 || type == 21 || type == 36;
}
bool IsQuickening(int type)
{
    return type == 17 || type == 19;
}
// Each type accepted here needs a row in kJaynePeriods, because JayneCandidates uses the row
// without testing for null.
bool IsJayne(int type)
{
    return type == 20 || (type >= 22 && type <= 35);
}
// These types run from epoch to birth. They give natal charts and count their lunar cycles
// forwards.
bool BirthResult(int type)
{
    return type == 18 || type == 19 || type == 36;
}

// One row of the Jayne periods.
struct JaynePeriod {
    int type;
    double days;
    int method;
    int stepBody;   // 3 Sun, 1 Moon (method 1 and 2)
    int stepPoint;  // the base point the step-1 body goes to
    double stepAdd; // added to that point's longitude
    double phase;   // methods 1 and 3: the lunar phase angle
    int phaseMode;  // 0 modulo 360, 1 modulo 180
    int angleBody;
    double angleOffset;
    int anglePoint;
    int angleMode;
};

constexpr JaynePeriod kJaynePeriods[] = {
    {20, 1369.6582465125, 1, ptSun, ptAscendant, 0, 0, 1, ptSun, 180, ptAscendant, 0},
    {22, 3287.17979163, 1, ptSun, ptAscendant, 0, 0, 0, ptSun, 180, ptAscendant, 0},
    {23, 228.3, 2, ptMoon, ptMC, 0, 0, 0, ptSun, 180, ptMC, 0},
    {24, 1826.21099535, 1, ptSun, ptMC, 180, 0, 1, ptSun, 0, ptMC, 0},
    {25, 152.2, 2, ptMoon, ptMC, 0, 0, 0, ptSun, 180, ptMC, 0},
    {26, 2556.69539349, 1, ptSun, ptMC, 180, 0, 0, ptSun, 0, ptMC, 0},
    {27, 334.84, 2, ptMoon, ptVertex, 0, 0, 0, ptSun, 0, ptAscendant, 0},
    {28, 60.88, 2, ptMoon, ptVertex, 0, 0, 0, ptSun, 0, ptAscendant, 0},
    {29, 91.32, 3, 0, 0, 0, 90, 1, ptMoon, 0, ptAscendant, 1},
    {30, 197.86, 3, 0, 0, 0, 90, 1, ptMoon, 0, ptMC, 1},
    {31, 477.908, 3, 0, 0, 0, 180, 0, ptMoon, 0, ptAscendant, 0},
    {32, 678.812, 3, 0, 0, 0, 180, 0, ptSun, 0, ptMC, 0},
    {33, 4821.197027724, 3, 0, 0, 0, 120, 0, ptSun, 0, ptAscendant, 0},
    {34, 2191.45319442, 1, ptSun, ptAscendant, 0, 0, 1, ptMoon, 180, ptAscendant, 0},
    {35, 2921.93759256, 1, ptSun, ptMC, 180, 0, 1, ptMoon, 0, ptMC, 0},
};

// Returns a pointer into the constant table, or null for a type without a row.
const JaynePeriod* JaynePeriodOf(int type)
{
    for (const JaynePeriod& p : kJaynePeriods)
        if (p.type == type)
            return &p;
    return nullptr;
}

// The latitude is the one kept in the search, with the geocentric correction already in it if that
// option is on.
struct Place {
    double latitude = 0, longitude = 0;
    float zone = 0;
};

// The moment is universal time, so the delta T handed on is 0.
DateTimeRecord LocalOfUT(double ut, float zone)
{
    return LocalDateTimeOfJulianDay(ut, zone, 0);
}

// The moment near day S at which the Ascendant is `target`, and the Moon
// there. False when the Ascendant cannot be solved (polar latitudes).
struct EpochTry {
    double jd = 0, ut = 0, moon = 0, mc = 0;
    bool ok = false;
};
EpochTry AscendantMoment(double S, double target, double mcGuess, const CalcChartSlot& zodiac,
                         const Place& place, const CalcSettings& options)
{
    EpochTry t;
    const double T0 = JulianCenturies1900(S);
    const double offset = ZodiacOffsetForChart(zodiac, T0, options);
    double mc = mcGuess;
    // mc goes in as a guess and comes back as the Midheaven of the solution, which is kept in the
    // try below.
    const AscendantTime a = TimeForAscendant(target, place.longitude, place.latitude, S, mc, offset,
                                             place.zone, options);
    if (a.failed)
        return t;
    // Clock time plus zone hours is universal time; delta T is then added, because the Moon is
    // worked out in ephemeris time.
    t.ut = JulianDayOfDate(a.day, a.month, a.year) + (a.clockHours + place.zone) / 24.0;
    t.jd = t.ut + DeltaT(t.ut);
    double latitude = 0;
    MoonLongitudeLatitude(JulianCenturies1900(t.jd),
                          ZodiacOffsetForChart(zodiac, JulianCenturies1900(t.jd), options), t.moon,
                          latitude);
    t.mc = mc;
    // A negative longitude means the Moon could not be calculated, so the try does not count even
    // though the Ascendant was solved.
    t.ok = t.moon >= 0;
    return t;
}

// Signed miss, -90 to 90, with the opposite point counting as a hit too. For a target of 10 and
// the Moon at 185 the result is 5: the Moon has 5 degrees to go to 190. A positive value means
// that a later day brings it closer.
double MoonDeviation(double targetMoon, double moon)
{
    return ModReal(targetMoon - moon + 90, 180) - 90;
}

// Up to three days around S: the first whose Moon is within 5 degrees, else
// a day's move towards the target when it helps, else the first day.
EpochTry ThreePassSearch(double S, double targetAsc, double targetMoon, double mcGuess,
                         const CalcChartSlot& zodiac, const Place& place,
                         const CalcSettings& options)
{
    EpochTry first = AscendantMoment(S, targetAsc, mcGuess, zodiac, place, options);
    if (!first.ok)
        return first;
    const double e1 = MoonDeviation(targetMoon, first.moon);
    if (std::fabs(e1) <= kBaileyFirstDeviation)
        return first;
    // The Moon moves about 13 degrees a day, so a day's step helps only with a large miss. A miss
    // of 9 becomes about -4 and the second day is taken; a miss of 6 becomes about -7 and the
    // first day stays.
    EpochTry second =
        AscendantMoment(S + (e1 > 0 ? 1 : -1), targetAsc, mcGuess, zodiac, place, options);
    if (second.ok && std::fabs(e1) > std::fabs(MoonDeviation(targetMoon, second.moon)))
        return second;
    return first;
}

// The searches go back from their start by this count, so a negative one carries them forwards
// from epoch to birth.
int CycleCount(const SubsidiaryRequestRecord& request, int type)
{
    const int N = request.ParamC;
    return BirthResult(type) ? -N : N;
}

Place PlaceOf(const PrenatalSearch& search)
{
    Place place;
    place.latitude = search.latitude;
    place.longitude = search.longitude;
    place.zone = search.zone;
    return place;
}

void NoChartFound(PrenatalSearch& search)
{
    search.failed = true;
    search.message = {"Unable to find a chart which satisfies required criteria. You may like "
                      "to try choosing a different number of lunar cycles.",
                      msg::Exclamation, "No Chart Found"};
}

// The sex the Bailey birth search takes the base chart to indicate: -1
// female, +1 or 0 male.
int SexIndication(const CalcChartSlot& base)
{
    // Where the two polarities agree, that is the answer, and a neutral Ascendant leaves it to the
    // Moon. In the other cases the places of Ascendant and Midheaven from the Moon decide: with
    // Moon 50, Ascendant 100 and Midheaven 10, the distances are 50 and 320, both tests hold and
    // the result is 1.
    const double moon = base.Longitude[ptMoon], asc = base.Longitude[ptAscendant];
    const bool U = ModReal(asc - moon, 360) <= 180;
    const int m = SexDivisionPolarity(static_cast<float>(moon), kMoonSexOrb);
    const int a = SexDivisionPolarity(static_cast<float>(asc), kAscendantSexOrb);
    if (a == m)
        return a;
    if (a == 0)
        return m;
    return (U == (ModReal(base.Longitude[ptMC] - moon, 360) > 180)) ? 1 : -1;
}

// The Bailey quadrant of the base chart: 1 to 4 by whether the Moon waxes
// (W) and whether it lies above the Ascendant's horizon half (U).
struct BaileyFrame {
    bool W = false, U = false;
    int C = 0;
    int sex = 1; // +1 male, -1 female (the request's Alternative)
    bool birth = false;
    int N = 0;
};

// One epoch try of the Bailey search: the epoch near day S with the
// Ascendant at targetAsc and the Moon near targetMoon, kept when it passes
// the sex test, with the birth time it rectifies to. D moves on by a day
// when the Moon misses by too much.
void BaileyTry(const PrenatalSearch& search, const BaileyFrame& f, int j, double targetAsc,
               double targetMoon, double& D, const CalcSettings& options,
               std::vector<PrenatalCandidate>& out)
{
    const CalcChartSlot& base = search.base;
    const Place place = PlaceOf(search);
    const double asc = base.Longitude[ptAscendant];
    // j counts the sidereal months back from the start and D is the shift in days that brings the
    // Moon to its target.
    const double S = search.birthDay - j * kSiderealMonthDays + D;
    const EpochTry t =
        ThreePassSearch(S, targetAsc, targetMoon, targetAsc - 90, base, place, options);
    if (!t.ok)
        return;
    // The same polarities and quadrant test as in SexIndication, taken here at the epoch found and
    // not at the base chart.
    const int m = SexDivisionPolarity(static_cast<float>(t.moon), kMoonSexOrb);
    const int a = SexDivisionPolarity(static_cast<float>(targetAsc), kAscendantSexOrb);
    const int q =
        ((ModReal(t.mc - t.moon, 360) > 180) == (ModReal(targetAsc - t.moon, 360) <= 180)) ? 1 : -1;
    // Type 21 and the searches for a birth skip the sex test. Otherwise agreeing polarities must
    // match the sex asked for, opposite ones leave it to q, and a neutral Ascendant to the Moon.
    const bool passes = search.type == 21 || f.birth || (a == m && a == f.sex) ||
                        (a == -m && q == f.sex) || (a == 0 && m == f.sex);
    const double e = MoonDeviation(targetMoon, t.moon);
    // This comes before the sex test, so D moves on even for a try that would be dropped there.
    // The try itself is not repeated: the new D serves the next j of the same loop.
    if (std::fabs(e) > kBaileyMaximumDeviation) {
        D += kBaileyDayStep * Sgn(D);
        return;
    }
    if (!passes)
        return;
    // The birth time at which the Ascendant takes up the Moon's miss.
    double mcGuess = base.Longitude[ptMC];
    const AscendantTime r = TimeForAscendant(
        ModReal(asc - e, 360), place.longitude, place.latitude, base.EphemerisJulianDay, mcGuess,
        ZodiacOffsetForChart(base, base.Centuries, options), place.zone, options);
    if (r.failed)
        return;
    PrenatalCandidate p;
    p.jd = t.jd;
    p.local = LocalOfUT(t.ut, place.zone);
    p.targetAscendant = targetAsc;
    p.targetMoon = targetMoon;
    p.mc = t.mc;
    p.moon = t.moon;
    // Both forms give the time from epoch to birth less ten sidereal months, in whole days rounded
    // down. With kTenSiderealMonths as ten times kSiderealMonthDays, j = 10 and D = 2.6 give -2.6
    // and so a key of -3. The sign of the key is what BaileyPreselection goes by.
    const double keyDays = f.birth ? D - kTenSiderealMonths - j * kSiderealMonthDays
                                   : -D - kTenSiderealMonths + j * kSiderealMonthDays;
    p.key = static_cast<int>(std::floor(keyDays));
    int h = 0, mi = 0, se = 0;
    DecimalToDMS(r.clockHours, h, mi, se);
    p.rectifiedTime = FormatTimeText(h, mi, se);
    // The distance in days between the base chart's moment and the rectified one, without its
    // sign. It settles ties between equal keys.
    p.timeDifference =
        std::fabs((base.EphemerisJulianDay - JulianDayOfDate(r.day, r.month, r.year)) -
                  (r.clockHours + place.zone) / 24.0);
    out.push_back(p);
}

void BaileyCandidates(PrenatalSearch& search, const SubsidiaryRequestRecord& request,
                      const CalcSettings& options)
{
    const CalcChartSlot& base = search.base;
    const double moon = base.Longitude[ptMoon], sun = base.Longitude[ptSun];
    const double asc = base.Longitude[ptAscendant];
    BaileyFrame f;
    f.W = ModReal(moon - sun, 360) <= 180;
    f.U = ModReal(asc - moon, 360) <= 180;
    // Odd numbers are the waxing Moon, even ones the waning Moon; the sign of D and the
    // preselection below rest on this.
    f.C = f.W ? (f.U ? 1 : 3) : (f.U ? 2 : 4);
    f.sex = request.Alternative == 1 ? -1 : 1;
    f.birth = BirthResult(search.type);
    f.N = CycleCount(request, search.type);
    const bool W = f.W;
    std::vector<PrenatalCandidate>& c = search.candidates;
    // The four passes pair each end of the Moon's axis as Ascendant target with each end of the
    // Ascendant's axis as Moon target. The waning Moon takes the same pairs in another order.
    for (int k = 1; k <= 4; ++k) {
        const bool odd = k % 2 == 1;
        const double targetAsc = (W && odd) || (!W && !odd) ? moon : ModReal(moon + 180, 360);
        const double targetMoon = (W && k > 2) || (!W && k <= 2) ? ModReal(asc + 180, 360) : asc;
        // d is the way the Moon has to go to its target, and D the same in days. With Moon 100,
        // Sun 40 and Ascendant 150, the first pass has d = 50, about 3.8 days. The third aims at
        // the opposite point, 330, so d grows to 230, about 17.5 days. For the waning Moon d is
        // measured the other way round, and D changes its sign.
        double d = W ? ModReal(asc - moon + 180, 360) - 180 : ModReal(moon - asc, 360) - 180;
        if (k > 2)
            d = d < 0 ? d - 180 : d + 180;
        double D = d * kSiderealMonthDays / 360;
        if (f.C % 2 == 0)
            D = -D;
        // The time from epoch to birth is j months less D. The month on either side of N is tried
        // only when D brings it back to within a month of N; with D at 0, N alone is left.
        for (int j = f.N - 1; j <= f.N + 1; ++j) {
            if ((j == f.N - 1 && D > 0) || (D == 0 && j != f.N) || (j == f.N + 1 && D < 0))
                continue;
            BaileyTry(search, f, j, targetAsc, targetMoon, D, options, c);
        }
    }
    if (c.empty()) {
        NoChartFound(search);
        return;
    }
    // BaileyPreselection needs equal keys side by side. The stable sort keeps candidates with the
    // same key in the order they were found.
    std::stable_sort(
        c.begin(), c.end(),
        [](const PrenatalCandidate& x, const PrenatalCandidate& y) { return x.key < y.key; });
    // The expected side of ten months: shorter for quadrants 1 and 4, longer for 2 and 3. It is
    // turned round for types 18 and 36, whose base chart is the epoch.
    int g = (f.C == 1 || f.C == 4) ? -1 : 1;
    if (search.type == 18 || search.type == 36)
        g = -g;
    // The result counts from 1, with 0 for none; without a choice the first line is preselected.
    const int chosen = BaileyPreselection(c, g);
    search.preselected = static_cast<size_t>(chosen > 0 ? chosen - 1 : 0);
}

void QuickeningCandidate(PrenatalSearch& search, const SubsidiaryRequestRecord& request,
                         const CalcSettings& options)
{
    const CalcChartSlot& base = search.base;
    const double moon = base.Longitude[ptMoon], asc = base.Longitude[ptAscendant];
    const Place place = PlaceOf(search);
    // The day lies a number of quickening months from the start. Near it, the Ascendant and the
    // Moon return to their own places in the base chart, so there is a single candidate and no sex
    // test.
    const double S = search.birthDay - CycleCount(request, search.type) * kQuickeningMonthDays;
    const EpochTry t = ThreePassSearch(S, asc, moon, base.Longitude[ptMC], base, place, options);
    if (!t.ok) {
        NoChartFound(search);
        return;
    }
    PrenatalCandidate p;
    p.jd = t.jd;
    p.local = LocalOfUT(t.ut, place.zone);
    p.moon = t.moon;
    p.targetAscendant = asc;
    p.targetMoon = moon;
    p.mc = t.mc;
    search.candidates.push_back(p);
}

// The Jayne step of methods 1 and 2: the next and the previous moment at
// which the step body reaches its target.
std::vector<PrenatalCandidate> JayneSteps(const JaynePeriod& P, double start, double stepTarget,
                                          const Place& place, const CalcSettings& options)
{
    // Slot 0 holds the later moment and slot 1 the earlier; the doubling stages keep the same
    // order.
    std::vector<PrenatalCandidate> c(2);
    const int body = P.method == 1 ? ptSun : ptMoon;
    const int mode = P.method == 1 ? 0 : 1;
    c[0].jd = FindLongitudeTime(body, start, stepTarget, 1, mode, place.latitude, place.longitude,
                                nullptr, options)
                  .jd;
    c[1].jd = FindLongitudeTime(body, start, stepTarget, -1, mode, place.latitude, place.longitude,
                                nullptr, options)
                  .jd;
    return c;
}

// Each candidate doubled: the lunar phase after and before it.
std::vector<PrenatalCandidate> JaynePhases(const JaynePeriod& P,
                                           const std::vector<PrenatalCandidate>& c,
                                           const Place& place, const CalcSettings& options)
{
    std::vector<PrenatalCandidate> doubled(c.size() * 2);
    // Candidate i becomes 2i (after) and 2i + 1 (before). The test lowers the unsigned index
    // before the body uses it, so the loop ends properly at 0. The Moon's longitude at the phase
    // is kept, because JayneCandidates measures the final Moon against it.
    for (size_t i = c.size(); i-- > 0;) {
        const LunarPhaseResult before = FindLunarPhase(c[i].jd, place.latitude, place.longitude, -1,
                                                       P.phase, -1, P.phaseMode, options);
        const LunarPhaseResult after = FindLunarPhase(c[i].jd, place.latitude, place.longitude, -1,
                                                      P.phase, 1, P.phaseMode, options);
        doubled[2 * i + 1].jd = before.phaseJD;
        doubled[2 * i + 1].keptMoon = before.moonLongitude;
        doubled[2 * i].jd = after.phaseJD;
        doubled[2 * i].keptMoon = after.moonLongitude;
    }
    return doubled;
}

// Each candidate doubled: the body on its angle after and before it.
std::vector<PrenatalCandidate> JayneAngles(const JaynePeriod& P,
                                           const std::vector<PrenatalCandidate>& c,
                                           const Place& place, const CalcSettings& options)
{
    std::vector<PrenatalCandidate> doubled(c.size() * 2);
    for (size_t i = c.size(); i-- > 0;) {
        const TimeSearchResult before =
            FindTimePointOnAngle(P.angleBody, c[i].jd, P.anglePoint, P.angleOffset, -1, P.angleMode,
                                 place.latitude, place.longitude, place.zone, options);
        const TimeSearchResult after =
            FindTimePointOnAngle(P.angleBody, c[i].jd, P.anglePoint, P.angleOffset, 1, P.angleMode,
                                 place.latitude, place.longitude, place.zone, options);
        // The whole candidate is copied before its moment is replaced, so the Moon kept from the
        // phase stage goes along.
        doubled[2 * i + 1] = c[i];
        doubled[2 * i + 1].jd = before.jd;
        doubled[2 * i] = c[i];
        doubled[2 * i].jd = after.jd;
    }
    return doubled;
}

void JayneCandidates(PrenatalSearch& search, const CalcSettings& options)
{
    const CalcChartSlot& base = search.base;
    const Place place = PlaceOf(search);
    const JaynePeriod& P = *JaynePeriodOf(search.type);
    // The search starts the row's number of days before birth; later stages look on both sides of
    // that moment.
    const double start = search.birthDay - P.days;
    std::vector<PrenatalCandidate> c(1);
    c[0].jd = start;
    double stepTarget = 0;
    // Method 3 has no step and leaves the target at 0. With the base Midheaven at 350, type 24
    // adds 180 and gets 170.
    if (P.method == 1 || P.method == 2)
        stepTarget = ModReal(base.Longitude[P.stepPoint] + P.stepAdd, 360);
    if (P.method == 1)
        c = JayneSteps(P, start, stepTarget, place, options);
    // The phase stage works on the step's moments for method 1 and on the start itself for method
    // 3. The other branch is the Moon step of method 2, which has no phase.
    if (P.method == 1 || P.method == 3)
        c = JaynePhases(P, c, place, options);
    else
        c = JayneSteps(P, start, stepTarget, place, options);
    c = JayneAngles(P, c, place, options);
    for (PrenatalCandidate& p : c) {
        const double T = JulianCenturies1900(p.jd);
        double L = 0, latitude = 0;
        MoonLongitudeLatitude(T, ZodiacOffsetForChart(base, T, options), L, latitude);
        p.moon = L;
        // Method 2 measures the Moon from its step target and lets the opposite point count as
        // well. The others measure it from its place at the phase over the full circle: 5 against
        // 355 gives 10, not -350.
        p.deviation = P.method == 2 ? ModReal(L - stepTarget + 90, 180) - 90
                                    : ModReal(L - p.keptMoon + 180, 360) - 180;
        // Positive when the candidate lies before the start moment, negative when it lies after.
        p.days = start - p.jd;
        p.local = LocalDateTimeOfJulianDay(p.jd, place.zone, DeltaT(p.jd));
    }
    search.candidates = c;
    search.preselected = 0;
}

} // namespace

std::string SignedDaysText(int days)
{
    // The sign is printed apart and the number padded to two digits: 3 gives "+03", 0 gives "+00"
    // and -12 gives "-12".
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d", days < 0 ? '-' : '+', std::abs(days));
    return text;
}

std::string SignedTenthsText(double value)
{
    const std::string text = FormatFixed(std::fabs(value), 1);
    // The sign is decided after rounding, so -0.04 reads "+0.0" and not "-0.0", while -0.26 reads
    // "-0.3".
    const bool negative = value < 0 && text != "0.0";
    return (negative ? "-" : "+") + text;
}

int BaileyPreselection(const std::vector<PrenatalCandidate>& sorted, int expectedSign)
{
    // The first candidate of the expected sign from the end the sign points
    // to; the next one of that sign ends the scan, and replaces it when its
    // key is the same and its time difference smaller. 0 stands for none
    // chosen, so that a match in the first line stands like any other.
    const int count = static_cast<int>(sorted.size());
    int chosen = 0;
    // With keys -5, -2, -2, 4 and a negative sign the scan starts at the end, passes over 4 and
    // takes the third line. The second has the same key and replaces it if its time difference is
    // smaller, and the scan stops there. A key of 0 counts as positive.
    for (int n = 0; n < count; ++n) {
        const int i = expectedSign > 0 ? n : count - 1 - n;
        const PrenatalCandidate& p = sorted[static_cast<size_t>(i)];
        if (expectedSign > 0 ? p.key < 0 : p.key >= 0)
            continue;
        if (chosen == 0) {
            chosen = i + 1;
            continue;
        }
        const PrenatalCandidate& was = sorted[static_cast<size_t>(chosen - 1)];
        if (p.key == was.key && p.timeDifference < was.timeDifference)
            chosen = i + 1;
        break;
    }
    return chosen;
}

PrenatalSearch StartPrenatalSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                                   const CalcSettings& options, PlaceZoneLookup* zones)
{
    PrenatalSearch search;
    const int type = request.ChartType;
    search.type = type;
    if (baseSlot < 1 || baseSlot > kChartSlots ||
        !(IsBailey(type) || IsQuickening(type) || IsJayne(type))) {
        search.failed = true;
        return search;
    }
    search.kind = IsBailey(type)       ? PrenatalListKind::Bailey
                  : IsQuickening(type) ? PrenatalListKind::Quickening
                                       : PrenatalListKind::Jayne;
    // The search keeps its own copy of the base, so later stages do not depend on what the slot
    // holds by then.
    search.base = ChartSlot(baseSlot);
    const CalcChartSlot& base = search.base;
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);

    // The birth day: a prenatal base of these types carries it; any other
    // base is the birth itself.
    search.birthDay = base.EphemerisJulianDay;
    if (CarriesBirthDay(type)) {
        search.birthDay = base.Chart.TypeValue;
        // A TypeValue of 0 means that no birth day was stored, and without one there is no moment
        // to count from.
        if (search.birthDay == 0) {
            search.failed = true;
            search.message = {
                "The birth date is not stored with this prenatal chart, but is required "
                "for this calculation - you must re-calculate this base prenatal chart "
                "before trying again.",
                msg::Critical, "Cannot Proceed"};
            return search;
        }
    }
    // The correction is made once, here; the searches take this latitude as it stands.
    search.latitude =
        u.latitude + (options.geocentric ? GeocentricLatitudeCorrection(u.latitude) : 0);
    search.longitude = u.longitude;
    search.zone = u.zoneHours;

    // The record every chart of the run starts from.
    ChartRecord& record = search.record;
    record = base.Chart;
    // Searches for a birth give plain natal charts, the others prenatal charts that keep the
    // request type as their chart type.
    record.ChartClass = BirthResult(type) ? ChartClassNatal : ChartClassPreNatal;
    record.ChartType = BirthResult(type) ? static_cast<std::uint8_t>(ChartTypeChart)
                                         : static_cast<std::uint8_t>(type);
    record.Details = request.Details;
    record.Details.Name = StripAtNull(base.Chart.Details.Name);
    // The base chart's details go along as a record of its origin, while place and zone come from
    // the request.
    record.BaseDetails = base.Chart.Details;
    record.TypeVariant = record.TypeParam1 = record.TypeParam2 = record.TypeParam3 = 0;
    record.OptionBits = 0;
    record.CommentLink = 0; // the base chart's comment stays with the base
    // Stores the start day with the chart, where a later search of a CarriesBirthDay type looks
    // for it.
    record.TypeValue = search.birthDay;
    if (type == 18) {
        search.confirmSex = true;
        search.sexIndication = SexIndication(base);
    }
    return search;
}

void FindPrenatalCandidates(PrenatalSearch& search, const SubsidiaryRequestRecord& request,
                            const CalcSettings& options)
{
    // Emptied first, so a search already started can be run again, for example with another number
    // of cycles.
    search.candidates.clear();
    switch (search.kind) {
    case PrenatalListKind::Bailey:
        BaileyCandidates(search, request, options);
        break;
    case PrenatalListKind::Quickening:
        QuickeningCandidate(search, request, options);
        break;
    case PrenatalListKind::Jayne:
        JayneCandidates(search, options);
        break;
    }
}

// The temporary slot is taken once and used again by each Cast.
PrenatalChartMaker::PrenatalChartMaker(const PrenatalSearch& search)
    : search_(search), temp_("CalcPrenatalChart")
{
}

// Overwrites the chart of the Cast before. The date comes from the candidate, everything else from
// the record made at the start. False means there is no slot or the calculation did not end in it,
// and nothing should be listed then.
bool PrenatalChartMaker::Cast(const PrenatalCandidate& candidate, const CalcSettings& options)
{
    if (!temp_)
        return false;
    ChartRecord chart = search_.record;
    chart.Details.DateTime = candidate.local;
    if (CalcRadixChart(chart, "", EventList{}, "", 0, temp_.number(), options) != temp_.number())
        return false;
    temp_.slot().Saved = 0;
    return true;
}

// Copies whatever the last Cast left in the temporary slot, so a successful Cast must come first.
int PrenatalChartMaker::List()
{
    // Chart ids are 16 bits wide; at the highest one nothing is listed, as the next id would
    // overflow.
    if (!temp_ || ChartIdCounter == INT16_MAX)
        return 0;
    const std::int16_t id = NextChartId();
    const int listed = TakeChartSlot();
    CopyChartSlot(temp_.number(), listed, true, true);
    // These follow the copy, which would otherwise overwrite them with the numbers of the
    // temporary slot.
    ChartSlot(listed).ChartId = id;
    ChartSlot(listed).HouseSlot = static_cast<std::int16_t>(listed);
    CurrentChartSlot = static_cast<std::int16_t>(listed);
    return listed;
}

} // namespace zn
