// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/progressed_chart.h"

#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/declination_arcs.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/time_searches.h"
#include "core/basic/error_text.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Builds transit, progressed and directed charts from a base chart and a requested moment.
// CalcProgressedChart turns the days between the two into an interval of motion, adds it to the
// base moment, and computes positions for the resulting date in a target slot. Transits then take
// the angles of that moment, progressions get theirs from ProgressAngles, and DirectChart replaces
// points and cusps with relocated base positions moved by one arc. The planets must be in the slot
// before either helper runs, and both hand the resulting RAMC back through a reference that is
// stored at the end.
constexpr double kHalfMonth = 13.66; // rounding term of the true tertiary month count

// Turns centuries from 1900 back into a Julian day, which ZodiacOffset takes: T = 1 gives 36525 +
// 2415020 = 2451545.
double JulianDayOfCenturies(double T)
{
    return T * 36525 + 2415020;
}

// Directed chart after the planets of the progressed moment are in `chart`:
// every point and cusp of the base chart, relocated, plus one arc.
void DirectChart(CalcChartSlot& chart, const CalcChartSlot& base, int chartType, double rate,
                 double elapsed, double longitudeDifference, bool placeDiffers, double interval,
                 double& ramc, double obliquity, double latitude, double zodiacOffset,
                 bool converse, double& declinationArc, const CalcSettings& options)
{
    // Relocation works on a copy of the base, with the obliquity and zodiac offset of the base
    // moment. Only the place changes, so the arc added later is motion alone and not a mixture of
    // motion and change of place.
    CalcChartSlot relocated = base;
    const double Tb = JulianCenturies1900(relocated.EphemerisJulianDay);
    const double obliquityB = ObliquityAt(Tb, options);
    const double ramcB = Norm360(longitudeDifference + relocated.RAMC);
    const double offsetB = relocated.Chart.Zodiac != kTropicalZodiac
                               ? ZodiacOffsetForChart(relocated, Tb, options)
                               : 0.0;
    CalcAngles(relocated, ramcB, obliquityB, latitude, offsetB, options);
    CalcHouses(relocated, ramcB, obliquityB, latitude, relocated.Chart.HouseSystem, offsetB);

    // Progresses the angles by method 1, which the Ascendant and Vertex arcs below need as their
    // end point. It also replaces the caller's ramc. The angles written here are overwritten by
    // the loop further down.
    ProgressAngles(placeDiffers, longitudeDifference, interval, ramc, obliquity, latitude,
                   zodiacOffset, base, chart, 1, options);

    int p = ptSun;
    double arc = 0;
    declinationArc = 0;
    switch (chartType) {
    case ChartTypeSolarArc:
    case ChartTypeAscArc:
    case ChartTypeVertexArc:
        p = chartType == ChartTypeSolarArc ? ptSun
            : chartType == ChartTypeAscArc ? ptAscendant
                                           : ptVertex;
        // Norm360 carries the arc across 0 Aries: a relocated Sun at 350 and a progressed Sun at
        // 20 differ by -330, which becomes 30. The rate then scales that arc.
        arc = Norm360(chart.Longitude[p] - relocated.Longitude[p]) * rate;
        declinationArc = DeclinationArc(p, relocated, chart, converse) * rate;
        break;
    case ChartTypeUserArcRate:
        // The rate is in degrees per year and elapsed is in days: a rate of 1 over ten tropical
        // years gives 10 degrees. For a converse chart elapsed is already negated, so the arc runs
        // backwards.
        arc = rate * elapsed / kTropicalYear;
        break;
    case ChartTypeUserArc:
        arc = rate;
        break;
    case ChartTypeProfection:
        // One sign of 30 degrees per year, so after 12 years the points are back where they began.
        arc = elapsed * 30 / kTropicalYear;
        break;
    default:
        break;
    }

    // Read before the loop, which overwrites these entries. The whole figure moves as one, so
    // every point gets the speed of the point that sets the arc, or the Sun's when the arc is not
    // taken from a point.
    const double speed = chart.LongitudeSpeed[p], latitudeSpeed = chart.LatitudeSpeed[p];
    for (int i = 1; i <= PointCount && i <= kMaxPoints; ++i) {
        chart.Longitude[i] = Norm360(arc + relocated.Longitude[i]);
        chart.LongitudeSpeed[i] = speed;
        chart.Latitude[i] = relocated.Latitude[i];
        chart.LatitudeSpeed[i] = latitudeSpeed;
        chart.Declination[i] = relocated.Declination[i];
        chart.Retrograde[i] = 0;
    }
    // A zero arc leaves the copied declinations alone, and the caller then runs
    // CalcEquatorialPositions instead.
    if (declinationArc != 0)
        DirectDeclinations(declinationArc, relocated, chart);
    for (int h = 1; h <= 12; ++h)
        chart.Cusps[h] = Norm360(arc + relocated.Cusps[h]);
    chart.Cusp1IsAscendant = relocated.Cusp1IsAscendant;
    chart.Cusp10IsMC = relocated.Cusp10IsMC;
}

} // namespace

