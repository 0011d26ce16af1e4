// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <cmath>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/text/extra_point_files.h"
#include "started_program.h"
#include "support/swiss_ephemeris.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/dynamic_entry_model.h"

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

// A transit run moves the user-defined points with the chart of each step:
// the transiting Sun/Moon midpoint stands where the Swiss Ephemeris puts the
// midpoint of the Sun and the Moon at the step's moment.
TEST_F(UserPointsTest, DynamicRunsMoveTheUserDefinedPoints)
{
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\nUDPFileName=mine\r\n"),
              StartupOutcome::Running);
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "mine.ptu", pointsFile);
    ASSERT_EQ(Restart(), StartupOutcome::Running);
    AddBirthChart({"Jeanne Martin", "Paris", "France", 1961, 3, 12, 20, 30, -1.0f, "CET", 48.8567f,
                   -2.3522f});

    ASSERT_TRUE(Main().RunCommand("DynTransits"));
    QApplication::processEvents();
    auto& window = *static_cast<DynamicEntryDialog*>(Main().DynamicEntry);
    DynamicEntryModel& m = window.Model();
    m.SetText("ChartDate", "1 Mar 2024");
    m.SetText("Period", "6");
    m.SetOption("OptionMonth", true);
    window.FromModel();
    window.OKButton->click();
    ASSERT_TRUE(DynamicReport);

    // The moving points of the transit list on the Moon, the Sun and the
    // user point, as the run left them at its last two steps.
    DynamicPointSet& set = DynamicReport->PointSet();
    auto indexOf = [&set](int point) {
        for (int i = 1; i <= set.DynPointCount(); ++i)
            if (set.DynP(i) && set.DynP(i)->PType() == dpkChartPoint && set.DynP(i)->P1() == point)
                return i;
        return 0;
    };
    const int moonIndex = indexOf(1), sunIndex = indexOf(3), userIndex = indexOf(kFixedPoints + 1);
    ASSERT_GT(userIndex, 0) << "the user point moves";
    ASSERT_GT(moonIndex, 0);
    ASSERT_GT(sunIndex, 0);
    auto sunAt = [](double jd) {
        double x[6];
        char error[256];
        EXPECT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, x, error), 0) << error;
        return x[0];
    };
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const double sun = set.DynPos(row, sunIndex)->Longitude;
        const double user = set.DynPos(row, userIndex)->Longitude;
        // The step's moment, from the Sun's place (it moves about 0.9856
        // degrees a day and never turns back): a transit of the period or
        // a secondary progression from the birth, whichever the Moon of the
        // step confirms.
        double moon[6] = {};
        bool found = false;
        for (double jd : {2460371.5 /* 1 March 2024 */, 2437370.5 /* 12 March 1961 */}) {
            for (int k = 0; k < 8; ++k)
                jd += ArcBetween(sunAt(jd), sun) / 0.9856;
            char error[256];
            ASSERT_GE(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
            if (std::fabs(ArcBetween(set.DynPos(row, moonIndex)->Longitude, moon[0])) < 1e-4) {
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << "the Moon of the step at the Sun's moment";
        const double middle = std::fmod(moon[0] + ArcBetween(moon[0], sun) / 2 + 360, 360);
        EXPECT_NEAR(ArcBetween(user, middle), 0, 1e-4) << "the Sun/Moon midpoint of the step";
    }
}

} // namespace
} // namespace zn
