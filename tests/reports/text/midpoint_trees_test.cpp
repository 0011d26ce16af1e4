// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/midpoint_trees.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/report_test_charts.h"
#include "reports/text/sensitive_points.h"
#include "support/program_state.h"

namespace zn {
namespace {

using test::kChartA;
using test::kChartB;

class MidpointTreesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        settings = ReportSettingsOf(ProgramSettings);
        settings.RepModulus = 90;
        settings.RepOrb = 1;
        for (int slot : {kChartA, kChartB}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.Chart.Details.Name = slot == kChartA ? "Anna" : "Ben";
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = 1;
            s.Chart.HouseSystem = 5;
            s.Chart.Zodiac = 1;
        }
        ReportChartSlot = kChartA;
        ReportSecondSlot = 0;
        SuperimposedSlot = 0;
        ReportPointSelection = PointSelection{};
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
    }
    void TearDown() override { test::ResetProgramState(); }

    void Place(int column, int point, double longitude)
    {
        ChartSlot(column == 1 ? kChartA : kChartB).Longitude[point] = longitude;
        ReportPointSelection.Select(point, column, true);
    }
    MidpointTrees Trees() const
    {
        return BuildMidpointTrees(kChartA, 1, settings.RepModulus, MidpointTreeOptionsOf(settings),
                                  false);
    }
    // The tree of `focus` as (a, b, orb) triples; empty when it has none.
    static std::vector<std::pair<std::pair<int, int>, float>> TreeOf(const MidpointTrees& trees,
                                                                     int focus)
    {
        std::vector<std::pair<std::pair<int, int>, float>> out;
        for (int t = 0; t < trees.TreeCount(); ++t)
            for (int e = trees.start[t]; e < trees.start[t + 1]; ++e) {
                const MidpointTreeEntry& m = trees.entries[static_cast<std::size_t>(e)];
                if (m.focus == focus)
                    out.push_back({{m.a, m.b}, m.orb});
            }
        return out;
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer()); }

    ReportSettings settings;
};

// Two points 44 apart: their midpoint lies 22 from each, far outside the
// orb of 1, so neither has a tree.
TEST_F(MidpointTreesTest, PointsFortyFourApartMakeNoTree)
{
    Place(1, ptSun, 0);
    Place(1, ptMoon, 44);
    const MidpointTrees trees = Trees();
    EXPECT_EQ(trees.TreeCount(), 0);
    EXPECT_TRUE(trees.entries.empty());
    EXPECT_EQ(trees.maxTreeSize, 0);
}

// Sun 0, Moon 1.5: the only midpoint near the Sun is Sun/Moon (0.75),
// which contains the Sun.
TEST_F(MidpointTreesTest, OwnMidpointsOnlyWhenAllowed)
{
    Place(1, ptSun, 0);
    Place(1, ptMoon, 1.5);
    EXPECT_TRUE(TreeOf(Trees(), ptSun).empty());
    settings.AllowOwnTreeMPs = true;
    const auto tree = TreeOf(Trees(), ptSun);
    ASSERT_EQ(tree.size(), 1U);
    EXPECT_EQ(tree[0].first, std::make_pair(int{ptMoon}, int{ptSun}));
    EXPECT_FLOAT_EQ(tree[0].second, 0.75F);
}

// Sun 10; Moon 50 with Mercury 328.5 meet at 9.25 (-0.75), Venus 60 with
// Mars 321 at 10.5 (+0.5): by absolute orb the positive one comes first, by
// signed orb the negative one.
TEST_F(MidpointTreesTest, OrderByAbsoluteOrSignedOrb)
{
    Place(1, ptSun, 10);
    Place(1, ptMoon, 50);
    Place(1, ptMercury, 328.5);
    Place(1, ptVenus, 60);
    Place(1, ptMars, 321);
    auto tree = TreeOf(Trees(), ptSun);
    ASSERT_EQ(tree.size(), 2U);
    EXPECT_FLOAT_EQ(tree[0].second, 0.5F);
    EXPECT_FLOAT_EQ(tree[1].second, -0.75F);
    settings.TreeMPOrderUseSign = true;
    tree = TreeOf(Trees(), ptSun);
    ASSERT_EQ(tree.size(), 2U);
    EXPECT_FLOAT_EQ(tree[0].second, -0.75F);
    EXPECT_FLOAT_EQ(tree[1].second, 0.5F);
}

