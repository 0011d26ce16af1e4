// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_points.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "core/values/value_text_settings.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

// A point file reader that counts what it reads and selects, for each file
// name, points 1..n in both columns (n from the table; 50 for files not named).
struct CountingReader {
    std::vector<std::string> paths;
    // Keyed by file name without folder and extension; the value is the highest point the file
    // selects.
    std::map<std::string, int> lastPoint;

    // The returned function holds a pointer to this object, so the object must outlive it and stay
    // where it is. It hands over its result by overwriting DisplayedPoints, as a caller of the
    // reader expects.
    PointFileReader Reader()
    {
        return [this](const std::string& path) {
            paths.push_back(path);
            std::string name = path.substr(FolderPaths[fpPointsColors].size());
            // Drops the four characters of ".pts"; the path must begin with the points folder and
            // end in that extension, or the name comes out wrong.
            name.resize(name.size() - 4);
            const auto found = lastPoint.find(name);
            const int last = found == lastPoint.end() ? 50 : found->second;
            // Starts from an empty selection, so a file replaces what was loaded before instead of
            // adding to it.
            DisplayedPoints = PointSelection{};
            for (int p = 1; p <= last; ++p) {
                DisplayedPoints.Select(p, 1, true);
                DisplayedPoints.Select(p, 2, true);
            }
        };
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const std::string& path : paths)
            names.push_back(path.substr(FolderPaths[fpPointsColors].size()));
        return names;
    }
};

class ReportPointsTest : public ::testing::Test {
  protected:
    // Gives both charts regular positions one degree apart: point 3 stands at 31 in slot 1 and at
    // 32 in slot 2, so mixing up the charts shows in the numbers. A second slot of 0 means a
    // report on one chart.
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        settings = ReportSettingsOf(ProgramSettings);
        settings.PointFileName = "plan&ch";
        for (int slot : {1, 2}) {
            CalcChartSlot& chart = ChartSlot(slot);
            for (int p = 1; p <= kMaxPoints; ++p)
                chart.Longitude[p] = 10.0 * p + slot;
            for (int h = 1; h <= 12; ++h)
                chart.Cusps[h] = 30.0 * h - 3.5 + slot;
        }
        ReportChartSlot = 1;
        ReportSecondSlot = 0;
    }
    void TearDown() override { test::ResetProgramState(); }

    ReportSettings settings;
    CountingReader reader;
};

// Counts the selected points one by one and also checks the stored count, which has to stay in
// step with the flags.
int SelectedCount(int column)
{
    int n = 0;
    for (int p = 1; p <= kMaxPoints; ++p)
        n += ReportPointSelection.Selected(p, column) ? 1 : 0;
    EXPECT_EQ(n, ReportPointSelection.count[column]);
    return n;
}

struct FileCase {
    const char* name;
    std::string ownA;
    bool twoCharts;
    std::string ownB;
    // The files expected in reading order, including the reload that brings the user's selection
    // back.
    std::vector<std::string> reads;
    int countA, countB;
};

class ReportPointFiles : public ReportPointsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ReportPointFiles, ReadEachFileOnceAndBringTheUsersBack)
{
    const FileCase& c = GetParam();
    // The three files select different numbers of points, so a count of 3, 7 or 12 tells which
    // file a chart was given.
    reader.lastPoint = {{"a", 3}, {"b", 7}, {"plan&ch", 12}};
    ChartSlot(1).PointFile = c.ownA;
    if (c.twoCharts) {
        ReportSecondSlot = 2;
        ChartSlot(2).PointFile = c.ownB;
    }
    // Before the report the user's own selection is loaded.
    reader.Reader()("" + FolderPaths[fpPointsColors] + "plan&ch.pts");
    // The read just made only prepares the test; forgetting it leaves the reads of the report
    // itself.
    reader.paths.clear();
    {
        // The inner block matters: the user's selection is back only once the scope has been
        // destroyed, and the checks after the block depend on that.
        ReportPointScope scope(false, settings, reader.Reader());
        EXPECT_EQ(SelectedCount(1), c.countA);
        EXPECT_EQ(SelectedCount(2), c.countB);
    }
    EXPECT_EQ(reader.Names(), c.reads);
    EXPECT_EQ(DisplayedPoints.count[1], 12) << "the user's selection is back";
}

