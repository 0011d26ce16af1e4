// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/aspect_reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_patterns.h"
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
#include "support/program_state.h"

namespace zn {
namespace {

using test::kChartA;
using test::kChartB;

class AspectReportsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        settings = ReportSettingsOf(ProgramSettings);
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

    // Selects `point` of chart `column` at `longitude` (degrees) moving at
    // `speed` degrees a day, with declination `declination`.
    void Place(int column, int point, double longitude, double speed = 1, double declination = 0)
    {
        CalcChartSlot& s = ChartSlot(column == 1 ? kChartA : kChartB);
        s.Longitude[point] = longitude;
        s.LongitudeSpeed[point] = speed;
        s.Declination[point] = declination;
        ReportPointSelection.Select(point, column, true);
    }
    void Synastry()
    {
        ReportSecondSlot = kChartB;
        SuperimposedSlot = kChartB;
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer()); }
    static std::string Dump()
    {
        std::string all;
        for (const std::string& line : Lines())
            all += line + "\n";
        return all;
    }

    ReportSettings settings;
};

// Checked by hand: Moon 122 (fast) trine the Sun at 0, 2 degrees past
// exact, separating; Mars 243 (slower than the Sun) trine it 3 degrees
// before exact, applying; Moon and Sun parallel by 0.5 in declination. One
// chart lists every pair from both sides, grouped by point in planet order.
TEST_F(AspectReportsTest, GroupedListGolden)
{
    Place(1, ptSun, 0, 1, 10);
    Place(1, ptMoon, 122, 13, 10.5);
    Place(1, ptMars, 243, 0.5, -20);
    BuildAspectsListReport(false, settings);
    const std::vector<std::string> expected = {
        " *** ASPECTS LIST REPORT ***",
        "",
        "  Anna - Natal Chart",
        "",
        " Aspect Set: Standard Aspect Set",
        " Aspects of Longitude and Declination",
        "",
        " Aspects of Mon",
        std::string("  Mon    Tri    Sun    2°00' S    Mon    Pll    Sun    0°30' A     ") +
            "Mon    Tri    Mar    1°00' A",
        " Aspects of Sun",
        std::string("  Sun    Tri    Mon    2°00' S    Sun    Pll    Mon    0°30' A     ") +
            "Sun    Tri    Mar    3°00' A",
        " Aspects of Mar",
        "  Mar    Tri    Mon    1°00' A    Mar    Tri    Sun    3°00' A",
        "",
        " *** END REPORT ***",
    };
    EXPECT_EQ(Lines(), expected);
}

// Five aspects from chart B to chart A within a 1 degree report orb, four
// blocks a line with glyphs on: sorted by orb they run down the columns.
TEST_F(AspectReportsTest, SortedFormRunsDownTheColumns)
{
    SetReportSwitches({.glyphs = true, .colors = true, .bold = true, .header = false});
    settings.glyphs.point = [](int p) { return "p" + std::to_string(p); };
    Synastry();
    settings.RepOrb = 1;
    Place(1, ptSun, 0, 0);
    // Orbs that a Single holds exactly: DegMinText cuts to the minute.
    Place(2, ptVenus, 240.25, -1);   // trine, 15'
    Place(2, ptMoon, 120.125, 1);    // trine, 07'
    Place(2, ptSaturn, 60.875, 1);   // sextile, 52'
    Place(2, ptMars, 90.5, 1);       // square, 30'
    Place(2, ptJupiter, 180.75, 1);  // opposition, 45'
    Place(2, ptUranus, 45 + 1.5, 1); // semisquare beyond the report orb
    BuildAspectsListReport(true, settings);
    const std::vector<std::string> lines = Lines();
    const auto at = [&lines](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("Aspects from Chart B to Chart A"), 0);
    EXPECT_GE(at("Sorted by Orb - Maximum Aspect Orb 1°"), 0);
    const int row1 = at("0°07'");
    ASSERT_GE(row1, 0);
    EXPECT_EQ(at("0°30'"), row1);
    EXPECT_EQ(at("0°52'"), row1);
    EXPECT_EQ(at("0°15'"), row1 + 1);
    EXPECT_EQ(at("0°45'"), row1 + 1);
    EXPECT_EQ(at("1°30'"), -1);
    EXPECT_EQ(lines[static_cast<std::size_t>(row1) + 2], "");
    // Column order within the row, each block at a quarter of the width.
    const std::string& r = lines[static_cast<std::size_t>(row1)];
    EXPECT_LT(r.find("p1"), r.find("0°07'"));
    EXPECT_EQ(r.find("p7"), 27U); // block 2 starts at 0.25, its point at +0.02
    EXPECT_EQ(r.find("p9"), 52U);
    EXPECT_EQ(lines[static_cast<std::size_t>(row1) + 1].find("p8"), 27U);
    EXPECT_NE(r.find("0°07' S"), std::string::npos);
    EXPECT_NE(lines[static_cast<std::size_t>(row1) + 1].find("0°15' A"), std::string::npos);
}

