// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/chart_aspect_collection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/values/chart_points.h"
#include "support/program_state.h"

namespace zn {
namespace {

constexpr int kSlot = 5;

class ChartAspectCollectionTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        CalcChartSlot& s = ChartSlot(kSlot);
        s.Chart.ChartClass = ChartClassNatal;
        s.Chart.Coordinates = 1;
        // Sun square Mars by exactly 2 degrees, Moon far from both; the
        // Moon and Mars parallel in declination by 0.5.
        Place(ptSun, 0, 1, 5);
        Place(ptMoon, 200, 13, 12);
        Place(ptMars, 92, 0.5, 12.5);
    }
    void TearDown() override { test::ResetProgramState(); }
    void Place(int point, double longitude, double speed, double declination)
    {
        CalcChartSlot& s = ChartSlot(kSlot);
        s.Longitude[point] = longitude;
        s.LongitudeSpeed[point] = speed;
        s.Declination[point] = declination;
        selection.Select(point, 1, true);
    }
    PointSelection selection;
};

TEST_F(ChartAspectCollectionTest, PairsOnceOrFromBothSides)
{
    ChartAspectRequest request;
    request.uniquePairs = true;
    std::vector<CollectedAspect> found = CollectChartAspects(kSlot, kSlot, request, selection);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].pointB, ptSun); // the Sun comes before Mars in the planet order
    EXPECT_EQ(found[0].pointA, ptMars);
    EXPECT_EQ(std::abs(found[0].aspect), aspSquare);
    EXPECT_FLOAT_EQ(found[0].orb, 2);

    request.uniquePairs = false;
    found = CollectChartAspects(kSlot, kSlot, request, selection);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[1].pointB, ptMars);
    EXPECT_EQ(found[1].pointA, ptSun);

    // The second test adds the parallel, once from each side.
    request.secondTest = true;
    found = CollectChartAspects(kSlot, kSlot, request, selection);
    ASSERT_EQ(found.size(), 4U);
    EXPECT_EQ(std::abs(found[0].aspect), CurrentAspectSet.Count - 1);
    EXPECT_FLOAT_EQ(found[0].orb, 0.5F);
    request.trueBody = true; // never with 3-D aspects
    EXPECT_EQ(CollectChartAspects(kSlot, kSlot, request, selection).size(), 2U);
}

TEST_F(ChartAspectCollectionTest, AnOrbEqualToTheMaximumIsKept)
{
    ChartAspectRequest request;
    request.uniquePairs = true;
    request.maxOrb = 2;
    EXPECT_EQ(CollectChartAspects(kSlot, kSlot, request, selection).size(), 1U);
    request.maxOrb = 1.99F;
    EXPECT_TRUE(CollectChartAspects(kSlot, kSlot, request, selection).empty());
}

// Eighteen points at one place, conjunct and parallel each to each: every
// ordered pair from both tests (612 entries, more than the 18 x 18 pairs a
// caller would have sized for), none of a point with itself.
TEST_F(ChartAspectCollectionTest, EveryOrderedPairWithoutSelfPairs)
{
    PointSelection all;
    std::vector<int> points = {ptMoon};
    for (int p = ptSun; p <= ptAstraea; ++p)
        points.push_back(p);
    for (int p : points) {
        Place(p, 10, 0, 5);
        all.Select(p, 1, true);
    }
    ChartAspectRequest request;
    request.secondTest = true;
    const std::vector<CollectedAspect> found = CollectChartAspects(kSlot, kSlot, request, all);
    EXPECT_EQ(found.size(), 18U * 17U * 2U);
    for (const CollectedAspect& a : found)
        EXPECT_NE(a.pointA, a.pointB);
}

// The display filter handed in: it sees each first-test aspect with its
// relative orb and may drop it; `only` limits the search to one aspect and
// `all` finds aspects the set has out of use; the maximum orb still holds.
TEST_F(ChartAspectCollectionTest, FilterHandedIn)
{
    ChartAspectRequest request;
    request.uniquePairs = true;
    float relative = -1;
    bool drop = false;
    request.filter.excludes = [&](int aspect, float orb, float relativeOrb, bool, int pointA,
                                  int pointB) {
        if (aspect != aspSquare) // `all` lets the set's unused aspects through
            return false;
        EXPECT_FLOAT_EQ(std::fabs(orb), 2);
        EXPECT_EQ(pointA, ptMars);
        EXPECT_EQ(pointB, ptSun);
        relative = relativeOrb;
        return drop;
    };
    EXPECT_EQ(CollectChartAspects(kSlot, kSlot, request, selection).size(), 1U);
    EXPECT_FLOAT_EQ(relative, 2.0F / 9.0F);
    drop = true;
    EXPECT_TRUE(CollectChartAspects(kSlot, kSlot, request, selection).empty());
    drop = false;
    request.maxOrb = 1;
    EXPECT_TRUE(CollectChartAspects(kSlot, kSlot, request, selection).empty());
    request.maxOrb = 99;
    request.filter.only = aspTrine;
    EXPECT_TRUE(CollectChartAspects(kSlot, kSlot, request, selection).empty());
    request.filter.only = 0;
    CurrentAspectSet.Record(aspSquare).Enabled = false;
    EXPECT_TRUE(CollectChartAspects(kSlot, kSlot, request, selection).empty());
    request.filter.all = true;
    const std::vector<CollectedAspect> found =
        CollectChartAspects(kSlot, kSlot, request, selection);
    EXPECT_EQ(
        std::count_if(found.begin(), found.end(),
                      [](const CollectedAspect& a) { return std::abs(a.aspect) == aspSquare; }),
        1);
}

} // namespace
} // namespace zn
