// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/midpoint_weighting_report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/report_test_charts.h"
#include "reports/text/text_report_dispatch.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// The hit rules, checked by hand: a midpoint at 100 and a point `arc`
// degrees from it, in entry `entry` of the listed harmonics (orb 1,
// weight 8).
struct HitCase {
    const char* name;
    std::vector<int> listed;
    int entry; // index into listed
    // Degrees added to the midpoint at 100 without reduction, so an arc of 270 passes 370 and also
    // checks that whole turns are taken out.
    double arc;
    bool hit;
};

class MwaHitRules : public ::testing::TestWithParam<HitCase> {};

// Each case builds its list with the same weight and orb, so only the harmonic numbers and the arc
// decide the result.
TEST_P(MwaHitRules, AcceptsOnlyTheArcsOfTheWorkedHarmonic)
{
    const HitCase& c = GetParam();
    std::vector<MwaHarmonic> harmonics;
    for (int h : c.listed)
        harmonics.push_back({static_cast<std::int16_t>(h), 8, 1});
    const MwaHarmonic& e = harmonics[static_cast<std::size_t>(c.entry)];
    // The working harmonic depends on the whole list and not on the entry alone: 3 is worked as 6
    // by itself but stays 3 when 6 is listed too.
    const std::optional<float> w =
        MwaHitWeight(100, 100 + c.arc, e, MwaWorkingHarmonic(e.number, harmonics));
    EXPECT_EQ(w.has_value(), c.hit);
    if (c.hit) {
        EXPECT_FLOAT_EQ(*w, 8); // exact
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MwaHitRules,
    ::testing::Values(
        // 3 alone is worked as 6: 60 (1/6) and 120 (2/6 = 1/3) count, 180
        // (3/6 = 1/2) and the conjunction do not.
        HitCase{"ThreeAloneAt60", {3}, 0, 60, true}, HitCase{"ThreeAloneAt120", {3}, 0, 120, true},
        HitCase{"ThreeAloneAt240", {3}, 0, 240, true},
        HitCase{"ThreeAloneNotAt180", {3}, 0, 180, false},
        HitCase{"ThreeAloneNotAt0", {3}, 0, 0, false},
        // 3 and 6 together: each as listed.
        HitCase{"ThreeWithSixAt120", {3, 6}, 0, 120, true},
        HitCase{"ThreeWithSixNotAt60", {3, 6}, 0, 60, false},
        HitCase{"SixWithThreeAt60", {3, 6}, 1, 60, true},
        HitCase{"SixWithThreeNotAt120", {3, 6}, 1, 120, false},
        // 1 without 2 is worked as 2: the opposition alone.
        HitCase{"OneAloneAt180", {1}, 0, 180, true}, HitCase{"OneAloneNotAt0", {1}, 0, 0, false},
        // 1 with 2: every point within the orb of the midpoint.
        HitCase{"OneWithTwoAt0", {1, 2}, 0, 0, true},
        HitCase{"OneWithTwoNotAt180", {1, 2}, 0, 180, false},
        HitCase{"TwoWithOneAt180", {1, 2}, 1, 180, true},
        HitCase{"FourNotAt180", {4}, 0, 180, false}, HitCase{"FourAt270", {4}, 0, 270, true}),
    test::NameOfCase{});

// The weight falls off as a bell curve, and the orb is an open limit. The two rejected points lie
// exactly 1 degree off on either side, which shows that the limit holds in both directions.
TEST(MwaHitWeight, AnExactOrbIsRejectedAndJustInsideWeighsASixteenth)
{
    const std::vector<MwaHarmonic> listed = {{6, 16, 1}};
    EXPECT_FALSE(MwaHitWeight(100, 161, listed[0], 6)); // 1 degree past 60
    EXPECT_FALSE(MwaHitWeight(100, 39, listed[0], 6));  // 1 degree short of 300
    const std::optional<float> edge = MwaHitWeight(100, 160.9999, listed[0], 6);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(*edge, 1.0, 0.001); // 16 x 1.3608^-9
    // Half the orb gives a quarter of the edge exponent, 9 x 0.5 x 0.5 = 2.25. As 1.3608^-2.25 is
    // about 0.5, the weight comes to about 8 of 16.
    const std::optional<float> half = MwaHitWeight(100, 160.5, listed[0], 6);
    ASSERT_TRUE(half);
    EXPECT_NEAR(*half, 16 * std::pow(1.3608, -2.25), 1e-4);
}

TEST(MwaStrongestHits, AnEqualWeightGoesBelowTheRowItEquals)
{
    // Rows count from 1 and element 0 stays unused, hence the extra element. Row r weighs 30 - r,
    // and its harmonic holds r as a label, so the checks can tell where each old row ended up.
    std::array<MwaHit, kMwaStrongestHits + 1> rows{};
    for (int r = 1; r <= kMwaStrongestHits; ++r)
        rows[static_cast<std::size_t>(r)] = {static_cast<float>(30 - r), 1, 2, 3,
                                             static_cast<std::int16_t>(r)};
    // Row 5 weighs 25, row 6 24: a hit of 25 goes in at row 6.
    InsertStrongestHit(rows, {25, 7, 8, 9, 99});
    EXPECT_EQ(rows[5].harmonic, 5);
    EXPECT_EQ(rows[6].harmonic, 99);
    EXPECT_EQ(rows[6].c, 9);
    EXPECT_EQ(rows[7].harmonic, 6);
    EXPECT_EQ(rows[22].harmonic, 21); // old row 22 dropped out
    // A hit no heavier than the last row changes nothing.
    const auto before = rows;
    // After the first insertion the last row is old row 21 with weight 9. Another hit of 9 would
    // belong below it, which is already outside the table.
    InsertStrongestHit(rows, {rows[22].weight, 1, 1, 1, 1});
    for (int r = 1; r <= kMwaStrongestHits; ++r)
        EXPECT_EQ(rows[static_cast<std::size_t>(r)].harmonic,
                  before[static_cast<std::size_t>(r)].harmonic);
}

// The folder must end in a slash, because the file name is simply appended. The temporary stream
// closes at the end of its statement, so the text is on disk before the path is returned.
std::string WriteIni(const std::string& folder, const std::string& text)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "MWA.INI") << text;
    return folder + "MWA.INI";
}

