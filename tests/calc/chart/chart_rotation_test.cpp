// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "calc/chart/chart_rotation.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_test_env.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"

namespace zn {
namespace {

// Checks the angle that brings a point of one chart onto a point of another, by whole signs and
// exactly. The tests fill chart slots through the fixture, in one case overwrite single
// longitudes, and compare ChartRotationAngle with the turned chart's longitude minus the reference
// chart's, reduced to a circle. The derived-chart test also reads a count of base calculations, so
// the order of its calls matters. SameChartMoment, tested last, needs no chart slot.
class RotationTest : public test::DerivedTest {};

TEST_F(RotationTest, AChartOntoItsOwnPointGivesZero)
{
    const int a = Radix(test::LondonBirth());
    RotationSettings options;
    options.point = ptSun;
    options.point2 = ptMoon; // not used: the same chart measures by Point
    EXPECT_EQ(ChartRotationAngle(a, a, kRotateExact, options, CalcOptions()), 0);
    EXPECT_EQ(ChartRotationAngle(a, a, kRotateBySign, options, CalcOptions()), 0);
    EXPECT_EQ(ChartRotationAngle(a, a, 3, options, CalcOptions()), 0);
}

TEST_F(RotationTest, BySignsAndExactly)
{
    const int turned = Radix(test::LondonBirth());
    const int reference = Radix(test::NewYorkBirth());
    // The two places are 2 minutes of arc apart but lie in different signs. By sign, the starts 0
    // and 30 count: 0 - 30 = -30, which gives 330. Exactly, 29.9833 - 30.0167 = -0.0333, which
    // gives 359.9667.
    ChartSlot(turned).Longitude[ptAscendant] = 29 + 59.0 / 60; // 29 59' Aries
    ChartSlot(reference).Longitude[ptMC] = 30 + 1.0 / 60;      // 0 01' Taurus
    RotationSettings options;
    options.point = ptAscendant;
    options.point2 = ptMC;
    EXPECT_DOUBLE_EQ(ChartRotationAngle(reference, turned, kRotateBySign, options, CalcOptions()),
                     330);
    EXPECT_NEAR(ChartRotationAngle(reference, turned, kRotateExact, options, CalcOptions()),
                360 - 2.0 / 60, 1e-9);
    // Cusps by 101..112; a code outside points and cusps reads 0.
    options.point = 110;
    EXPECT_NEAR(ChartRotationAngle(reference, turned, kRotateExact, options, CalcOptions()),
                Norm360(ChartSlot(turned).Cusps[10] - ChartSlot(reference).Longitude[ptMC]), 1e-9);
    options.point = 150;
    EXPECT_NEAR(ChartRotationAngle(reference, turned, kRotateExact, options, CalcOptions()),
                Norm360(-ChartSlot(reference).Longitude[ptMC]), 1e-9);
}

TEST_F(RotationTest, ADerivedChartIsMeasuredByItsNatalPointOnce)
{
    const int natal = Radix(test::LondonBirth());
    SubsidiaryRequestRecord request =
        Request(ChartClassSecondaryProgressed, 1,
                test::DetailsOf("Now", 2015, 6, 14, 9, 30, 0, -1, 0.1278f, 51.5074f));
    request.Rate = 1;
    const int progressed = CalcSubsidiaryChart(natal, 0, request, settings, {});
    ASSERT_GE(progressed, 1);
    const int other = Radix(test::NewYorkBirth());
    RotationSettings options;
    options.point = ptSun;
    options.point2 = ptSun;
    options.useRadixPoint = true;
    // The expected angle reads the natal slot, although the calls below pass the progressed one:
    // with useRadixPoint set, the Sun of the base chart counts.
    const double expected =
        Norm360(ChartSlot(natal).Longitude[ptSun] - ChartSlot(other).Longitude[ptSun]);
    EXPECT_NEAR(ChartRotationAngle(other, progressed, kRotateExact, options, CalcOptions()),
                expected, 1e-6);
    // A count of exactly 1 needs the counter to stand at 0 before the first call above.
    EXPECT_EQ(RotationBaseCalculations(), 1);
    EXPECT_NEAR(ChartRotationAngle(other, progressed, kRotateExact, options, CalcOptions()),
                expected, 1e-6);
    EXPECT_EQ(RotationBaseCalculations(), 1) << "the remembered position is used";

    // Without the flag the same call measures from the progressed chart's own Sun.
    options.useRadixPoint = false;
    EXPECT_NEAR(ChartRotationAngle(other, progressed, kRotateExact, options, CalcOptions()),
                Norm360(ChartSlot(progressed).Longitude[ptSun] - ChartSlot(other).Longitude[ptSun]),
                1e-9);
}

TEST(SameChartMoment, EveryFieldCounts)
{
    ChartDetails a;
    a.DateTime.year = 2000;
    a.DateTime.month = 1;
    a.DateTime.day = 1;
    a.DateTime.hour = 11;
    a.Zone = MakeZoneRecord(0, "GMT");
    a.Longitude = 1.5f;
    a.Latitude = 51.5f;
    ChartDetails b = a;
    // Name and place are labels: changing them leaves the moment the same.
    b.Name = "another name";
    b.Place = "another place";
    EXPECT_TRUE(SameChartMoment(a, b));
    b.Zone.hours = -1;
    EXPECT_FALSE(SameChartMoment(a, b));
    // Starting again from a copy keeps one changed field per check, so a false result can be
    // traced to that field.
    b = a;
    b.DateTime.second = 1;
    EXPECT_FALSE(SameChartMoment(a, b));
    b = a;
    b.Latitude = 51.6f;
    EXPECT_FALSE(SameChartMoment(a, b));
}

} // namespace
} // namespace zn
