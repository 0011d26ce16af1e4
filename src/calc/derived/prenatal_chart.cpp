#include "calc/derived/prenatal_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/chart/angles.h"
#include "calc/chart/chart_selection.h"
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

constexpr float kMoonSexOrb = 7.0f;
constexpr float kAscendantSexOrb = 4.285714f;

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
bool IsJayne(int type)
{
    return type == 20 || (type >= 22 && type <= 35);
}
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

const JaynePeriod* JaynePeriodOf(int type)
{
    for (const JaynePeriod& p : kJaynePeriods)
        if (p.type == type)
            return &p;
    return nullptr;
}

struct Place {
    double latitude = 0, longitude = 0;
    float zone = 0;
};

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
    const AscendantTime a = TimeForAscendant(target, place.longitude, place.latitude, S, mc, offset,
                                             place.zone, options);
    if (a.failed)
        return t;
    t.ut = JulianDayOfDate(a.day, a.month, a.year) + (a.clockHours + place.zone) / 24.0;
    t.jd = t.ut + DeltaT(t.ut);
    double latitude = 0;
    MoonLongitudeLatitude(JulianCenturies1900(t.jd),
                          ZodiacOffsetForChart(zodiac, JulianCenturies1900(t.jd), options), t.moon,
                          latitude);
    t.mc = mc;
    t.ok = t.moon >= 0;
    return t;
}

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
    EpochTry second =
        AscendantMoment(S + (e1 > 0 ? 1 : -1), targetAsc, mcGuess, zodiac, place, options);
    if (second.ok && std::fabs(e1) > std::fabs(MoonDeviation(targetMoon, second.moon)))
        return second;
    return first;
}

std::string BaseDetailsText(const CalcChartSlot& c, bool withZone)
{
    const ChartDetails& d = c.Chart.Details;
    std::string text =
        DateRecordText(d.DateTime, d.CalendarStyle) + " " + TimeRecordText(d.DateTime);
    if (withZone) {
        text += " " + TrimTrailingBlanks(d.Zone.abbreviation);
    }
    return text;
}

std::string PositionsText(const CalcChartSlot& c)
{
    return "Asc " + ZodiacDegMinText(c.Longitude[ptAscendant]) + "\r\nMon " +
           ZodiacDegMinText(c.Longitude[ptMoon]) + "\r\nSun " +
           ZodiacDegMinText(c.Longitude[ptSun]);
}

} // namespace

std::string SignedDaysText(int days)
{
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d", days < 0 ? '-' : '+', std::abs(days));
    return text;
}