TEST(MwaIni, ValuesAreRangeCheckedAndTwentyAtMost)
{
    test::TempHome home;
    const std::string path =
        WriteIni(home / "ini/", "[Harm1]\nHarmonic=0,abc,3,-2,400,,4.6\nWeight=5\nOrb=1.5\n"
                                "[Harm2]\nHarmonic=8\nWeight=1e999\nOrb=2\n"
                                "[Harm3]\nHarmonic=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"
                                "17,18,19,20\nWeight=x\nOrb=1\n");
    const std::vector<MwaHarmonic> h = ReadMwaHarmonics(path);
    // Of the first section 0, abc, -2, 400 and the empty item are dropped, leaving 3 and 4.6. With
    // the 8 of the second section three places are taken, so only 17 of the 20 numbers in the
    // third still fit.
    ASSERT_EQ(h.size(), 20U);
    EXPECT_EQ(h[0].number, 3);
    EXPECT_EQ(h[1].number, 5); // 4.6 rounds
    EXPECT_FLOAT_EQ(h[1].weight, 5);
    EXPECT_FLOAT_EQ(h[1].orb, 1.5);
    EXPECT_EQ(h[2].number, 8); // a weight beyond a double reads as 0
    EXPECT_FLOAT_EQ(h[2].weight, 0);
    EXPECT_EQ(h[3].number, 1);
    EXPECT_EQ(h[19].number, 17);
    // A file that does not exist gives an empty list, the same result as one without usable
    // sections.
    EXPECT_TRUE(ReadMwaHarmonics(home / "ini/none.ini").empty());
    // A gap in the numbering ends the reading.
    const std::string gap = WriteIni(home / "gap/", "[Harm1]\nHarmonic=4\n[Harm3]\nHarmonic=8\n");
    EXPECT_EQ(ReadMwaHarmonics(gap).size(), 1U);
}

TEST(MwaIni, TheShippedFileHasUsableSections)
{
    const std::vector<MwaHarmonic> h = ReadMwaHarmonics(std::string(ZN_RESOURCES_DIR) + "MWA.INI");
    ASSERT_GE(h.size(), 2U);
    ASSERT_LE(h.size(), static_cast<std::size_t>(kMwaMaxHarmonics));
    for (const MwaHarmonic& e : h) {
        EXPECT_GE(e.number, 1);
        // The reader lets a weight of 0 through, as the unreadable weights in the test before
        // show, so a mistyped weight in the shipped file would only be noticed here.
        EXPECT_GT(e.weight, 0);
        EXPECT_GT(e.orb, 0);
    }
}

using test::kChartA;
using test::kChartB;