TEST_F(AspectReportsTest, NothingWithinTheOrbSaysSo)
{
    settings.RepOrb = 1.0 / 60;
    Place(1, ptSun, 0);
    Place(1, ptMoon, 125);
    BuildAspectsListReport(true, settings);
    const std::vector<std::string> expected = {
        " *** ASPECTS LIST REPORT ***",
        "",
        "  Anna - Natal Chart",
        "",
        " Aspect Set: Standard Aspect Set",
        " Aspects of Longitude",
        "",
        " Sorted by Orb - Maximum Aspect Orb 0°01'",
        "",
        " No Aspects Found",
        "",
        " *** END REPORT ***",
    };
    EXPECT_EQ(Lines(), expected);
}

// Charts of different coordinate systems: the aspect set block is told
// coordinate system 2 (latitude parallels), also when chart A is geocentric.
TEST_F(AspectReportsTest, MixedSynastryListsLatitudeAspects)
{
    Synastry();
    ChartSlot(kChartB).Chart.Coordinates = 2;
    Place(1, ptSun, 0);
    Place(2, ptMars, 90);
    BuildAspectsListReport(false, settings);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 14U);
    EXPECT_EQ(lines[0], " *** SYNASTRY ASPECTS LIST REPORT ***");
    EXPECT_EQ(lines[2], " CHART A");
    EXPECT_EQ(lines[5], " CHART B");
    EXPECT_EQ(lines[9], " Aspects of Longitude and Latitude");
    EXPECT_EQ(lines[11], " Aspects from Chart B to Chart A");
    EXPECT_EQ(lines[12], " Aspects from Chart B Mar");
    // Exact, and the second test finds the parallel in latitude.
    EXPECT_EQ(lines[13], "  Mar    Sqr    Sun    0°00' A    Mar    Pll    Sun    0°00' S");
}

class AspectsAnalysisTest : public AspectReportsTest {
  protected:
    // Ten points, no luminary and no axis: Mercury, Venus and Mars a grand
    // trine, Jupiter trine Saturn, five more conjunct among themselves.
    // Only the conjunction (orb 9) and the trine (orb 6) are in use.
    void TenPoints(double mars = 240)
    {
        const double at[10] = {0, 120, mars, 60, 180, 15, 20, 25, 28, 33};
        for (int i = 0; i < 10; ++i)
            Place(1, ptMercury + i, at[i]);
        for (int v = 1; v <= CurrentAspectSet.Count; ++v)
            CurrentAspectSet.Aspects[v].Enabled = v == aspTrine || v == aspConjunction;
        for (int g = 0; g < 4; ++g)
            CurrentAspectSet.Aspects[aspTrine].Orb(static_cast<OrbPhase>(g / 2),
                                                   static_cast<OrbKind>(g % 2), ocNatal) = 6;
        AspectPatternDef grandTrine;
        grandTrine.Name = "Grand Trine";
        grandTrine.NumElements = 3;
        grandTrine.IsClosed = true;
        grandTrine.Elements.assign(3, AspectPatternElement{aspTrine, false, 0, 0});
        AspectPatterns = {AspectPatternDef{}, grandTrine};
        AspectPatternCount = 1;
        DisplayedPoints = ReportPointSelection;
    }
};