// Equal absolute orbs keep the order in which the walk found them: the
// walk goes backwards first, so -0°30' before +0°30'.
TEST_F(MidpointTreesTest, EqualOrbsKeepTheOrderFound)
{
    Place(1, ptSun, 10);
    Place(1, ptMoon, 50);
    Place(1, ptMercury, 329); // Moon/Mercury 9.5
    Place(1, ptVenus, 60);
    Place(1, ptMars, 321); // Venus/Mars 10.5
    const auto tree = TreeOf(Trees(), ptSun);
    ASSERT_EQ(tree.size(), 2U);
    EXPECT_FLOAT_EQ(tree[0].second, -0.5F);
    EXPECT_FLOAT_EQ(tree[1].second, 0.5F);
}

class MidpointTreeReportTest : public MidpointTreesTest {
  protected:
    // Sun 0; Moon 170 with Mercury 190 meet at 180 (opposite the Sun),
    // Venus 80 with Mars 100 at 90 (square it). Moon and Venus, Mercury and
    // Mars lie square to each other: five trees in all.
    void FiveTrees()
    {
        Place(1, ptSun, 0);
        Place(1, ptMoon, 170);
        Place(1, ptMercury, 190);
        Place(1, ptVenus, 80);
        Place(1, ptMars, 100);
    }
};

TEST_F(MidpointTreeReportTest, DirectAxesAndTheirAspects)
{
    FiveTrees();
    const MidpointTrees trees = Trees();
    EXPECT_EQ(trees.TreeCount(), 5);
    bool opposite = false;
    bool square = false;
    for (const MidpointTreeEntry& e : trees.entries) {
        if (e.focus != ptSun)
            continue;
        if (e.a == ptMoon && e.b == ptMercury) {
            opposite = true;
            EXPECT_TRUE(e.direct);
            EXPECT_EQ(e.aspect, aspOpposition);
        }
        if (e.a == ptVenus && e.b == ptMars) {
            square = true;
            EXPECT_FALSE(e.direct);
            EXPECT_EQ(e.aspect, aspSquare);
        }
    }
    EXPECT_TRUE(opposite && square);

    // Only enabled aspects: without the square Venus/Mars leaves the tree.
    CurrentAspectSet.Record(aspSquare).Enabled = false;
    const MidpointTrees enabled =
        BuildMidpointTrees(kChartA, 1, 90, MidpointTreeOptionsOf(settings), true);
    const auto sun = TreeOf(enabled, ptSun);
    ASSERT_EQ(sun.size(), 1U);
    EXPECT_EQ(sun[0].first, std::make_pair(int{ptMoon}, int{ptMercury}));
}

TEST_F(MidpointTreeReportTest, AxesReportMarksDirectMidpoints)
{
    FiveTrees();
    MidpointTreesReport(1, settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** MIDPOINT AXES ***");
    EXPECT_EQ(lines[4], " Modulus 90°00' - Max Orb 1°00'");
    const auto sun = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("  *Sun*", 0) == 0; });
    ASSERT_NE(sun, lines.end());
    EXPECT_NE(sun->find("Mon/Mer      +0°00' d"), std::string::npos) << *sun;
    EXPECT_NE(sun->find("Ven/Mar      +0°00'"), std::string::npos) << *sun;
    EXPECT_EQ(sun->find("Ven/Mar      +0°00' d"), std::string::npos) << *sun;
}