// Runs the whole report on two prepared charts and reads the result back from the report buffer.
// The program folder is a fresh temporary one, so a test sees only the MWA.INI it writes through
// Ini, or none. Points take part only after Place or Spread has put them in a column.
class MwaReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        home = std::make_unique<test::TempHome>();
        FolderPaths[fpProgram] = *home / "program/";
        std::filesystem::create_directories(FolderPaths[fpProgram]);
        settings = ReportSettingsOf(ProgramSettings);
        for (int slot : {kChartA, kChartB}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.Chart.Details.Name = slot == kChartA ? "Anna" : "Ben";
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = 1;
            s.Chart.HouseSystem = 5;
            s.Chart.Zodiac = 1;
            // Equal houses from 0 Aries: house k covers the same degrees as sign k, so a midpoint
            // at 45 must be counted under 2 in both tables.
            for (int k = 1; k <= 12; ++k)
                s.Cusps[static_cast<std::size_t>(k)] = (k - 1) * 30.0;
        }
        ReportChartSlot = kChartA;
        // No second chart by default; a test that wants two analyses sets this slot itself.
        ReportSecondSlot = 0;
        ReportPointSelection = PointSelection{};
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
    }
    void TearDown() override
    {
        // The folder goes before the state is reset, the reverse of the order in SetUp.
        home.reset();
        test::ResetProgramState();
    }
    // Writing again replaces the earlier text, so one test can run the report with several
    // settings.
    void Ini(const std::string& text) { WriteIni(FolderPaths[fpProgram], text); }
    // Column 1 means chart A, any other value chart B. The longitude and the selection are set
    // together, since a point that is not selected would be left out of the report.
    void Place(int column, int point, double longitude)
    {
        ChartSlot(column == 1 ? kChartA : kChartB).Longitude[static_cast<std::size_t>(point)] =
            longitude;
        ReportPointSelection.Select(point, column, true);
    }
    // Points 1..n spread unevenly, so that no two midpoints weigh the same.
    void Spread(int column, int n)
    {
        // The square term makes the steps between points grow, as equal steps would let many
        // midpoints coincide. Point 1 falls on 39, point 2 on 81.4, and point 12 on 692.4 - 360 =
        // 332.4.
        for (int p = 1; p <= n; ++p)
            Place(column, p, std::fmod(p * 37.3 + p * p * 1.7, 360));
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer(), 160); }
    // The first words of the left half after the line starting with
    // `heading`, up to the next line with nothing there.
    static std::vector<std::string> Column(const std::string& heading)
    {
        std::vector<std::string> words;
        const std::vector<std::string> lines = Lines();
        std::size_t i = 0;
        // Looks for a line that begins with the heading, not one that merely contains it. If there
        // is none, the index runs past the end and the result is empty.
        while (i < lines.size() && lines[i].rfind("  " + heading, 0) != 0)
            ++i;
        // Steps over the heading itself, so the first word collected is that of the column titles,
        // "No.". The size of the result is therefore one more than the number of rows. Only the
        // first 12 characters decide where the table ends, so text in the right half does not
        // prolong it.
        for (++i;
             i < lines.size() && lines[i].substr(0, 12).find_first_not_of(' ') != std::string::npos;
             ++i) {
            std::istringstream in(lines[i]);
            std::string word;
            in >> word;
            words.push_back(word);
        }
        return words;
    }
    // Counts lines holding the text, not occurrences: two on one line count once.
    static int Count(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : Lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<test::TempHome> home;
    ReportSettings settings;
};

// Both ends are included, and the ranks are strings so that they compare directly with the words
// from Column.
std::vector<std::string> Ranks(int from, int to)
{
    std::vector<std::string> r;
    for (int k = from; k <= to; ++k)
        r.push_back(std::to_string(k));
    return r;
}

// Twelve points make 12 x 11 / 2 = 66 pairs, more than the table shows, so the weakest eight are
// ranks 59 to 66 and the ranks between are left out.
TEST_F(MwaReportTest, TwelvePointsShowTheStrongest22AndTheWeakest8)
{
    Ini("[Harm1]\nHarmonic=1,2,4,8\nWeight=10\nOrb=3\n");
    Spread(1, 12);
    MidpointWeightingReport(settings);
    ASSERT_TRUE(TheReportBuffer().Closed);
    std::vector<std::string> expected = Ranks(1, 22);
    const std::vector<std::string> low = Ranks(59, 66);
    expected.insert(expected.end(), low.begin(), low.end());
    std::vector<std::string> header = {"No."};
    header.insert(header.end(), expected.begin(), expected.end());
    EXPECT_EQ(Column("Midpoints in Weighted Order"), header);
    // 22 strongest-hit rows below their heading line.
    EXPECT_EQ(Column("Hits in Weighted Order").size(), 23U);
}

// 7 x 6 / 2 = 21 pairs fit within the 22 strongest rows, so no block of weakest ones follows and
// no rank is repeated. The hit table has 21 rows as well, plus its title line.
TEST_F(MwaReportTest, SevenPointsShowAll21PairsAnd21HitRows)
{
    Ini("[Harm1]\nHarmonic=1,2,4,8\nWeight=10\nOrb=3\n");
    Spread(1, 7);
    MidpointWeightingReport(settings);
    std::vector<std::string> header = {"No."};
    const std::vector<std::string> ranks = Ranks(1, 21);
    header.insert(header.end(), ranks.begin(), ranks.end());
    EXPECT_EQ(Column("Midpoints in Weighted Order"), header);
    EXPECT_EQ(Column("Hits in Weighted Order").size(), 22U);
}

