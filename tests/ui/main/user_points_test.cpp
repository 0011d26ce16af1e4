// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/text/extra_point_files.h"
#include "started_program.h"

// Points 51 and above as the user-defined points file defines them, in
// charts made after the program has started with that file chosen.

namespace zn {
namespace {

// Degrees from a to b the short way, -180..180.
double ArcBetween(double a, double b)
{
    return std::remainder(b - a, 360.0);
}

class UserPointsTest : public test::StartedProgramTest {
  protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
        // The file the user-defined points editor writes: the Sun/Moon
        // midpoint and the fixed degree 123.5 (5 Leo 30).
        ExtraPointRecord midpoint;
        midpoint.kind = 1;
        midpoint.firstNumber = 1;  // the Moon
        midpoint.secondNumber = 3; // the Sun
        midpoint.name = "Sun/Moon";
        ExtraPointRecord fixed;
        fixed.kind = 2;
        fixed.longitude = 123.5;
        fixed.name = "Leo Gate";
        MakeFolderPath(FolderPaths[fpPointsColors]);
        pointsFile = EncodeExtraPointRecord(midpoint) + EncodeExtraPointRecord(fixed);
    }
    std::string pointsFile;
};

TEST_F(UserPointsTest, NewChartsHoldTheUserDefinedPoints)
{
    // The user files exist only once the program has started: write the
    // file into the started program's folder, then start again with it.
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\nUDPFileName=mine\r\n"),
              StartupOutcome::Running);
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "mine.ptu", pointsFile);
    ASSERT_EQ(Restart(), StartupOutcome::Running);
    ASSERT_EQ(PointCount, kFixedPoints + 2);

    const int slot = AddBirthChart({"Jeanne Martin", "Paris", "France", 1961, 3, 12, 20, 30, -1.0f,
                                    "CET", 48.8567f, -2.3522f});
    const CalcChartSlot& chart = ChartSlot(slot);
    const double moon = chart.Longitude[1], sun = chart.Longitude[3];
    const double middle = std::fmod(moon + ArcBetween(moon, sun) / 2 + 360, 360);
    EXPECT_NEAR(chart.Longitude[kFixedPoints + 1], middle, 1e-6);
    EXPECT_NEAR(chart.Longitude[kFixedPoints + 2], 123.5, 1e-9);
    EXPECT_EQ(PointNames[kFixedPoints + 1], "Sun/Moon");
    EXPECT_EQ(PointNames[kFixedPoints + 2], "Leo Gate");
}

} // namespace
} // namespace zn