ProgressionSettings ProgressionOptions(const CalcSettings& options)
{
    ProgressionSettings settings;
    settings.relocateLatOnly = options.relocateLatOnly;
    settings.progDay = options.progDay;
    settings.userProgRate = options.userProgRate;
    return settings;
}

// Returns days of progressed motion per day of life, the factor that elapsed days are multiplied
// by. By default one day stands for one year, so ten tropical years give an interval of 10 days.
// The day type affects only the tertiary and default rates, and a user rate of zero or less falls
// back to the default user rate.
double ProgressionRate(int progressionType, int dayType, double userRate)
{
    const bool bija = dayType == 1;
    const double d = bija ? kBijaDayFactor : 1.0;
    switch (progressionType) {
    case kProgressionTertiary:
        return d / (bija ? kLunarMonthBija : kLunarMonth);
    case kProgressionMinor:
        return kLunarMonth / kTropicalYear;
    case kProgressionUser:
        return userRate > 0 ? userRate : kDefaultUserProgRate;
    case kProgressionOneToOne:
        return 1.0;
    default:
        return d / (bija ? kSiderealYear : kTropicalYear);
    }
}

// Methods 1 and 3 move the MC in longitude and derive the RAMC from it; 2 and 4 move the RAMC
// directly. Methods 1 and 2 take the arc from the Sun, so the chart's Sun must already be
// computed; 3 and 4 use a mean rate times the interval. Any other method keeps the RAMC passed in
// and only computes the angles for it.
void ProgressAngles(bool placeDiffers, double longitudeDifference, double interval, double& ramc,
                    double obliquity, double latitude, double zodiacOffset,
                    const CalcChartSlot& base, CalcChartSlot& chart, int method,
                    const CalcSettings& options)
{
    switch (method) {
    case 1:
    case 3: {
        const double arc = method == 1 ? Norm360(chart.Longitude[ptSun] - base.Longitude[ptSun])
                                       : interval * kMeanAngleRate;
        double baseMC = base.Longitude[ptMC];
        // At another longitude the base chart's stored MC no longer applies, so it is found again
        // from the shifted RAMC. The Ascendant that comes with it is not used.
        if (placeDiffers) {
            double ascendant = 0;
            CalcMCAndAscendant(Norm360(base.RAMC + longitudeDifference), obliquity, latitude,
                               zodiacOffset, ascendant, baseMC, options.mcAlwaysAbove);
        }
        RAMCFromMC(Norm360(baseMC + arc), zodiacOffset, obliquity, ramc, latitude);
        break;
    }
    case 2:
    case 4: {
        double arc;
        if (method == 2) {
            // The conversion to right ascension needs a longitude counted from the equinox, so the
            // zodiac offset is taken out first.
            const double lambda = chart.Longitude[ptSun] - zodiacOffset;
            // ArcTan2 takes the cosine part first and the sine part second; swapping them would
            // mirror the angle. Longitude 90 gives parts 0 and cos(obliquity), hence right
            // ascension 90. The Sun's latitude is treated as zero.
            const double ra = Norm360(ArcTan2(CosDeg(lambda), CosDeg(obliquity) * SinDeg(lambda)) /
                                      DegToRadFactor);
            chart.RightAscension[ptSun] = ra;
            arc = Norm360(ra - base.RightAscension[ptSun]);
        } else {
            arc = interval * kMeanAngleRate;
        }
        ramc = Norm360(base.RAMC + longitudeDifference + arc);
        break;
    }
    default:
        break;
    }
    CalcAngles(chart, ramc, obliquity, latitude, zodiacOffset, options);
}

int CalcProgressedChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                        const ProgressionSettings& settings, const CalcSettings& options)
{
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    const bool converse = (request.OptionFlags & OptionConverse) != 0;
    bool precessed = (request.OptionFlags & OptionPrecessionCorrected) != 0;
    const int chartClass = request.ChartClass;

    // The requested moment in ephemeris time, and the interval of motion.
    double timeOfDay = u.hour + u.minute / 60.0 + u.second / 3600.0 + u.zoneHours;
    int day = u.day, month = u.month, year = u.year;
    const double deltaTHours = DeltaT(JulianDayOfDateTime(day, month, year, timeOfDay)) * 24;
    AddHoursToDate(deltaTHours, timeOfDay, day, month, year);
    const double J =
        JulianDayWithStyle(static_cast<float>(day + timeOfDay / 24), month, year, false);

    if (baseSlot < 1)
        return 0;
    // A copy, so the base values below stay intact even if targetSlot names the base's own slot.
    const CalcChartSlot base = ChartSlot(baseSlot);
    double elapsed = J - base.EphemerisJulianDay;
    // A sidereal chart already carries its full zodiac offset, so a precession correction on top
    // would count the shift twice.
    if (base.Chart.Zodiac != kTropicalZodiac)
        precessed = false;
    // Converse motion mirrors the moment about the base: 3650 days after becomes 3650 days before.
    if (converse)
        elapsed = -elapsed;

    double interval = 0, rate = base.Chart.TypeValue;
    if (chartClass == ChartClassTrueTertiaryProgressed) {
        // Counts months by actual returns of the Moon to its base longitude, the last before the
        // moment and the next after it. The rate is not set in this branch, so the base chart's
        // TypeValue is carried over.
        const double M = converse ? base.EphemerisJulianDay + elapsed : J;
        CalcChartSlot moonSlot;
        // The search has to measure longitude in the base chart's zodiac and node setting, or the
        // base Moon's longitude would name a different place.
        moonSlot.Chart.Zodiac = base.Chart.Zodiac;
        moonSlot.Chart.UserSVP = base.Chart.UserSVP;
        moonSlot.NodeType = base.NodeType;
        const double moon = base.Longitude[ptMoon];
        const TimeSearchResult previous =
            FindLongitudeTime(ptMoon, M, moon, -1, 0, u.latitude, u.longitude, &moonSlot, options);
        const TimeSearchResult next =
            FindLongitudeTime(ptMoon, M, moon, 1, 0, u.latitude, u.longitude, &moonSlot, options);
        // Equal return times would make the division below one by zero. Leaving here also means
        // that no slot has been taken yet.
        if (previous.failed || next.failed || next.jd == previous.jd)
            return 0;
        const bool bija = request.ProgressionDayType == 1;
        const double month = bija ? kLunarMonthBija : kLunarMonth;
        const double f = bija ? kBijaDayFactor : 1.0;
        // Real returns drift around the mean month, so half a month is added before rounding down,
        // giving the nearest whole count. A return 2.9 mean months after the base counts as 3; if
        // the moment is a quarter of the way to the next return, the interval is 3.25 days before
        // the day factor.
        const double n = std::floor((previous.jd - base.EphemerisJulianDay + kHalfMonth) / month);
        interval = ((M - previous.jd) / (next.jd - previous.jd) + n) * f;
    } else if (chartClass == ChartClassTransits) {
        interval = elapsed;
        rate = 1.0;
    } else if (chartClass == ChartClassDirected) {
        rate = request.Rate;
        const int type = request.ChartType;
        // Only these arcs are read from progressed positions. Other directed types keep an
        // interval of 0, so their planets are computed for the base moment and the arc comes from
        // the rate or the elapsed time.
        if (type == ChartTypeSolarArc || type == ChartTypeAscArc || type == ChartTypeVertexArc)
            interval =
                ProgressionRate(chartClass - 9, request.ProgressionDayType, settings.userProgRate) *
                elapsed;
    } else {
        const double userRate =
            chartClass == ChartClassUserProgressed ? request.Rate : settings.userProgRate;
        rate = ProgressionRate(chartClass - 9, request.ProgressionDayType, userRate);
        interval = rate * elapsed;
    }

    const int slot = targetSlot != 0 ? targetSlot : TakeNewChartSlot(baseSlot);
    if (slot < 1 || baseSlot < 1)
        return 0;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    const bool keep = baseSlot > kUserChartSlots;
    CopyChartSlot(baseSlot, slot, keep, keep);
    CalcChartSlot& chart = ChartSlot(slot);
    chart.ChartId = ChartIdCounter;
    chart.Saved = chart.RecordNumber > 0 ? -1 : 0;
    chart.Chart.Details = request.Details;
    chart.Chart.BaseDetails = base.Chart.Details;

    double latitude = u.latitude;
    chart.GeocentricLatitude = options.geocentric ? -1 : 0;
    if (options.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    chart.LatitudeUsed = latitude;
    chart.Chart.OptionBits = request.OptionFlags;
    chart.NodeType = options.trueNode ? -1 : 0;
    chart.MoonParallax = options.parallax ? -1 : 0;
    chart.Chart.TypeVariant = request.ProgressionDayType;
    chart.Chart.TypeValue = rate;

    // The progressed moment.
    const double P = base.EphemerisJulianDay + interval;
    float dayFraction = 0;
    int pMonth = 0, pYear = 0;
    DateOfJulianDay(P, dayFraction, pMonth, pYear);
    // The day comes back with its fraction, so 14.75 splits into day 14 and 18 hours.
    const int pDay = static_cast<int>(std::floor(dayFraction));
    const double hours = (dayFraction - static_cast<float>(pDay)) * 24.0;
    chart.DeltaT = DeltaT(P) * 24;
    chart.EphemerisJulianDay = JulianDayOfDateTime(pDay, pMonth, pYear, hours);
    // Sidereal time follows universal time, so Delta T, held here in hours, is taken off the
    // ephemeris hours.
    chart.SiderealTime = SiderealTimeAtHour(SiderealTimeAt0h(JulianDayOfDate(pDay, pMonth, pYear)),
                                            hours - chart.DeltaT);
    const double T = JulianCenturies1900(chart.EphemerisJulianDay);
    chart.Centuries = T;

    const double lambda = u.longitude;
    // West longitudes are positive, so base minus new is the amount by which the local RAMC grows:
    // from 75 west to Greenwich adds 75. With relocateLatOnly it is 0, and the angles are carried
    // from the base meridian while the new latitude still applies.
    const double D = settings.relocateLatOnly ? 0.0 : base.Chart.Details.Longitude - lambda;
    const bool placeDiffers = D != 0;

    double z = 0;
    if (chart.Chart.Zodiac != kTropicalZodiac)
        z = ZodiacOffsetForChart(chart, T, options);
    else if (precessed)
        z = ZodiacOffset(kFaganAllenZodiac, JulianDayOfCenturies(T), false, options) -
            ZodiacOffset(kFaganAllenZodiac, JulianDayOfCenturies(base.Centuries), false, options);
    chart.ZodiacOffset = z;
    const double obliquity = ObliquityAt(T, options);
    double ramc = RAMCFromSiderealTime(chart.SiderealTime, lambda);

    // The directed declinations read the new chart's obliquity.
    chart.Obliquity = obliquity;
    // Positions come before the angles and directions, which read the Sun from this chart.
    ComputePoint(chart, 0, 0, T, z, options);
    if (options.parallax)
        ApplyMoonParallax(chart, T, z, latitude, lambda);
    chart.Chart.ChartClass = static_cast<std::uint8_t>(chartClass);

    double declinationArc = 0;
    if (chartClass == ChartClassTransits) {
        chart.Chart.ChartType = ChartTypeChart;
        CalcAngles(chart, ramc, obliquity, latitude, z, options);
        CalcHouses(chart, ramc, obliquity, latitude, chart.Chart.HouseSystem, z);
    } else if (chartClass == ChartClassDirected) {
        chart.Chart.ChartType = request.ChartType;
        DirectChart(chart, base, request.ChartType, rate, elapsed, D, placeDiffers, interval, ramc,
                    obliquity, latitude, z, converse, declinationArc, options);
    } else {
        chart.Chart.ChartType = request.ChartType;
        // For progressed charts the chart type is itself the angle method number.
        ProgressAngles(placeDiffers, D, interval, ramc, obliquity, latitude, z, base, chart,
                       request.ChartType, options);
        CalcHouses(chart, ramc, obliquity, latitude, chart.Chart.HouseSystem, z);
    }
    chart.Obliquity = obliquity;
    chart.RAMC = ramc;

    // A declination arc other than zero means DirectChart has already set the declinations, so
    // this step is left out to keep them.
    if (declinationArc == 0)
        CalcEquatorialPositions(chart, obliquity, z, 0);
    OrderSelectedPoints(chart, false);
    // House positions come last because they depend on the final longitudes and cusps.
    AssignHousePositions(chart, chart, slot);
    return slot;
}

// Finds the calendar date in the year after birth that matches noon or midnight when a day of
// motion equals a year of life. Each hour between the birth time and that clock time stands for
// 365.25 / 24, about 15.2 days.
DateRecord AdjustedCalculationDate(const CalcChartSlot& slot, bool noon)
{
    const DateTimeRecord& when = slot.Chart.Details.DateTime;
    const double zone = slot.Chart.Details.Zone.hours;
    const double u = when.minute / 60.0 + when.hour + when.second / 3600.0 + zone;
    const double g = noon ? (12 - u) * 365.25 : -u * 365.25;
    float h = static_cast<float>((g + zone) / 24);
    // A target hour earlier than the birth falls before the birth date, so a year is added. Birth
    // at 18:00 universal time, zone 0, for noon gives -6 hours, or -91.3 days, which becomes about
    // 273.9 days after birth.
    if (h < 0)
        h += 365.25f;
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(slot.EphemerisJulianDay + h, day, month, year);
    DateRecord date;
    date.year = static_cast<std::int16_t>(year);
    date.month = static_cast<std::uint8_t>(month);
    date.day = static_cast<std::uint8_t>(std::floor(day));
    return date;
}

} // namespace zn
