// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/locality_chart.h"

#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Recasts a base chart for another place: the moment stays the same, while the RAMC, angles and
// houses are worked out anew. CalcLocalityChart copies the base slot, rewrites place, clock time
// and coordinates from the request, then derives a RAMC by the rule of the request type.
// Everything after that switch depends on the RAMC, so it has to be settled first. Longitudes
// count west as positive throughout.
constexpr double kJohndroBase = 29.16667; // degrees of the Johndro zodiac start
constexpr double kT1930 = 0.3;            // T of 1930
// 46.1 arc seconds a year, in degrees.
constexpr double kPrecessionPerYear = 46.1 / 3600;

double JulianDayOfT(double T)
{
    // T counts Julian centuries from day 2415020, so 0.3 gives 2425977.5.
    return T * 36525 + 2415020;
}

} // namespace

int LocalityChartClass(int requestType)
{
    return requestType == kLocalityRelocated ? ChartClassNatal : ChartClassLocality;
}

int LocalityChartType(int requestType)
{
    // The user variants share a chart type with the plain geodetic ones; the result 0 marks an
    // unknown request type, which CalcLocalityChart refuses before it takes a slot.
    switch (requestType) {
    case kLocalityRelocated:
        return ChartTypeRelocated;
    case kLocalityJohndroRA:
        return ChartTypeJohndroRA;
    case kLocalityGeodeticRA:
    case kLocalityUserGeodeticRA:
        return ChartTypeGeodeticRA;
    case kLocalityJohndroLongitude:
        return ChartTypeJohndroLongitude;
    case kLocalityGeodeticLongitude:
    case kLocalityUserGeodeticLongitude:
        return ChartTypeGeodeticLongitude;
    default:
        return 0;
    }
}

LocalitySettings LocalityOptions(const CalcSettings& options)
{
    LocalitySettings s;
    s.geocentric = options.geocentric;
    s.parallax = options.parallax;
    return s;
}

int CalcLocalityChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                      const LocalitySettings& settings, const CalcSettings& options)
{
    const int type = request.ChartType;
    if (baseSlot < 1 || LocalityChartType(type) == 0)
        return 0;
    const ChartDetails& where = request.Details;

    int slot = targetSlot;
    if (slot == 0)
        slot = TakeNewChartSlot(baseSlot);
    if (slot == 0)
        return 0;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    // Kept as plain values because the slot's own longitude and RAMC are overwritten below, and
    // targetSlot may be the base slot.
    const double baseRAMC = ChartSlot(baseSlot).RAMC;
    const double baseLongitude = ChartSlot(baseSlot).Chart.Details.Longitude;
    CopyChartSlot(baseSlot, slot, false, false);
    CalcChartSlot& chart = ChartSlot(slot);
    chart.ChartId = ChartIdCounter;
    chart.Saved = 0;
    ChartDetails& details = chart.Chart.Details;
    details.Place = (StripAtNull(where.Place)).substr(0, ChartPlaceChars);
    details.Country = (StripAtNull(where.Country)).substr(0, ChartCountryChars);

    // The clock time of the same moment in the request's zone.
    const double baseJDE = chart.EphemerisJulianDay;
    // DeltaT gives days here, hence the factor 24, and the zone is subtracted to go from universal
    // to clock time. The 0.0001 hours move the moment 0.36 seconds later before it is split into
    // hours, minutes and seconds.
    const double jdLocal = baseJDE - (where.Zone.hours + 24 * DeltaT(baseJDE) - 0.0001) / 24;
    float dayFraction = 0;
    int month = 0, year = 0;
    DateOfJulianDay(jdLocal, dayFraction, month, year);
    const int day = static_cast<int>(std::floor(dayFraction));
    int h = 0, m = 0, s = 0;
    DayFractionToHMS(dayFraction - static_cast<float>(day), h, m, s);
    MakeDateRecord(year, month, day, details.DateTime);
    MakeTimeRecord(h, m, s, details.DateTime);

    details.Zone = where.Zone;
    details.Longitude = where.Longitude;
    details.Latitude = where.Latitude;
    double latitude = where.Latitude;
    chart.GeocentricLatitude = settings.geocentric ? -1 : 0;
    // Only the working latitude is corrected; the chart details keep the latitude as requested.
    if (settings.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    chart.LatitudeUsed = latitude;
    const double longitude = where.Longitude;

    chart.Chart.ChartClass = static_cast<std::uint8_t>(LocalityChartClass(type));
    chart.Chart.ChartType = static_cast<std::uint8_t>(LocalityChartType(type));
    chart.Chart.TypeValue = request.Rate;

    const double T = JulianCenturies1900(baseJDE);
    const double obliquity = ObliquityAt(T, options);
    const double z =
        chart.Chart.Zodiac == kTropicalZodiac ? 0.0 : ZodiacOffsetForChart(chart, T, options);
    // A range test, so the right ascension request types must stay consecutive in number.
    const bool equatorialSun = type >= kLocalityJohndroRA && type <= kLocalityUserGeodeticRA;
    // The longitude branch takes the chart's zodiac offset off again, because the Johndro rule
    // adds its own zodiac correction.
    const double sun =
        equatorialSun ? chart.RightAscension[ptSun] : Norm360(chart.Longitude[ptSun] - z);
    const double L = request.Rate;

    double ramc = chart.RAMC;
    switch (type) {
    case kLocalityRelocated:
        // Moving west lowers the RAMC degree for degree: RAMC 100 at longitude 0 becomes 25 at
        // longitude 75.
        ramc = Norm360(baseRAMC + (baseLongitude - longitude));
        break;
    case kLocalityJohndroRA: {
        // For the year 2000, T is 1 and the term is 70 * 46.1 / 3600, about 0.896 degrees.
        const double precession = (T - kT1930) * 100 * kPrecessionPerYear;
        ramc = Norm360(kJohndroBase + precession + sun - longitude);
        break;
    }
    case kLocalityGeodeticRA:
    case kLocalityUserGeodeticRA:
        ramc = Norm360(L - longitude);
        break;
    case kLocalityJohndroLongitude: {
        // Only the change of the offset between 1930 and the chart's date enters the MC, so the
        // correction is zero for a 1930 chart.
        const double z1930 = ZodiacOffset(kFaganAllenZodiac, JulianDayOfT(kT1930), false, options);
        const double zT = ZodiacOffset(kFaganAllenZodiac, JulianDayOfT(T), false, options);
        const double mc = Norm360((z1930 - zT) + kJohndroBase + sun - longitude);
        RAMCFromMC(mc, z, obliquity, ramc, latitude);
        break;
    }
    default: // geodetic by longitude
        // Unknown types were refused at the start, so only the two geodetic longitude types arrive
        // here. The rate is the MC at longitude 0.
        RAMCFromMC(Norm360(L - longitude), z, obliquity, ramc, latitude);
        break;
    }
    chart.RAMC = ramc;
    // Adding the west longitude back gives the sidereal time at Greenwich, in hours: RAMC 25 at
    // longitude 75 gives 100 / 15, about 6.67.
    chart.SiderealTime = Norm360(longitude + ramc) / 15;
    chart.Obliquity = obliquity;

    if (settings.parallax) {
        // Point 1 is computed afresh first, so that the parallax for the new place is not applied
        // on top of a position already shifted for the old one.
        ComputePoint(chart, 1, 1, T, z, options);
        ApplyMoonParallax(chart, T, z, latitude, longitude);
    }
    CalcAngles(chart, ramc, obliquity, latitude, z, options);
    CalcEquatorialPositions(chart, obliquity, z, 0);
    CalcHouses(chart, ramc, obliquity, latitude, chart.Chart.HouseSystem, z);
    // House positions need the new cusps, so this follows CalcHouses.
    AssignHousePositions(chart, chart, slot);
    return slot;
}

} // namespace zn