// Checked by hand: the trine is expected 45 pairs x 12 x 2 / 360 = 3.0
// times and found 4 times; the conjunction 45 x 18 / 360 = 2.25 (not
// doubled) and found 6 times among 15, 20, 25, 28 and 33. One chart shows
// the grid's lower triangle, each pair once.
TEST_F(AspectsAnalysisTest, OneChartGolden)
{
    TenPoints();
    BuildAspectsAnalysisReport(settings);
    const std::vector<std::string> expected = {
        " *** ASPECTS ANALYSIS REPORT ***",
        "",
        "  Anna - Natal Chart",
        "",
        " ASPECTS USED",
        " Aspect Set: Standard Aspect Set",
        " Aspects of Longitude and Declination",
        "",
        " ASPECT PATTERNS",
        "  Unaspected Points",
        "     None",
        "  Grand Trine",
        "     Mer Ven Mar                 Orb Tightness = 100%",
        "",
        " POINTS USED",
        "  Inners: Mer Ven Mar",
        "  Outers: Jup Sat Ura Nep Plu Chi Ves",
        "  Angles:",
        "",
        " ASPECT DISTRIBUTION GRID",
        "                    Inners         Outers         Angles",
        "  Inners            3",
        "  Outers            0              7",
        "  Angles            0              0              0",
        "",
        " ASPECT FREQUENCY ANALYSIS",
        "  Aspect            Actual              Likely",
        "  Type              Hits                Hits                Dif",
        "",
        "  Cnj               6                   2.3                 +167%",
        "  Tri               4                   3.0                 +33%",
        "",
        "  Total             10                  5.3                 +90%",
        "",
        " *** END REPORT ***",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(AspectsAnalysisTest, FewerHitsThanLikelyShowInParentheses)
{
    TenPoints(205); // Mars leaves the grand trine: 2 trines left
    BuildAspectsAnalysisReport(settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "  Tri               2                   3.0                 (-33%)"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "  Grand Trine"), lines.end());
    // Mars now has no aspect at all.
    const auto unaspected = std::find(lines.begin(), lines.end(), "  Unaspected Points");
    ASSERT_NE(unaspected, lines.end());
    EXPECT_EQ(*(unaspected + 1), "          Mar");
}

// Synastry: no pattern section, all nine grid cells, each ordered pair
// (chart A point, chart B point) once.
TEST_F(AspectsAnalysisTest, SynastryShowsTheWholeGrid)
{
    TenPoints();
    Synastry();
    Place(2, ptMoon, 100);
    Place(2, ptSaturn, 240);
    Place(2, ptNorthNode, 241);
    BuildAspectsAnalysisReport(settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** SYNASTRY ASPECTS ANALYSIS REPORT ***");
    EXPECT_EQ(std::find(lines.begin(), lines.end(), " ASPECT PATTERNS"), lines.end());
    const auto grid = std::find(lines.begin(), lines.end(), " ASPECT DISTRIBUTION GRID");
    ASSERT_NE(grid, lines.end());
    EXPECT_EQ(*(grid + 2), "  Inners            0              0              0");
    EXPECT_EQ(*(grid + 3), "  Outers            3              0              0");
    EXPECT_EQ(*(grid + 4), "  Angles            3              0              0");
    // 10 x 3 pairs: conjunction 30 x 18 / 360, trine 30 x 12 x 2 / 360.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "  Cnj               2                   1.5                 +33%"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "  Tri               4                   2.0                 +100%"),
              lines.end());
}

struct ExpectedCase {
    const char* name;
    std::int16_t orbMode;
    bool moieties;
    bool unidirectional;
    std::vector<int> column1;
    std::vector<int> column2; // empty: one chart
    int aspect;
    float expected;
};

class ExpectedAspectHitsTest : public ::testing::TestWithParam<ExpectedCase> {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }
};

