#include "reports/text/chart_aspect_collection.h"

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

} // namespace
} // namespace zn
