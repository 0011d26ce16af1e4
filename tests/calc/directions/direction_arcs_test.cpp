// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <string>

#include "calc/directions/directions_env.h"

namespace zn::test {
namespace {

constexpr double kYear = 365.24219907;
const int kPoints[] = {ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn};
const double kAspects[] = {0, 60, 90, 120, 180, -90};

// Arcs of direction checked by turning the library's sky: the RAMC turned
// by the arc brings the promissor to the significator's place less the
// aspect, in the house frame of the method.
TEST_F(PrimaryDirectionsTest, MundaneArcsTurnThePromissorToTheAspectPlace)
{
    for (const DirectionChart& c : {kNorthChart, kSouthChart}) {
        const int slot = Chart(c);
        const CalcChartSlot& chart = ChartSlot(slot);
        const double eps = chart.Obliquity, phi = chart.LatitudeUsed;
        PrimaryDirectionsClass primary;
        primary.SetChart(slot);
        for (const auto& [method, system] : {std::pair{1, 'P'}, std::pair{2, 'R'}})
            for (const int p : kPoints)
                for (const int q : kPoints) {
                    if (p == q)
                        continue;
                    for (const double g : kAspects) {
                        double dirPos = 0;
                        int m = method, type = 1;
                        const double arc = primary.ComputeArc(p, q, g, dirPos, m, type, calc);
                        ASSERT_TRUE(std::isfinite(arc));
                        const double sig = HousePosition(system, chart.RAMC, phi, eps,
                                                         chart.Longitude[q], chart.Latitude[q]);
                        const double prom =
                            HousePosition(system, Norm360(chart.RAMC + arc), phi, eps,
                                          chart.Longitude[p], chart.Latitude[p]);
                        EXPECT_NEAR(Norm180(prom - (sig - g)), 0, 1e-5)
                            << c.name << " method " << method << " " << p << "->" << q << " g "
                            << g;
                        EXPECT_NEAR(
                            Norm180(dirPos - (method == 1 ? sig : sig + chart.RAMC + 90) + g), 0,
                            1e-5);
                    }
                }
    }
}

TEST_F(PrimaryDirectionsTest, ZodiacalArcsBringTheAspectPointToTheSignificatorsDegree)
{
    for (const DirectionChart& c : {kNorthChart, kSouthChart}) {
        const int slot = Chart(c);
        const CalcChartSlot& chart = ChartSlot(slot);
        const double eps = chart.Obliquity, phi = chart.LatitudeUsed;
        for (const bool converse : {false, true}) {
            PrimaryDirectionsClass primary;
            primary.SetChart(slot);
            primary.SetConverse(converse);
            primary.SetConverseMethod(1);
            for (const auto& [method, system] : {std::pair{1, 'P'}, std::pair{2, 'R'}})
                for (const int p : kPoints)
                    for (const int q : kPoints) {
                        if (p == q)
                            continue;
                        for (const double g : kAspects) {
                            double dirPos = 0;
                            int m = method, type = 2;
                            const double arc = primary.ComputeArc(p, q, g, dirPos, m, type, calc);
                            // The classical converse moves the significator
                            // to the promissor and carries the aspect with it.
                            const double moving =
                                converse ? chart.Longitude[q] : Norm360(chart.Longitude[p] + g);
                            const double target =
                                converse ? Norm360(chart.Longitude[p] + g) : chart.Longitude[q];
                            const double was =
                                HousePosition(system, chart.RAMC, phi, eps, target, 0);
                            const double now = HousePosition(system, Norm360(chart.RAMC + arc), phi,
                                                             eps, moving, 0);
                            EXPECT_NEAR(Norm180(now - was), 0, 1e-5)
                                << c.name << (converse ? " converse" : "") << " method " << method
                                << " " << p << "->" << q << " g " << g;
                        }
                    }
        }
    }
}

TEST_F(PrimaryDirectionsTest, ClassicalConverseExchangesTheMundanePoints)
{
    const int slot = Chart(kNorthChart);
    PrimaryDirectionsClass direct, converse;
    direct.SetChart(slot);
    converse.SetChart(slot);
    converse.SetConverse(true);
    for (const int method : {1, 2})
        for (const double g : {0.0, 90.0}) {
            double d1 = 0, d2 = 0;
            int m1 = method, m2 = method, t1 = 1, t2 = 1;
            EXPECT_EQ(converse.ComputeArc(ptSun, ptMars, g, d1, m1, t1, calc),
                      direct.ComputeArc(ptMars, ptSun, g, d2, m2, t2, calc));
        }
    // The modern converse leaves the arcs alone: it only turns the range.
    converse.SetConverseMethod(2);
    double d1 = 0, d2 = 0;
    int m1 = 1, m2 = 1, t1 = 1, t2 = 1;
    EXPECT_EQ(converse.ComputeArc(ptSun, ptMars, 60, d1, m1, t1, calc),
              direct.ComputeArc(ptSun, ptMars, 60, d2, m2, t2, calc));
}

TEST_F(PrimaryDirectionsTest, ArcsToLongitudesAndBack)
{
    for (const DirectionChart& c : {kNorthChart, kSouthChart}) {
        const int slot = Chart(c);
        const CalcChartSlot& chart = ChartSlot(slot);
        const double eps = chart.Obliquity, phi = chart.LatitudeUsed;
        PrimaryDirectionsClass primary;
        primary.SetChart(slot);
        // Mundane positions 0 and 270 are the Ascendant and the MC.
        EXPECT_NEAR(
            Norm180(primary.MundanePositionToLongitude(0, 1) - chart.Longitude[ptAscendant]), 0,
            0.01);
        EXPECT_NEAR(Norm180(primary.MundanePositionToLongitude(270, 1) - chart.Longitude[ptMC]), 0,
                    0.01);
        const double m = primary.MundanePositionToLongitude(200, 1);
        // The search stops within a hundredth of a degree of the last step.
        EXPECT_NEAR(HousePosition('P', chart.RAMC, phi, eps, m, 0), 200, 0.1);

        // A sign boundary reached by the mundane direction of Mars.
        double dirPos = 0;
        int method = 1, type = 1;
        const double arc = primary.ArcToLongitude(ptMars, 90, dirPos, method, type, calc);
        EXPECT_NEAR(HousePosition('P', Norm360(chart.RAMC + arc), phi, eps, chart.Longitude[ptMars],
                                  chart.Latitude[ptMars]),
                    HousePosition('P', chart.RAMC, phi, eps, 90, 0), 1e-5);

        // The directional place of an arc has that arc to the significator.
        for (const int type2 : {1, 2})
            for (const double a : {-20.0, 12.5, 47.0}) {
                const double x = primary.ComputeDirectionalPlace(
                    ptVenus, a, chart.Longitude[ptVenus], 1, type2, calc);
                const double back =
                    type2 == 1 ? primary.LongitudeToArc(x, ptVenus, 1, calc)
                               : primary.LongitudeToLongitudeArc(x, chart.Longitude[ptVenus], 1);
                EXPECT_NEAR(back, a, 0.002) << type2 << " " << a;
            }
    }
}

// The Ascendant directed to a degree: the library's Ascendant at the RAMC
// turned by the arc is that degree, and the date follows the rate key.
TEST_F(PrimaryDirectionsTest, DirectAscendantReachesTheDegree)
{
    for (const DirectionChart& c : {kNorthChart, kSouthChart}) {
        const int slot = Chart(c);
        const CalcChartSlot& chart = ChartSlot(slot);
        PrimaryDirectionsClass primary;
        for (const double ahead : {3.0, 17.5, 40.0, 95.0}) {
            const double target = Norm360(chart.Longitude[ptAscendant] + ahead);
            double arc = 0, jd = -1;
            ASSERT_TRUE(primary.DirectAscendant(slot, target, arc, jd, calc));
            EXPECT_EQ(primary.Chart(), slot);
            double cusps[13] = {}, ascmc[10] = {};
            swe_houses_armc(Norm360(chart.RAMC + arc), chart.LatitudeUsed, chart.Obliquity, 'P',
                            cusps, ascmc);
            EXPECT_NEAR(Norm180(ascmc[0] - target), 0, 1e-4) << c.name << " " << ahead;
            EXPECT_GE(arc, 0);
            EXPECT_LT(arc, 360);
            EXPECT_NEAR(jd, chart.EphemerisJulianDay + arc * kYear, 1e-6);
        }
    }
}

TEST_F(PrimaryDirectionsTest, RateKeysBothWays)
{
    PrimaryDirectionsClass primary;
    EXPECT_EQ(primary.DirectedDegreeToDate(10, 1, calc), 0); // no chart yet
    const int slot = Chart(kNorthChart);
    primary.SetChart(slot);
    const double jd0 = ChartSlot(slot).EphemerisJulianDay;
    EXPECT_NEAR(primary.DirectedDegreeToDate(1, 2, calc) - jd0, 1.0145616640833 * kYear, 1e-8);
    EXPECT_NEAR(primary.DirectedDegreeToDate(1, 5, calc) - jd0, 60 / 59.2 * kYear, 1e-8);
    EXPECT_EQ(primary.DirectedDegreeToDate(7, 8, calc), primary.DirectedDegreeToDate(7, 1, calc));
    EXPECT_EQ(primary.DirectedDegreeToDate(7, 9, calc), jd0);
    EXPECT_EQ(primary.YearsToDirectedDegree(7, 9, calc), 0);

    // A user rate that cannot divide is refused.
    for (const double bad : {0.0, -2.0, NotANumber}) {
        primary.SetUserDirRate(bad);
        EXPECT_EQ(primary.UserDirRate(), 1.0);
        EXPECT_TRUE(std::isfinite(primary.DirectedDegreeToDate(5, 6, calc)));
    }
    primary.SetUserDirRate(0.5);
    EXPECT_NEAR(primary.DirectedDegreeToDate(5, 6, calc) - jd0, 10 * kYear, 1e-8);

    // The list order and its inverse.
    for (int position = 1; position <= 7; ++position)
        EXPECT_EQ(PrimaryDirectionsClass::LookupKeyOrderIndex(
                      PrimaryDirectionsClass::PrimaryRateKeyOrder(position)),
                  position);
    EXPECT_EQ(PrimaryDirectionsClass::PrimaryRateKeyOrder(9), 6);
    EXPECT_EQ(PrimaryDirectionsClass::LookupKeyOrderIndex(8), 7);
    EXPECT_EQ(primary.PrimaryRateName(2), "Naibod (1 Year per 59'08.33'')");
    EXPECT_EQ(primary.PrimaryDirectionMethodName(2), "Regiomontanus");
    EXPECT_EQ(primary.ConverseMethodName(0), "Classical Converse");
    EXPECT_THROW(primary.PrimaryRateName(8), std::out_of_range);
}

// Keys 3 and 7: the Sun's motion over the birth date, by the library, as
// degrees a year; key 4: a day of the Sun's motion in right ascension after
// birth for each year, both ways, also across the March equinox.
TEST_F(PrimaryDirectionsTest, SolarKeysFollowTheLibrarysSun)
{
    const DirectionChart beforeEquinox{"Equinox", 2001, 3, 15, 12, 0, 48.0f, -2.0f};
    for (const DirectionChart& c : {kNorthChart, beforeEquinox}) {
        const int slot = Chart(c);
        const CalcChartSlot& chart = ChartSlot(slot);
        const double jd0 = chart.EphemerisJulianDay;
        PrimaryDirectionsClass primary;
        primary.SetChart(slot);
        auto sun = [](double tt) {
            double x[6] = {};
            char serr[256] = {};
            swe_calc(tt, SE_SUN, 0, x, serr);
            return x[0];
        };
        auto sunRA = [&](double tt) {
            double x[6] = {};
            char serr[256] = {};
            swe_calc(tt, SE_SUN, SEFLG_EQUATORIAL, x, serr);
            return x[0];
        };
        const double day = std::nearbyint(jd0 - 1) + 0.5;
        const double rateLon = Norm360(sun(day + 1) - sun(day));
        const double rateRA = Norm360(sunRA(day + 1) - sunRA(day));
        EXPECT_NEAR(primary.YearsToDirectedDegree(10, 7, calc), 10 * rateLon, 1e-4);
        // The library's right ascension is apparent (nutation in it).
        EXPECT_NEAR(primary.YearsToDirectedDegree(10, 3, calc), 10 * rateRA, 5e-4);
        EXPECT_NEAR(primary.DirectedDegreeToDate(10 * rateRA, 3, calc), jd0 + 10 * kYear, 0.5);

        for (const double years : {10.0, 33.0}) {
            const double arc = primary.YearsToDirectedDegree(years, 4, calc);
            EXPECT_NEAR(arc, Norm360(sunRA(jd0 + years) - sunRA(jd0)), 2e-3) << c.name;
            EXPECT_NEAR(primary.YearsToDirectedDegree(-years, 4, calc), -arc, 1e-12);
            EXPECT_GT(arc, 0);
            EXPECT_LT(arc, 40);
            // Back to a date: the day after birth on which the Sun's right
            // ascension has moved by the arc, one day a year.
            const double jd = primary.DirectedDegreeToDate(arc, 4, calc);
            EXPECT_NEAR((jd - jd0) / kYear, years, 0.01) << c.name;
        }
    }
}

} // namespace
} // namespace zn::test