// Five trees: a block of four and a block with one tree in the first
// column.
TEST_F(MidpointTreeReportTest, FiveTreesMakeTwoBlocks)
{
    FiveTrees();
    MidpointTreesReport(2, settings);
    const std::vector<std::string> lines = Lines();
    std::vector<int> focusLines;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find("(Orb)") != std::string::npos)
            focusLines.push_back(i);
    ASSERT_EQ(focusLines.size(), 2U);
    const auto count = [](const std::string& l) {
        int n = 0;
        for (std::size_t at = l.find("(Orb)"); at != std::string::npos;
             at = l.find("(Orb)", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(lines[focusLines[0]]), 4);
    EXPECT_EQ(count(lines[focusLines[1]]), 1);
    EXPECT_EQ(lines[focusLines[1] - 1], "");
    EXPECT_EQ(lines[focusLines[1]].find('*'), 2U);
}

// An orb of half the modulus takes in every midpoint: each walk ends after
// one circuit and no entry comes twice.
TEST_F(MidpointTreesTest, HalfTheModulusEndsAfterOneCircuit)
{
    settings.RepOrb = 45;
    Place(1, ptSun, 0);
    Place(1, ptMoon, 30);
    Place(1, ptMercury, 60);
    const MidpointTrees trees = Trees();
    ASSERT_EQ(trees.TreeCount(), 3);
    for (int t = 0; t < 3; ++t) {
        // Six entries less the focus and its two own midpoints.
        EXPECT_EQ(trees.TreeSize(t), 3);
        std::set<std::pair<int, int>> seen;
        for (int e = trees.start[t]; e < trees.start[t + 1]; ++e)
            seen.insert({trees.entries[e].a, trees.entries[e].b});
        EXPECT_EQ(seen.size(), 3U);
    }
    settings.AllowOwnTreeMPs = true;
    const MidpointTrees own = Trees();
    for (int t = 0; t < own.TreeCount(); ++t)
        EXPECT_EQ(own.TreeSize(t), 5);
}

// ------------------------------------------------------ sensitive points

class SensitivePointsTest : public MidpointTreesTest {
  protected:
    static void EnableOnly(std::initializer_list<int> aspects)
    {
        for (int a = 1; a <= CurrentAspectSet.Count; ++a)
            CurrentAspectSet.Record(a).Enabled =
                std::find(aspects.begin(), aspects.end(), a) != aspects.end();
    }
};

// The conjunction and the opposition give one place each; a trine two.
TEST_F(SensitivePointsTest, ConjunctionAndOppositionOnceEachTrineTwice)
{
    EnableOnly({aspConjunction, aspOpposition});
    Place(1, ptSun, 10);
    SensitivePointsReport(settings);
    std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** SENSITIVE POINTS LISTING ***");
    EXPECT_EQ(lines[4], "  Position     Contact             Position     Contact              "
                        "Position     Contact");
    EXPECT_EQ(lines[6], "  10°Ar00     Cnj   Sun           10°Li00     Opp   Sun");
    EXPECT_EQ(lines[7], "");

    EnableOnly({aspTrine});
    SensitivePointsReport(settings);
    lines = Lines();
    EXPECT_EQ(lines[6], "  10°Le00     Tri   Sun           10°Sg00     Tri   Sun");
}

// Checked by hand: a Sun at 350 with the conjunction, the semisextile and
// the trine gives 350, 320, 20, 230 and 110; chart B's Moon at 20 and Mars
// at 200 join: seven entries, three rows, the third column on the first
// row only. 20 (semisextile) comes before 320.
TEST_F(SensitivePointsTest, SynastryRunsDownThreeColumns)
{
    EnableOnly({aspConjunction, aspSemisextile, aspTrine});
    ReportSecondSlot = kChartB;
    SuperimposedSlot = kChartB;
    Place(1, ptSun, 350);
    Place(2, ptMoon, 20);
    Place(2, ptMars, 200);
    SensitivePointsReport(settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** SYNASTRY SENSITIVE POINTS LISTING ***");
    const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("  Position", 0) == 0;
    });
    ASSERT_NE(header, lines.end());
    const auto row = header + 2;
    ASSERT_LE(row + 4, lines.end());
    // The two places at 20 are equal keys: either may come first.
    EXPECT_EQ(row->substr(0, 10), "  20°Ar00");
    EXPECT_EQ((row + 1)->substr(0, 10), "  20°Ar00");
    EXPECT_NE((row->find("SSx   Sun") == std::string::npos),
              ((row + 1)->find("SSx   Sun") == std::string::npos));
    EXPECT_NE(row->find("20°Li00     *B*   Mar"), std::string::npos) << *row;
    EXPECT_NE(row->find("20°Pi00     Cnj   Sun"), std::string::npos) << *row;
    EXPECT_EQ((row + 2)->find("20°Cn00"), 2U) << *(row + 2);
    EXPECT_NE((row + 2)->find("20°Aq00     SSx   Sun"), std::string::npos) << *(row + 2);
    EXPECT_EQ((row + 2)->find("Cnj"), std::string::npos);
    EXPECT_EQ(*(row + 3), "");
    EXPECT_EQ(*(row + 4), " *** END REPORT ***");
}

} // namespace
} // namespace zn