// Sun 0, Moon 90, Mercury 45 on their midpoint and Venus 225 opposite it,
// with harmonic 1 alone (worked as 2, the opposition): Mercury's
// conjunction is no hit, Venus is the one hit.
TEST_F(MwaReportTest, HitsAreTotalledBySignHouseAndHarmonic)
{
    Ini("[Harm1]\nHarmonic=1\nWeight=2\nOrb=1\n");
    Place(1, ptSun, 0);
    Place(1, ptMoon, 90);
    Place(1, ptMercury, 45);
    Place(1, ptVenus, 225);
    MidpointWeightingReport(settings);
    const std::vector<std::string> lines = Lines();
    // The same chart is analysed directly, so the totals can be checked as numbers instead of
    // being picked out of the report text.
    const MwaAnalysis a = AnalyseMidpointWeighting(
        ChartSlot(kChartA), {ptSun, ptMoon, ptMercury, ptVenus}, ReadMwaHarmonics(MwaIniPath()));
    // The other midpoints (22.5, 292.5, 67.5, 157.5 and Mercury/Venus 135,
    // with Mercury 90 from it) have no point opposite.
    EXPECT_EQ(a.totalHits, 1);
    // A hit is booked where the midpoint lies, not where the point that hits it lies: Venus at 225
    // adds nothing to its own sign.
    EXPECT_EQ(a.signHits[2], 1);  // the midpoint 45 in Taurus
    EXPECT_EQ(a.houseHits[2], 1); // and in house 2
    // An exact hit keeps the full listed weight of 2.
    EXPECT_FLOAT_EQ(a.harmonicWeight[1], 2);
    EXPECT_EQ(a.strongest[1].c, ptVenus);
    // The hit carries the harmonic as listed, not the 2 it was worked as.
    EXPECT_EQ(a.strongest[1].harmonic, 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Total Hits: 1"), lines.end());
}

TEST_F(MwaReportTest, WithBothNodesTheSouthNodeTakesNoPart)
{
    Ini("[Harm1]\nHarmonic=4\nWeight=1\nOrb=1\n");
    Place(1, ptSun, 10);
    Place(1, ptNorthNode, 100);
    Place(1, ptSouthNode, 280);
    // x
    MidpointWeightingReport(settings);
    // Two points: one pair.
    EXPECT_EQ(Column("Midpoints in Weighted Order").size(), 2U);
    EXPECT_GT(Count(PointAbbreviations[ptNorthNode]), 0);
    EXPECT_EQ(Count(PointAbbreviations[ptSouthNode]), 0);
}

// Missing harmonics and too few points are separate checks, each with its own message. In both
// cases the report must still be closed with its end line, so a reader of the buffer never meets a
// half-built report.
TEST_F(MwaReportTest, WithoutHarmonicsOrPointsTheChartSaysSoAndTheReportEnds)
{
    Place(1, ptSun, 10);
    Place(1, ptMoon, 20);
    MidpointWeightingReport(settings); // no MWA.INI
    EXPECT_TRUE(TheReportBuffer().Closed);
    EXPECT_EQ(Count("No usable harmonic sections"), 1);
    EXPECT_EQ(Count("*** END REPORT ***"), 1);

    // The 0 in the first section is dropped, but the 4 in the second keeps the list usable, so the
    // run gets as far as the check on the number of points.
    Ini("[Harm1]\nHarmonic=0\nWeight=1\nOrb=1\n[Harm2]\nHarmonic=4\nWeight=1\nOrb=1\n");
    ReportPointSelection = PointSelection{};
    Place(1, ptSun, 10);
    MidpointWeightingReport(settings);
    EXPECT_EQ(Count("needs at least two points"), 1);
    // Still one end line after two runs: the second report replaces the first in the buffer.
    EXPECT_EQ(Count("*** END REPORT ***"), 1);
}

// The second slot turns on the second analysis. Each chart gets its own heading and total, even
// with different numbers of points, while the report title is printed only once.
TEST_F(MwaReportTest, TwoChartsGiveTwoAnalysesThroughTheDispatcher)
{
    Ini("[Harm1]\nHarmonic=4\nWeight=1\nOrb=2\n");
    Spread(1, 5);
    Spread(2, 3);
    ReportSecondSlot = kChartB;
    ASSERT_TRUE(RunTextReportKind(trkMidpointWeighting, settings));
    EXPECT_EQ(Count("CHART A"), 1);
    EXPECT_EQ(Count("CHART B"), 1);
    EXPECT_EQ(Count("Total Hits: "), 2);
    EXPECT_EQ(Count("VIRUZADU MIDPOINT WEIGHTING ANALYSIS"), 1);
    EXPECT_TRUE(TheReportBuffer().Closed);
}

} // namespace
} // namespace zn
