// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zn {
namespace {

// The haversine formula, numerically independent of the cosine rule, is the
// reference here.
double Haversine(double lon1, double lat1, double lon2, double lat2)
{
    // Degrees per radian are handled by this one factor: multiplied in on entry, divided out of
    // the result.
    const double k = M_PI / 180;
    const double dlat = (lat2 - lat1) * k, dlon = (lon2 - lon1) * k;
    const double h =
        std::sin(dlat / 2) * std::sin(dlat / 2) +
        std::cos(lat1 * k) * std::cos(lat2 * k) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * std::asin(std::sqrt(h)) / k;
}

TEST(AngularDistance, AgreesWithHaversine)
{
    // Longitudes and latitudes alternate. 359.95 to 0.05 is 0.1 degrees, not 359.9, and the pair
    // at latitude 89 is 2 degrees apart across the pole.
    const double pairs[][4] = {{0, 0, 90, 0},    {10, 20, 200, -35},   {123.4, 5.6, 123.5, 5.7},
                               {0, 89, 180, 89}, {359.95, 0, 0.05, 0}, {0, 0, 180, 0}};
    for (const auto& p : pairs)
        EXPECT_NEAR(AngularDistance(p[0], p[1], p[2], p[3]), Haversine(p[0], p[1], p[2], p[3]),
                    1e-4)
            << p[0] << "," << p[1] << " to " << p[2] << "," << p[3];
}

TEST(AngularDistance, ShortDistanceOnEquatorUsesPlaneFormula)
{
    // On the equator the distance is simply the difference in longitude, which allows a much
    // tighter tolerance than the 1e-4 above.
    EXPECT_NEAR(AngularDistance(10, 0, 10.1, 0), 0.1, 1e-12);
}

TEST(AngularDistance, CoincidentPointsGiveZeroNotNaN)
{
    // Rounding can lift the cosine of a zero distance above 1, outside the domain of acos, so the
    // separate NaN check tells that failure from a merely inexact result.
    const double d = AngularDistance(37.123456789, 12.3456789, 37.123456789, 12.3456789);
    EXPECT_FALSE(std::isnan(d));
    EXPECT_DOUBLE_EQ(d, 0);
    EXPECT_NEAR(AngularDistance(0, 0, 180, 0), 180, 1e-9);
}

TEST(GreatCircleMidpoint, QuarterArcOnEquator)
{
    // Preset to values the midpoint doesn't have, so outputs left unwritten fail the test.
    double lon = -1, lat = -1;
    GreatCircleMidpoint(0, 0, 90, 0, lon, lat);
    EXPECT_NEAR(lon, 45, 1e-9);
    EXPECT_NEAR(lat, 0, 1e-9);
}

TEST(GreatCircleMidpoint, NoSingleCircleLeavesOutputsUnchanged)
{
    // Antipodal points lie on endless great circles. The second pair has one longitude and
    // opposite latitudes and is expected to be left alone as well.
    const double cases[][4] = {{10, 20, 190, -20}, {10, 20, 10, -20}};
    for (const auto& c : cases) {
        double lon = 123, lat = 45;
        GreatCircleMidpoint(c[0], c[1], c[2], c[3], lon, lat);
        EXPECT_EQ(lon, 123);
        EXPECT_EQ(lat, 45);
    }
}

TEST(GreatCirclePoint, EqualPositionsGiveThePosition)
{
    // The equator and an ordinary latitude are both tried, as the arc has zero length in either
    // case.
    for (double lat : {0.0, 33.5}) {
        double lon = 0, outLat = 0;
        GreatCirclePoint(120, lat, 120, lat, 0.3, lon, outLat);
        EXPECT_DOUBLE_EQ(lon, 120);
        EXPECT_DOUBLE_EQ(outLat, lat);
    }
}

TEST(GreatCirclePoint, PointsLieOnTheArcAtTheirFraction)
{
    const double lon1 = 10, lat1 = 20, lon2 = 100, lat2 = -30;
    const double total = AngularDistance(lon1, lat1, lon2, lat2);
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
        double lon = 0, lat = 0;
        GreatCirclePoint(lon1, lat1, lon2, lat2, f, lon, lat);
        // With f = 0.25 the point must be a quarter of the total from the start and, by the next
        // check, three quarters from the end; together they pin it to the shorter arc.
        EXPECT_NEAR(AngularDistance(lon1, lat1, lon, lat), f * total, 1e-9) << f;
        EXPECT_NEAR(AngularDistance(lon, lat, lon2, lat2), (1 - f) * total, 1e-9) << f;
    }
}

} // namespace
} // namespace zn