// A file already loaded is not read again. With "a" for chart A and none for chart B, reading
// plan&ch serves chart B and restores the user's selection at once, so two reads are enough. "a"
// and "a  " name the same file. The last case needs the explicit length 4, since a plain literal
// would end at the NUL before the test could see it cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPointFiles,
    ::testing::Values(
        FileCase{"one chart without own file", "", false, "", {}, 12, 0},
        FileCase{"one chart with own file", "a", false, "", {"a.pts", "plan&ch.pts"}, 3, 0},
        FileCase{"both without own files", "", true, "", {}, 12, 12},
        FileCase{"A own B none", "a", true, "", {"a.pts", "plan&ch.pts"}, 3, 12},
        FileCase{"A own B same", "a", true, "a  ", {"a.pts", "plan&ch.pts"}, 3, 3},
        FileCase{"A none B own", "", true, "b", {"b.pts", "plan&ch.pts"}, 12, 7},
        FileCase{"own name cut at NUL",
                 std::string("b\0zz", 4),
                 false,
                 "",
                 {"b.pts", "plan&ch.pts"},
                 7,
                 0}),
    test::NameOfCase{});

TEST_F(ReportPointsTest, FailedPointsAndPointsAbove50AreNotSelected)
{
    // Ten extra points on top of the standard 50 put 60 in use. A longitude of -1 marks point 5 as
    // failed, which leaves 59.
    SetExtraPointCount(10);
    DisplayedPoints = PointSelection{};
    for (int p = 1; p <= 60; ++p)
        DisplayedPoints.Select(p, 1, true);
    ChartSlot(1).Longitude[5] = -1.0;
    std::string loaded;
    SelectReportPoints(loaded, false, settings, reader.Reader());
    EXPECT_FALSE(ReportPointSelection.Selected(5, 1));
    EXPECT_TRUE(ReportPointSelection.Selected(55, 1));
    EXPECT_FALSE(ReportPointSelection.Selected(61, 1)) << "beyond the points in use";
    EXPECT_EQ(SelectedCount(1), 59);

    // The second argument limits the selection to the first 50 points; without the failed point 5
    // that makes 49.
    SelectReportPoints(loaded, true, settings, reader.Reader());
    EXPECT_FALSE(ReportPointSelection.Selected(55, 1));
    EXPECT_EQ(SelectedCount(1), 49);
    EXPECT_TRUE(reader.paths.empty());
}

TEST_F(ReportPointsTest, HeliocentricChartUsesTheSecondFileColumn)
{
    // The two columns select different points, so the result shows which was used. A heliocentric
    // chart takes the second one, yet as chart A its points still land in column 1 of the report
    // selection.
    DisplayedPoints = PointSelection{};
    DisplayedPoints.Select(2, 1, true);
    DisplayedPoints.Select(3, 2, true);
    ChartSlot(1).Chart.Coordinates = CoordinatesHeliocentric;
    std::string loaded;
    SelectReportPoints(loaded, false, settings, reader.Reader());
    EXPECT_FALSE(ReportPointSelection.Selected(2, 1));
    EXPECT_TRUE(ReportPointSelection.Selected(3, 1));
}

struct SuperCase {
    const char* name;
    int type;
    bool showImposed;
};

class ReportSuperimposition : public ReportPointsTest,
                              public ::testing::WithParamInterface<SuperCase> {};

// Chart B comes back to the bit, also when the report fails half-way; with
// ShowImposed off it is never touched, the work slot is turned instead.
TEST_P(ReportSuperimposition, ChartBComesBackExactly)
{
    const SuperCase& c = GetParam();
    settings.SuperType = c.type;
    settings.SuperShowImposed = c.showImposed;
    settings.SuperPoint = settings.SuperPoint2 = 22;
    ReportSecondSlot = 2;
    ChartSlot(1).Longitude[22] = 100.125;
    ChartSlot(2).Longitude[22] = 47.3;
    ChartSlot(2).Longitude[9] = -1.0; // failed: stays unselected though turned
    // A full copy, not a reference, because the slot itself may be turned below.
    const CalcChartSlot before = ChartSlot(2);
    // Type 1 turns by whole signs, 300 being ten of them; type 2 turns by the exact angle.
    const double turn = c.type == 1 ? 300.0 : 307.175;

    // The second pass starts from the chart the first one gave back, so an incomplete restore
    // would show there as well.
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "report throws" : "report ends");
        try {
            // The scope lives inside the try block, so when the report throws, its destructor has
            // run before the handler and chart B is checked in its restored state.
            ReportPointScope scope(false, settings, reader.Reader());
            EXPECT_NEAR(ReportSuperimpositionAngle, turn, 1e-9);
            EXPECT_EQ(SuperimposedSlot, c.showImposed ? 2 : kSuperimposeWorkSlot);
            const CalcChartSlot& turned = ChartSlot(SuperimposedSlot);
            const CalcChartSlot& unturned = ChartSlot(c.showImposed ? kSuperimposeWorkSlot : 2);
            // Point 1 of chart B stands at 12, so a turn of 300 takes it to 312; fmod folds sums
            // past the full circle.
            EXPECT_NEAR(turned.Longitude[1], std::fmod(before.Longitude[1] + turn, 360.0), 1e-9);
            EXPECT_EQ(unturned.Longitude, before.Longitude);
            EXPECT_FALSE(ReportPointSelection.Selected(9, 2));
            EXPECT_EQ(SelectedCount(2), 49);
            if (fail)
                throw std::runtime_error("report failed");
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(fail);
        }
        const CalcChartSlot& after = ChartSlot(2);
        // Compared exactly, not within a tolerance: adding an angle and taking it off again can
        // leave a rounding difference, which would fail here.
        EXPECT_EQ(after.Longitude, before.Longitude);
        EXPECT_EQ(after.Cusps, before.Cusps);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportSuperimposition,
                         ::testing::Values(SuperCase{"by sign shown", 1, true},
                                           SuperCase{"by sign unshown", 1, false},
                                           SuperCase{"exact shown", 2, true},
                                           SuperCase{"exact unshown", 2, false}),
                         test::NameOfCase{});