std::string SignedTenthsText(double value)
{
    const std::string text = FormatFixed(std::fabs(value), 1);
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

PrenatalRun CalcPrenatalChart(int baseSlot, const SubsidiaryRequestRecord& request,
                              const CalcSettings& options, const SpecialChartKeep& keep,
                              PlaceZoneLookup* zones)
{
    PrenatalRun run;
    const int type = request.ChartType;
    if (baseSlot < 1 || baseSlot > kChartSlots ||
        !(IsBailey(type) || IsQuickening(type) || IsJayne(type))) {
        run.failed = true;
        return run;
    }
    const CalcChartSlot base = ChartSlot(baseSlot);
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);

    // The birth day: a prenatal base of these types carries it; any other
    // base is the birth itself.
    double birthDay = base.EphemerisJulianDay;
    if (CarriesBirthDay(type)) {
        birthDay = base.Chart.TypeValue;
        if (birthDay == 0) {
            ShowMessage("The birth date is not stored with this prenatal chart, but is required "
                        "for this calculation - you must re-calculate this base prenatal chart "
                        "before trying again.",
                        msg::Critical, "Cannot Proceed");
            run.failed = true;
            return run;
        }
    }

    Place place;
    place.latitude =
        u.latitude + (options.geocentric ? GeocentricLatitudeCorrection(u.latitude) : 0);
    place.longitude = u.longitude;
    place.zone = u.zoneHours;

    // The record every chart of the run starts from.
    ChartRecord record = base.Chart;
    record.ChartClass = BirthResult(type) ? ChartClassNatal : ChartClassPreNatal;
    record.ChartType = BirthResult(type) ? static_cast<std::uint8_t>(ChartTypeChart)
                                         : static_cast<std::uint8_t>(type);
    record.Details = request.Details;
    record.Details.Name = StripAtNull(base.Chart.Details.Name);
    record.BaseDetails = base.Chart.Details;
    record.TypeVariant = record.TypeParam1 = record.TypeParam2 = record.TypeParam3 = 0;
    record.OptionBits = 0;
    record.CommentLink = 0; // the base chart's comment stays with the base
    record.TypeValue = birthDay;

    int N = request.ParamC;
    if (BirthResult(type))
        N = -N;

    const double moon = base.Longitude[ptMoon], sun = base.Longitude[ptSun];
    const double asc = base.Longitude[ptAscendant];
    const double mcBase = base.Longitude[ptMC];
    ChartSelectionList list;
    list.caption = "Prenatal Selection";
    std::vector<PrenatalCandidate>& c = run.candidates;

    if (IsBailey(type)) {
        const bool W = ModReal(moon - sun, 360) <= 180;
        const bool U = ModReal(asc - moon, 360) <= 180;
        const int C = W ? (U ? 1 : 3) : (U ? 2 : 4);
        const int s = request.Alternative == 1 ? -1 : 1;
        const bool birth = BirthResult(type);
        if (type == 18) {
            const int m = SexDivisionPolarity(static_cast<float>(moon), kMoonSexOrb);
            const int a = SexDivisionPolarity(static_cast<float>(asc), kAscendantSexOrb);
            int p = 0;
            if (a == m)
                p = a;
            else if (a == 0)
                p = m;
            else
                p = (U == (ModReal(mcBase - moon, 360) > 180)) ? 1 : -1;
            if (ShowMessage("This chart indicates that the sex of the subject will be " +
                                std::string(p == -1 ? "FE" : "") + "MALE.",
                            msg::OKCancel | msg::Information, "Confirm Sex") == msg::Cancel) {
                run.cancelled = true;
                return run;
            }
        }
        for (int k = 1; k <= 4; ++k) {
            const bool odd = k % 2 == 1;
            const double targetAsc = (W && odd) || (!W && !odd) ? moon : ModReal(moon + 180, 360);
            const double targetMoon =
                (W && k > 2) || (!W && k <= 2) ? ModReal(asc + 180, 360) : asc;
            double d = W ? ModReal(asc - moon + 180, 360) - 180 : ModReal(moon - asc, 360) - 180;
            if (k > 2)
                d = d < 0 ? d - 180 : d + 180;
            double D = d * kSiderealMonthDays / 360;
            if (C % 2 == 0)
                D = -D;
            for (int j = N - 1; j <= N + 1; ++j) {
                if ((j == N - 1 && D > 0) || (D == 0 && j != N) || (j == N + 1 && D < 0))
                    continue;
                const double S = birthDay - j * kSiderealMonthDays + D;
                const EpochTry t =
                    ThreePassSearch(S, targetAsc, targetMoon, targetAsc - 90, base, place, options);
                if (!t.ok)
                    continue;
                const int m = SexDivisionPolarity(static_cast<float>(t.moon), kMoonSexOrb);
                const int a = SexDivisionPolarity(static_cast<float>(targetAsc), kAscendantSexOrb);
                const int q = ((ModReal(t.mc - t.moon, 360) > 180) ==
                               (ModReal(targetAsc - t.moon, 360) <= 180))
                                  ? 1
                                  : -1;
                const bool passes = type == 21 || birth || (a == m && a == s) ||
                                    (a == -m && q == s) || (a == 0 && m == s);
                const double e = MoonDeviation(targetMoon, t.moon);
                if (std::fabs(e) > kBaileyMaximumDeviation) {
                    D += kBaileyDayStep * Sgn(D);
                    continue;
                }
                if (!passes)
                    continue;
                // The birth time at which the Ascendant takes up the Moon's
                // miss.
                double mcGuess = mcBase;
                const AscendantTime r = TimeForAscendant(
                    ModReal(asc - e, 360), place.longitude, place.latitude, base.EphemerisJulianDay,
                    mcGuess, ZodiacOffsetForChart(base, base.Centuries, options), place.zone,
                    options);
                if (r.failed)
                    continue;
                PrenatalCandidate p;
                p.jd = t.jd;
                p.local = LocalOfUT(t.ut, place.zone);
                p.targetAscendant = targetAsc;
                p.targetMoon = targetMoon;
                p.mc = t.mc;
                p.moon = t.moon;
                const double keyDays = birth ? D - kTenSiderealMonths - j * kSiderealMonthDays
                                             : -D - kTenSiderealMonths + j * kSiderealMonthDays;
                p.key = static_cast<int>(std::floor(keyDays));
                int h = 0, mi = 0, se = 0;
                DecimalToDMS(r.clockHours, h, mi, se);
                p.rectifiedTime = FormatTimeText(h, mi, se);
                p.timeDifference =
                    std::fabs((base.EphemerisJulianDay - JulianDayOfDate(r.day, r.month, r.year)) -
                              (r.clockHours + place.zone) / 24.0);
                c.push_back(p);
            }
        }
        if (c.empty()) {
            ShowMessage("Unable to find a chart which satisfies required criteria. You may like "
                        "to try choosing a different number of lunar cycles.",
                        msg::Exclamation, "No Chart Found");
            run.failed = true;
            return run;
        }
        std::stable_sort(
            c.begin(), c.end(),
            [](const PrenatalCandidate& x, const PrenatalCandidate& y) { return x.key < y.key; });
        for (const PrenatalCandidate& p : c)
            list.lines.push_back(SignedDaysText(p.key) + " Days - Rectified Time " +
                                 p.rectifiedTime);
        int g = (C == 1 || C == 4) ? -1 : 1;
        if (type == 18 || type == 36)
            g = -g;
        const int chosen = BaileyPreselection(c, g);
        list.selected.assign(c.size(), false);
        list.selected[static_cast<size_t>(chosen > 0 ? chosen - 1 : 0)] = true;
        list.label = "Original Natal Chart:\r\n" + BaseDetailsText(base, false);
    } else if (IsQuickening(type)) {
        const double S = birthDay - N * kQuickeningMonthDays;
        const EpochTry t = ThreePassSearch(S, asc, moon, mcBase, base, place, options);
        if (!t.ok) {
            ShowMessage("Unable to find a chart which satisfies required criteria. You may like "
                        "to try choosing a different number of lunar cycles.",
                        msg::Exclamation, "No Chart Found");
            run.failed = true;
            return run;
        }
        PrenatalCandidate p;
        p.jd = t.jd;
        p.local = LocalOfUT(t.ut, place.zone);
        p.moon = t.moon;
        p.targetAscendant = asc;
        p.targetMoon = moon;
        p.mc = t.mc;
        c.push_back(p);
    } else {
        const JaynePeriod& P = *JaynePeriodOf(type);
        const double start = birthDay - P.days;
        c.push_back(PrenatalCandidate{});
        c[0].jd = start;
        double stepTarget = 0;
        if (P.method == 1 || P.method == 2)
            stepTarget = ModReal(base.Longitude[P.stepPoint] + P.stepAdd, 360);
        if (P.method == 1) {
            const TimeSearchResult next = FindLongitudeTime(
                ptSun, start, stepTarget, 1, 0, place.latitude, place.longitude, nullptr, options);
            const TimeSearchResult previous = FindLongitudeTime(
                ptSun, start, stepTarget, -1, 0, place.latitude, place.longitude, nullptr, options);
            c.assign(2, PrenatalCandidate{});
            c[0].jd = next.jd;
            c[1].jd = previous.jd;
        }
        if (P.method == 1 || P.method == 3) {
            std::vector<PrenatalCandidate> doubled(c.size() * 2);
            for (size_t i = c.size(); i-- > 0;) {
                const LunarPhaseResult before =
                    FindLunarPhase(c[i].jd, place.latitude, place.longitude, -1, P.phase, -1,
                                   P.phaseMode, options);
                const LunarPhaseResult after = FindLunarPhase(
                    c[i].jd, place.latitude, place.longitude, -1, P.phase, 1, P.phaseMode, options);
                doubled[2 * i + 1].jd = before.phaseJD;
                doubled[2 * i + 1].keptMoon = before.moonLongitude;
                doubled[2 * i].jd = after.phaseJD;
                doubled[2 * i].keptMoon = after.moonLongitude;
            }
            c = doubled;
        } else {
            const TimeSearchResult next = FindLongitudeTime(
                ptMoon, start, stepTarget, 1, 1, place.latitude, place.longitude, nullptr, options);
            const TimeSearchResult previous =
                FindLongitudeTime(ptMoon, start, stepTarget, -1, 1, place.latitude, place.longitude,
                                  nullptr, options);
            c.assign(2, PrenatalCandidate{});
            c[0].jd = next.jd;
            c[1].jd = previous.jd;
        }
        std::vector<PrenatalCandidate> doubled(c.size() * 2);
        for (size_t i = c.size(); i-- > 0;) {
            const TimeSearchResult before = FindTimePointOnAngle(
                P.angleBody, c[i].jd, P.anglePoint, P.angleOffset, -1, P.angleMode, place.latitude,
                place.longitude, place.zone, options);
            const TimeSearchResult after = FindTimePointOnAngle(
                P.angleBody, c[i].jd, P.anglePoint, P.angleOffset, 1, P.angleMode, place.latitude,
                place.longitude, place.zone, options);
            doubled[2 * i + 1] = c[i];
            doubled[2 * i + 1].jd = before.jd;
            doubled[2 * i] = c[i];
            doubled[2 * i].jd = after.jd;
        }
        c = doubled;
        for (PrenatalCandidate& p : c) {
            const double T = JulianCenturies1900(p.jd);
            double L = 0, latitude = 0;
            MoonLongitudeLatitude(T, ZodiacOffsetForChart(base, T, options), L, latitude);
            p.moon = L;
            p.deviation = P.method == 2 ? ModReal(L - stepTarget + 90, 180) - 90
                                        : ModReal(L - p.keptMoon + 180, 360) - 180;
            p.days = start - p.jd;
            p.local = LocalDateTimeOfJulianDay(p.jd, place.zone, DeltaT(p.jd));
            list.lines.push_back(SignedTenthsText(p.days) + " Days / " +
                                 SignedTenthsText(p.deviation) + " Degs");
        }
        list.selected.assign(c.size(), false);
        list.selected[0] = true;
        list.label = "Original Chart:\r\n" + BaseDetailsText(base, false);
    }

    if (!list.lines.empty() && !ChooseChartLines(list)) {
        run.cancelled = true;
        CancelRequested = false;
        SubsidiaryCancelFlag = true;
        return run;
    }
    std::vector<size_t> picked;
    for (size_t i = 0; i < c.size(); ++i)
        if (list.lines.empty() || list.selected[i])
            picked.push_back(i);

    TempChartSlot temp("CalcPrenatalChart");
    if (!temp) {
        run.failed = true;
        return run;
    }
    for (size_t i : picked) {
        ChartRecord chart = record;
        chart.Details.DateTime = c[i].local;
        if (CalcRadixChart(chart, "", EventList{}, "", 0, temp.number(), options) !=
            temp.number()) {
            run.failed = true;
            return run;
        }
        CalcChartSlot& made = temp.slot();
        made.Saved = 0;
        if (picked.size() == 1) {
            const std::string text = StripAtNull(chart.Details.Name) +
                                     "\r\n\r\nBase Details: \r\n" + BaseDetailsText(base, true) +
                                     "\r\n" + PositionsText(base) +
                                     "\r\n\r\nDerived Details: \r\n" +
                                     BaseDetailsText(made, false) + "\r\n" + PositionsText(made);
            if (ShowMessage(text, msg::OKCancel | msg::Information, "Prenatal Chart Found") ==
                msg::Cancel) {
                run.cancelled = true;
                return run;
            }
        }
        if (ChartIdCounter == INT16_MAX) {
            run.failed = true;
            return run;
        }
        const std::int16_t id = NextChartId();
        const int listed = TakeChartSlot();
        CopyChartSlot(temp.number(), listed, true, true);
        ChartSlot(listed).ChartId = id;
        ChartSlot(listed).HouseSlot = static_cast<std::int16_t>(listed);
        CurrentChartSlot = static_cast<std::int16_t>(listed);
        run.charts.push_back(listed);
        if (keep)
            keep(listed);
    }
    return run;
}

} // namespace zn
