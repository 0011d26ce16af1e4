// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_test_env.h"
#include "calc/derived/van_dam_chart.h"
#include "calc/directions/primary_directions_class.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/time/julian_day.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

class VanDamTest : public test::DerivedTest {
  protected:
    // A request whose clock time (read without zone or Delta T) is the
    // ephemeris-time moment jd, at the base chart's place.
    SubsidiaryRequestRecord RequestAt(double jd, const CalcChartSlot& base, float zone = 0)
    {
        const DateTimeRecord t = DateTimeOfJulianDay(jd);
        ChartDetails d = base.Chart.Details;
        d.DateTime = t;
        d.Zone = MakeZoneRecord(zone, "Z");
        return Request(ChartClassVanDam, ChartTypeChart, d);
    }
};

TEST_F(VanDamTest, IntervalZeroGivesTheBaseRAMCAndLongitudes)
{
    // The request names the base chart's ephemeris moment to the nearest
    // second, as clock time.
    const int base = Radix(test::LondonBirth());
    const double jd = std::round(ChartSlot(base).EphemerisJulianDay * 86400) / 86400;
    const CalcChartSlot b = ChartSlot(base);
    const int slot =
        CalcVanDamChart(base, 0, RequestAt(jd, b), settings.progression, CalcOptions());
    ASSERT_GE(slot, 1);
    const CalcChartSlot& c = ChartSlot(slot);
    // Half a second of clock time is a progressed interval of 1.4 ms.
    EXPECT_NEAR(Norm180(c.RAMC - b.RAMC), 0, 1e-6);
    for (int p : {ptMoon, ptSun, ptMercury, ptMars, ptJupiter, ptPluto, ptAscendant, ptMC})
        EXPECT_NEAR(Norm180(c.Longitude[p] - b.Longitude[p]), 0, 1e-5) << p;
    EXPECT_EQ(c.Chart.ChartClass, ChartClassVanDam);
    EXPECT_EQ(c.Chart.BaseDetails.Name, b.Chart.Details.Name);
}

TEST_F(VanDamTest, TheMCMovesByTheSecondaryProgressedSolarArc)
{
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    const double years = 30;
    const double jd = b.EphemerisJulianDay + years * 365.24219907;
    const int slot =
        CalcVanDamChart(base, 0, RequestAt(jd, b), settings.progression, CalcOptions());
    const CalcChartSlot& c = ChartSlot(slot);

    // The library's Sun thirty days after birth.
    double sun0[6] = {0}, sun1[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(b.EphemerisJulianDay, SE_SUN, 0, sun0, serr);
    swe_calc(b.EphemerisJulianDay + years, SE_SUN, 0, sun1, serr);
    const double arc = Norm360(sun1[0] - sun0[0]);
    // The directed RAMC is the one whose MC, in the base chart's frame, is
    // the base MC + the arc.
    double cusps[13] = {0}, ascmc[10] = {0};
    swe_houses_armc(c.RAMC, b.LatitudeUsed, b.Obliquity, 'P', cusps, ascmc);
    EXPECT_NEAR(Norm180(ascmc[1] - b.Longitude[ptMC] - arc), 0, 1e-5);
    // The points are taken back to the ecliptic with the obliquity of the
    // request's moment, 30 years on (14 arc seconds less): the MC point
    // lies within a thousandth of a degree of it.
    EXPECT_NEAR(Norm180(c.Longitude[ptMC] - b.Longitude[ptMC] - arc), 0, 0.002);

    // The houses are those of the directed RAMC at the request's latitude;
    // the Ascendant (cusps 1 and 7) is the directed Ascendant point.
    swe_houses_armc(c.RAMC, b.Chart.Details.Latitude, c.Obliquity, 'P', cusps, ascmc);
    EXPECT_NEAR(Norm180(ascmc[1] - c.Cusps[10]), 0, 1e-5);
    for (int h = 1; h <= 12; ++h)
        EXPECT_NEAR(Norm180(c.Cusps[h] - cusps[h]), 0, h == 1 || h == 7 ? 0.002 : 1e-5) << h;
    EXPECT_EQ(c.Cusps[1], c.Longitude[ptAscendant]);

    // Every point keeps its proportional semi-arc to the new meridian.
    const PrimaryVanDamClass vanDam;
    for (int p : {ptSun, ptMoon, ptVenus, ptSaturn}) {
        double v0 = 0, v1 = 0, a = 0;
        bool f0 = false, f1 = false;
        vanDam.GetProportionalAscensionFactor(b.RAMC, b.LatitudeUsed, b.Longitude[p], 0,
                                              b.Longitude[ptAscendant], b.Obliquity, v0, a, f0);
        vanDam.GetProportionalAscensionFactor(c.RAMC, b.LatitudeUsed, c.Longitude[p], 0,
                                              c.Longitude[ptAscendant], c.Obliquity, v1, a, f1);
        EXPECT_EQ(f0, f1) << p;
        EXPECT_NEAR(v0, v1, 1e-4) << p;
    }
}

TEST_F(VanDamTest, TheZoneDoesNotMoveTheChart)
{
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    const double jd = b.EphemerisJulianDay + 7000;
    const CalcChartSlot east = ChartSlot(
        CalcVanDamChart(base, 0, RequestAt(jd, b, -3), settings.progression, CalcOptions()));
    const CalcChartSlot west = ChartSlot(
        CalcVanDamChart(base, 0, RequestAt(jd, b, 6), settings.progression, CalcOptions()));
    ExpectSamePositions(east, west, 0);
    EXPECT_NE(east.Chart.Details.Zone.hours, west.Chart.Details.Zone.hours);
}

TEST_F(VanDamTest, ProportionalSemiArcOfTheAngles)
{
    const PrimaryVanDamClass vanDam;
    double v = 0, a = 0;
    bool flag = false;
    // On the MC the meridian distance is 0; on the Ascendant it is the whole
    // diurnal semi-arc (-1: rising east of the meridian).
    const int base = Radix(test::LondonBirth());
    const CalcChartSlot b = ChartSlot(base);
    vanDam.GetProportionalAscensionFactor(b.RAMC, b.LatitudeUsed, b.Longitude[ptMC], 0,
                                          b.Longitude[ptAscendant], b.Obliquity, v, a, flag);
    EXPECT_NEAR(v, 0, 1e-9);
    EXPECT_FALSE(flag);
    EXPECT_NEAR(a, TanDeg(b.LatitudeUsed) * TanDeg(b.Obliquity), 1e-12);
    vanDam.GetProportionalAscensionFactor(b.RAMC, b.LatitudeUsed, b.Longitude[ptAscendant], 0,
                                          b.Longitude[ptAscendant], b.Obliquity, v, a, flag);
    EXPECT_NEAR(std::fabs(v), 1, 1e-6);
    // The IC is below the horizon: measured by the MC, flagged.
    vanDam.GetProportionalAscensionFactor(b.RAMC, b.LatitudeUsed, Norm360(b.Longitude[ptMC] + 180),
                                          0, b.Longitude[ptAscendant], b.Obliquity, v, a, flag);
    EXPECT_TRUE(flag);
    EXPECT_NEAR(v, 0, 1e-9);
}

} // namespace
} // namespace zn