TEST_F(ReportPointsTest, AFailingPointFileReadStillTurnsChartBBack)
{
    settings.SuperType = 2;
    settings.SuperShowImposed = true;
    ReportSecondSlot = 2;
    // A file of its own forces a read for chart B, and that read is what throws.
    ChartSlot(2).PointFile = "b";
    ChartSlot(2).Longitude[22] = 47.3;
    const CalcChartSlot before = ChartSlot(2);
    std::string loaded;
    auto failing = [](const std::string&) { throw std::runtime_error("disk gone"); };
    // Called without a ReportPointScope: when a constructor throws, that object's destructor does
    // not run, so SelectReportPoints has to leave chart B unturned by itself.
    EXPECT_THROW(SelectReportPoints(loaded, false, settings, failing), std::runtime_error);
    EXPECT_EQ(ChartSlot(2).Longitude, before.Longitude);
}

TEST_F(ReportPointsTest, OneChartLeavesTheWorkSlotAlone)
{
    // A superimposition type alone turns nothing; without a chart B the angle stays 0 and the work
    // slot keeps its contents.
    settings.SuperType = 2;
    ChartSlot(kSuperimposeWorkSlot).Longitude[1] = 123.0;
    ReportPointScope scope(false, settings, reader.Reader());
    EXPECT_EQ(ReportSuperimpositionAngle, 0.0);
    EXPECT_EQ(ChartSlot(kSuperimposeWorkSlot).Longitude[1], 123.0);
}

TEST_F(ReportPointsTest, OppositePointsLeaveOnlyTheirPartners)
{
    ReportPointSelection = PointSelection{};
    for (int p : {1, 2, 3, 20, 21, 22, 40})
        ReportPointSelection.Select(p, 1, true);
    // Indexed by point number, hence one element more than there are points; element 0 is unused.
    std::array<bool, kMaxPoints + 1> removed{};
    // The return value is the number of points taken out: 2 and 21 go, which leaves five of the
    // seven. A point goes only when its partner is selected too.
    EXPECT_EQ(ExcludeOppositePoints(1, removed), 2);
    EXPECT_FALSE(ReportPointSelection.Selected(2, 1));
    EXPECT_TRUE(ReportPointSelection.Selected(3, 1));
    EXPECT_FALSE(ReportPointSelection.Selected(21, 1));
    EXPECT_TRUE(ReportPointSelection.Selected(20, 1));
    EXPECT_TRUE(ReportPointSelection.Selected(40, 1)) << "its partner 23 is not selected";
    EXPECT_TRUE(removed[2] && removed[21] && !removed[40]);
    EXPECT_EQ(ReportPointSelection.count[1], 5);
}