// Orbs of the test set, natal column: luminary 10 + 10, other 6 + 6 for
// every aspect; planet orb ratios 1.0 for the Moon and Sun, 0.25 for Venus,
// 0.5 otherwise.
TEST_P(ExpectedAspectHitsTest, SumsTheOrbsOverThePairs)
{
    const ExpectedCase& c = GetParam();
    AspectSet set;
    MakeStandardAspectSet(set);
    set.OrbMode = c.orbMode;
    set.UseMoieties = c.moieties;
    set.Unidirectional = c.unidirectional;
    for (int v = 1; v <= set.Count; ++v) {
        AspectRecord& a = set.Record(v);
        for (OrbPhase phase : {opApplying, opSeparating}) {
            a.Orb(phase, okLuminary, ocNatal) = 10;
            a.Orb(phase, okOther, ocNatal) = 6;
        }
    }
    set.PlanetOrbRatios.fill(0.5F);
    set.PlanetOrbRatios[ptMoon] = set.PlanetOrbRatios[ptSun] = 1.0F;
    set.PlanetOrbRatios[ptVenus] = 0.25F;
    PointSelection selection;
    for (int p : c.column1)
        selection.Select(p, 1, true);
    for (int p : c.column2)
        selection.Select(p, 2, true);
    const int q = c.column2.empty() ? 1 : 2;
    EXPECT_NEAR(ExpectedAspectHits(set, selection, c.aspect, q, ocNatal), c.expected, 1e-5);
}

const std::vector<int> kTen = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectedAspectHitsTest,
    ::testing::Values(
        // 45 pairs x 12, doubled, / 360.
        ExpectedCase{"TenPointsTrine", omLuminaryOther, false, false, kTen, {}, aspTrine, 3.0F},
        ExpectedCase{
            "ConjunctionNotDoubled", omLuminaryOther, false, false, kTen, {}, aspConjunction, 1.5F},
        ExpectedCase{
            "OppositionNotDoubled", omLuminaryOther, false, false, kTen, {}, aspOpposition, 1.5F},
        // The nodes are one axis: only (20, 22) and (21, 22), other orbs.
        ExpectedCase{"AxisPairsAddNothing",
                     omLuminaryOther,
                     false,
                     false,
                     {20, 21, 22},
                     {},
                     aspConjunction,
                     24.0F / 360},
        // (3, 5) and (3, 6) luminary, (5, 6) other: (20 + 20 + 12) x 2 / 360.
        ExpectedCase{"LuminaryRow",
                     omLuminaryOtherSigns,
                     false,
                     false,
                     {3, 5, 6},
                     {},
                     aspSquare,
                     104.0F / 360},
        // Chart B's Sun makes the luminary row, unless the orbs are
        // unidirectional: then only the first chart's point counts.
        ExpectedCase{
            "SecondChartLuminary", omLuminaryOther, false, false, {5}, {3}, aspSquare, 40.0F / 360},
        ExpectedCase{"UnidirectionalLuminary",
                     omLuminaryOther,
                     false,
                     true,
                     {5},
                     {3},
                     aspSquare,
                     24.0F / 360},
        // Ratios: the larger (1.0), the mean (0.75), or the later point's
        // (h = Sun 1.0 after f = Mercury; h = Mercury 0.5 after f = Sun).
        ExpectedCase{
            "RatiosLarger", omPlanetRatios, false, false, {3, 5}, {}, aspSquare, 40.0F / 360},
        ExpectedCase{
            "RatiosMean", omPlanetRatiosSigns, true, false, {3, 5}, {}, aspSquare, 30.0F / 360},
        // Unidirectional: the point later in number order gives its ratio,
        // whichever chart it is in (Venus 0.25, Mercury 0.5).
        ExpectedCase{"RatiosUnidirectionalSecondChart",
                     omPlanetRatios,
                     false,
                     true,
                     {5},
                     {6},
                     aspSquare,
                     10.0F / 360},
        ExpectedCase{"RatiosUnidirectionalFirstChart",
                     omPlanetRatios,
                     false,
                     true,
                     {6},
                     {5},
                     aspSquare,
                     10.0F / 360},
        ExpectedCase{"RatiosLargerOfTwoPlanets",
                     omPlanetRatios,
                     false,
                     false,
                     {6},
                     {5},
                     aspSquare,
                     20.0F / 360},
        // By sign: 30 a pair for the multiples of 30 degrees, else nothing.
        ExpectedCase{"BySignTrine", omBySign, false, false, kTen, {}, aspTrine, 7.5F},
        ExpectedCase{"BySignSemisquare", omBySign, false, false, kTen, {}, aspSemisquare, 0.0F}),
    [](const ::testing::TestParamInfo<ExpectedCase>& info) { return info.param.name; });

} // namespace
} // namespace zn
