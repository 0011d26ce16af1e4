// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/dynamic/dynamic_engine_env.h"
#include "calc/dynamic/radix_targets.h"

namespace zn {
namespace {

using test::Bisect;
using test::kSecond;
using test::LibraryAt;
using test::UT;

class RadixScanTest : public test::DynamicEngineTest {};

// A point whose index was left behind it (by a refinement that gave up)
// still meets the next target ahead: the scan places it again instead of
// stopping for good.
TEST_F(RadixScanTest, AStaleIndexDoesNotLoseTheHitsAhead)
{
    for (int a = 1; a <= CurrentAspectSet.Count; ++a)
        CurrentAspectSet.Record(a).Enabled = a == aspConjunction;
    BuildAspectTables();
    UsePoints({{ptSun}});
    Range(2024, 3, 1, 10);
    const double jd0 = UT(2024, 3, 5), jd1 = UT(2024, 3, 6);
    const double behind = LibraryAt(SE_SUN, jd0).longitude - 5;
    const double ahead = LibraryAt(SE_SUN, jd0 + 0.4).longitude;
    DynamicPointSet& set = report->PointSet();
    set.AddRadixUserPoint(dpkChartPoint, ptMars, 0, behind, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkChartPoint, ptJupiter, 0, ahead, 0, 0, 0, "", "", "");
    RadixTargetTable table;
    table.Build(set, 1, 2, ocTransit, false, "standard", 1);
    ASSERT_EQ(table.Count(), 2);

    At(jd0, 0);
    table.PlacePoints(set, 1, 1, 0);
    const int aheadIndex = table.NextTargetIndex(1);
    EXPECT_NEAR(table.Sorted(aheadIndex).longitude, ahead, 1e-9);
    // Left behind the point.
    table.SetNextTargetIndex(1, table.FirstAbove(behind - 0.001));
    ASSERT_NE(table.NextTargetIndex(1), aheadIndex);

    At(jd1, 1);
    RadixScanStep step;
    step.point = 1;
    step.previousRow = 0;
    step.currentRow = 1;
    step.jd1 = jd0;
    step.jd = jd1;
    step.radixCode = detTransitToRadix;
    const bool cancelled = false;
    EXPECT_EQ(ScanRadixTargets(table, *report, *data, step, cancelled), RadixScanResult::Done);
    ASSERT_EQ(report->TranEvents(), 1);
    EXPECT_EQ(report->TrEventSym(1), "X");
    EXPECT_EQ(report->TrRaPoint(1), 2);
    const double library =
        Bisect([&](double t) { return Norm180(LibraryAt(SE_SUN, t).longitude - ahead); }, jd0, jd1);
    EXPECT_NEAR(report->TrJulDay(1), library, kSecond);
    // And it moved past the target met.
    EXPECT_EQ(table.NextTargetIndex(1), aheadIndex % 2 + 1);
}

} // namespace
} // namespace zn