TEST_F(ReportPointsTest, ZodiacPartsKeepTheSignAtTheEnd)
{
    ValueTextOptions options = CurrentValueTextOptions();
    options.rounding = true;
    SetValueTextOptions(options);
    SetReportSwitches({false, true, true, false});
    // 29 degrees 59 minutes 59.9 seconds. Rounding the seconds up would carry into the next sign,
    // so the expected text stops at 59 and the sign stays 1.
    const double late = 29 + 59.0 / 60 + 59.9 / 3600;
    ZodiacParts parts = ZodiacPositionParts(late, false, "");
    EXPECT_EQ(parts.sign, 1);
    EXPECT_EQ(parts.degrees, "29\u00B0");
    EXPECT_EQ(parts.signText, "Ar");
    EXPECT_EQ(parts.minutes, "59'59''");
    // 359.75 - 330 = 29.75, that is 29 degrees 45 minutes of sign 12. The short form leaves out
    // the seconds, and the suffix follows the minutes.
    parts = ZodiacPositionParts(359.75, true, " R");
    EXPECT_EQ(parts.sign, 12);
    EXPECT_EQ(parts.degrees, "29\u00B0");
    EXPECT_EQ(parts.minutes, "45 R");
    // Away from the end of a sign, a tenth of a second simply rounds off to 30'00''.
    parts = ZodiacPositionParts(45.5 + 0.1 / 3600, false, "");
    EXPECT_EQ(parts.sign, 2);
    EXPECT_EQ(parts.degrees, "15\u00B0");
    EXPECT_EQ(parts.minutes, "30'00''");
}

TEST_F(ReportPointsTest, PairListsOfFourPoints)
{
    ReportPointSelection = PointSelection{};
    for (int p : {1, 2, 4, 10})
        ReportPointSelection.Select(p, 1, true);
    ChartSlot(1).Longitude[1] = 350;
    ChartSlot(1).Longitude[2] = 10;
    ChartSlot(1).Longitude[4] = 100;
    ChartSlot(1).Longitude[10] = 200;

    // Each point is paired with itself and with the later ones: 4 * 5 / 2 = 10 entries. The flag
    // in the last argument adds a fifth position, giving 5 * 6 / 2 = 15.
    const auto midpoints = BuildMidpointPairList(false, 1, 1, 0, 30, false);
    ASSERT_EQ(midpoints.size(), 10U);
    EXPECT_EQ(midpoints[0].first, 1);
    EXPECT_EQ(midpoints[0].second, 1);
    EXPECT_FLOAT_EQ(midpoints[0].position, 350);
    EXPECT_EQ(midpoints[1].second, 2);
    EXPECT_NEAR(midpoints[1].position, 0, 1e-4); // the short arc over 0 Aries
    // From 350 to 100 the short arc is 110 degrees, so the middle lies at 350 + 55 = 405, or 45;
    // modulo 30 that is 15.
    EXPECT_FLOAT_EQ(midpoints[2].position, 45);
    EXPECT_FLOAT_EQ(midpoints[2].modulusPosition, 15);
    EXPECT_EQ(BuildMidpointPairList(false, 1, 1, 0, 30, true).size(), 15U);

    // Differences have a direction, so both orders of a pair are listed and no point meets itself:
    // 4 * 3 = 12. From 350 to 10 is 20, the way back is 340, and 340 modulo 90 is 70.
    const auto arcs = BuildDifferencePairList(1, 1, 90, false);
    ASSERT_EQ(arcs.size(), 12U);
    EXPECT_EQ(arcs[0].first, 1);
    EXPECT_EQ(arcs[0].second, 2);
    EXPECT_FLOAT_EQ(arcs[0].position, 20);
    EXPECT_EQ(arcs[3].first, 2);
    EXPECT_EQ(arcs[3].second, 1);
    EXPECT_FLOAT_EQ(arcs[3].position, 340);
    EXPECT_FLOAT_EQ(arcs[3].modulusPosition, 70);
    // 0 Aries joins as point 0, which makes 5 * 4 = 20 entries; from 350 to 0 the arc is 10.
    const auto withVernal = BuildDifferencePairList(1, 1, 90, true);
    ASSERT_EQ(withVernal.size(), 20U);
    EXPECT_EQ(withVernal[4].first, 1);
    EXPECT_EQ(withVernal[4].second, 0);
    EXPECT_FLOAT_EQ(withVernal[4].position, 10);
}

TEST_F(ReportPointsTest, MidpointListWithChartBAddsItsPointsAlone)
{
    ReportPointSelection = PointSelection{};
    ReportPointSelection.Select(1, 1, true);
    ReportPointSelection.Select(3, 2, true);
    // Points of the two charts are not paired with each other: one entry per chart remains. Chart
    // B's carries a negative second number, and its position is the point's own, 10 * 3 + 2 = 32.
    const auto list = BuildMidpointPairList(true, 1, 1, 2, 30, false);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[1].first, 3);
    EXPECT_EQ(list[1].second, -3);
    EXPECT_FLOAT_EQ(list[1].position, 32);
}

} // namespace
} // namespace zn
