// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/van_dam_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/chart_points.h"

namespace zn {

// Directs a base chart to the request's moment and writes the result into a new or a given slot.
// The request's moment J sets a progressed moment P; the Sun computed at P gives the arc that
// moves the MC, and the MC gives the directed RAMC. Each point's proportional value, taken once
// from the base chart, is then solved against that RAMC for its new longitude. Houses follow from
// the same RAMC, and a new chart also gets equatorial positions, point order and house positions.
// A return of 0 means no chart was made.
int CalcVanDamChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                    const ProgressionSettings& settings, const CalcSettings& options)
{
    if (baseSlot < 1)
        return 0;
    int slot = targetSlot;
    if (slot == 0)
        slot = TakeNewChartSlot(baseSlot);
    if (slot == 0)
        return 0;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    // A copy, not a reference: the base values are read to the end while the target slot is being
    // overwritten, so they must hold even if both slot numbers are the same.
    const CalcChartSlot base = ChartSlot(baseSlot);
    if (targetSlot == 0) {
        const bool keep = baseSlot > kUserChartSlots;
        CopyChartSlot(baseSlot, slot, keep, keep);
    }
    CalcChartSlot& chart = ChartSlot(slot);
    if (targetSlot == 0) {
        chart.ChartId = ChartIdCounter;
        chart.Saved = chart.RecordNumber > 0 ? -1 : 0;
        chart.GeocentricLatitude = options.geocentric ? -1 : 0;
        // Of the request's option flags only the OptionPrecessionCorrected bit reaches the new
        // chart.
        chart.Chart.OptionBits = request.OptionFlags & OptionPrecessionCorrected;
        chart.Chart.HouseSystem = base.Chart.HouseSystem;
        chart.Chart.Zodiac = base.Chart.Zodiac;
        chart.Chart.Coordinates = base.Chart.Coordinates;
        chart.NodeType = options.trueNode ? -1 : 0;
        chart.MoonParallax = options.parallax ? -1 : 0;
    }
    chart.Chart.Details = request.Details;
    chart.Chart.BaseDetails = base.Chart.Details;
    chart.Chart.ChartClass = ChartClassVanDam;
    chart.Chart.ChartType = request.ChartType;

    // Base values, and the request's moment as clock time alone.
    const double baseLatitude = base.LatitudeUsed;
    const double Jb = base.EphemerisJulianDay;
    const int count = std::min<int>(PointCount, kMaxPoints);
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    const double phi = u.latitude;
    // The day carries the time as a fraction in single precision, so 6:00 on the 15th goes in as
    // 15.25.
    const double J = JulianDayWithStyle(
        static_cast<float>(u.day + (u.hour + (u.minute + u.second / 60.0) / 60.0) / 24), u.month,
        u.year, false);
    double latitude = phi;
    if (options.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    chart.LatitudeUsed = latitude;

    // The directed moment: a secondary progression of the elapsed time.
    float dayFraction = 0;
    int month = 0, year = 0;
    DateOfJulianDay(J, dayFraction, month, year);
    int day = static_cast<int>(std::floor(dayFraction));
    double hours = (dayFraction - static_cast<float>(day)) * 24.0;
    const double J1 = JulianDayOfDateTime(day, month, year, hours);
    const double rate = ProgressionRate(1, settings.progDay, settings.userProgRate);
    // With equal moments the interval is 0 and P falls on the base moment, whatever the rate.
    const double interval = (J1 - Jb) * rate;
    const double P = Jb + interval;
    DateOfJulianDay(P, dayFraction, month, year);
    day = static_cast<int>(std::floor(dayFraction));
    hours = (dayFraction - static_cast<float>(day)) * 24.0;
    const double deltaTHours = DeltaT(P) * 24;
    const float utHours = static_cast<float>(hours - deltaTHours);
    const double sidereal =
        SiderealTimeAtHour(SiderealTimeAt0h(JulianDayOfDate(day, month, year)), utHours);

    // Each point's proportional semi-arc in the base chart.
    std::vector<double> value(static_cast<size_t>(count + 1), 0);
    std::vector<bool> flag(static_cast<size_t>(count + 1), false);
    double factor = 0;
    const PrimaryVanDamClass vanDam;
    for (int i = 1; i <= count; ++i) {
        bool f = false;
        vanDam.GetProportionalAscensionFactor(
            base.RAMC, baseLatitude, Norm360(base.Longitude[i] - base.ZodiacOffset), 0,
            Norm360(base.Longitude[ptAscendant] - base.ZodiacOffset), base.Obliquity,
            value[static_cast<size_t>(i)], factor, f);
        flag[static_cast<size_t>(i)] = f;
    }

    // The chart progressed to P gives the solar arc; declinations are not
    // directed.
    const double Tp = JulianCenturies1900(P);
    // The time fields describe P, not J, and are set before ComputePoint because it works on this
    // chart; the station cache is emptied with them.
    chart.EphemerisJulianDay = P;
    chart.DeltaT = deltaTHours;
    chart.SiderealTime = sidereal;
    chart.Centuries = Tp;
    chart.StationCache = {};
    ComputePoint(chart, 0, 0, Tp, ZodiacOffsetForChart(chart, Tp, options), options);
    // The progressed Sun has to be read here, before the loop below replaces chart.Longitude. The
    // arc wraps: a base Sun at 350 and a progressed Sun at 20 give 30, which takes an MC of 340 to
    // 10.
    const double solarArc = Norm360(chart.Longitude[ptSun] - base.Longitude[ptSun]);
    const double mcDirected = Norm360(solarArc + base.Longitude[ptMC]);
    double ramc = 0;
    RAMCFromMC(mcDirected, base.ZodiacOffset, base.Obliquity, ramc, phi);

    // The points in the request's frame.
    const double T = JulianCenturies1900(J);
    // Obliquity and zodiac offset are taken for J, although the chart's stored ephemeris time
    // stays at P.
    const double obliquity = ObliquityAt(T, options);
    const double z = ZodiacOffsetForChart(base, T, options);
    const double cosEps = CosDeg(obliquity);
    for (int i = 1; i <= count; ++i) {
        // A negative longitude marks a point without a position; it is passed on as -1 instead of
        // being directed.
        if (base.Longitude[i] < 0) {
            chart.Longitude[i] = -1.0;
            continue;
        }
        double x = IterateLongitudeByDeclination(0, factor, ramc, value[static_cast<size_t>(i)]);
        if (flag[static_cast<size_t>(i)])
            x = Norm360(x + 180);
        // Turns x, as a right ascension, into the ecliptic longitude with the same hour circle.
        // Dividing the sine by cos(obliquity) inside atan2 keeps the quadrant: at an obliquity of
        // 23.44, 45 becomes about 47.5 while 90 stays 90.
        const double ecliptic = Norm360(std::atan2(SinDeg(x) / cosEps, CosDeg(x)) / DegToRadFactor);
        chart.Longitude[i] = Norm360(ecliptic + z);
    }
    chart.RAMC = ramc;
    chart.ZodiacOffset = z;
    CalcHouses(chart, ramc, obliquity, phi, chart.Chart.HouseSystem, z);
    // These steps need the finished longitudes and cusps, so they come after the loop and
    // CalcHouses.
    if (targetSlot == 0) {
        chart.Obliquity = obliquity;
        CalcEquatorialPositions(chart, obliquity, z, 0);
        OrderSelectedPoints(chart, false);
        AssignHousePositions(chart, chart, slot);
    }
    return slot;
}

} // namespace zn
