// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/midpoint_listing.h"
#include "reports/text/midpoint_trees.h"
#include "reports/text/point_sort_report.h"
#include "reports/text/report_points.h"
#include "reports/text/report_test_charts.h"
#include "reports/text/sensitive_points.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"

namespace zn {
namespace {

using test::kChartA;
using test::kChartB;

// Charts A and B in their slots as the report window leaves them, glyphs
// off so that points show their abbreviations.
class PointListingTest : public ::testing::Test {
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

    void Place(int column, int point, double longitude)
    {
        ChartSlot(column == 1 ? kChartA : kChartB).Longitude[point] = longitude;
        ReportPointSelection.Select(point, column, true);
    }
    void Synastry()
    {
        ReportSecondSlot = kChartB;
        SuperimposedSlot = kChartB;
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer()); }
    static int LineOf(const std::string& text)
    {
        const std::vector<std::string> lines = Lines();
        const auto at = std::find(lines.begin(), lines.end(), text);
        return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
    }
    struct Segment {
        std::string text;
        std::int32_t colour;
        float x;
    };
    static std::vector<Segment> SegmentsOfLine(int line)
    {
        const ReportLineBuffer& b = TheReportBuffer();
        std::vector<Segment> s;
        for (std::int32_t i = b.FirstSegment(line + 1); i < b.EndSegment(line + 1); ++i)
            s.push_back({b.SegText[i], b.SegColor[i], b.SegX[i]});
        return s;
    }

    ReportSettings settings;
};

// ---------------------------------------------------------------- point sort

// Checked by hand: at modulus 90 the South Node (20) leaves with the North
// Node (200) selected; Moon 5.25 -> 5°15', Sun 100.5 -> 10°30', North Node
// 20°00'; three entries make two rows, the right half of the second empty.
TEST_F(PointListingTest, PointSortAtNinetyGolden)
{
    settings.RepModulus = 90;
    Place(1, ptSun, 100.5);
    Place(1, ptMoon, 5.25);
    Place(1, ptNorthNode, 200);
    Place(1, ptSouthNode, 20);
    BuildChartPointSortReport(settings);
    const std::vector<std::string> expected = {
        " *** CHART POINT SORT ***",
        "",
        "  Anna - Natal Chart",
        "",
        " Sort Modulus 90°00'",
        "",
        "  Chart        Modulus        Zodiac                Chart        Modulus        Zodiac",
        "  Point        Position       Position              Point        Position       Position",
        "",
        "  Mon          05°15'        05°Ar15              Nod          20°00'        20°Li00",
        "  Sun          10°30'        10°Cn30",
        "",
        " *** END REPORT ***",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(PointListingTest, PointSortAtWholeCircleKeepsOppositesAndLabelsCharts)
{
    settings.RepModulus = 360;
    Synastry();
    Place(1, ptNorthNode, 200);
    Place(1, ptSouthNode, 20);
    Place(2, ptSun, 100.5);
    BuildChartPointSortReport(settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** SYNASTRY CHART POINT SORT ***");
    EXPECT_EQ(LineOf(" CHART A"), 2);
    EXPECT_EQ(LineOf(" CHART B"), 5);
    EXPECT_EQ(LineOf(" Sort Modulus 360°00'"), 8);
    // Rows: S Node A 20, Sun B 100.5 | N Node A 200; three degree digits.
    EXPECT_EQ(
        lines[13],
        "  SNo A        020°00'       20°Ar00              Nod A        200°00'       20°Li00");
    EXPECT_EQ(lines[14], "  Sun B        100°30'       10°Cn30");
}

TEST_F(PointListingTest, PointSortWithoutPointsGivesOneEmptyRow)
{
    BuildChartPointSortReport(settings);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 12U);
    EXPECT_EQ(
        lines[7],
        "  Point        Position       Position              Point        Position       Position");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[11], " *** END REPORT ***");
}

// ------------------------------------------------------- midpoint listings

class MidpointListingTest : public PointListingTest {
  protected:
    // The entries written from line `from` up to `to` (exclusive): runs that
    // start a column of the four-column layout.
    static int EntriesBetween(int from, int to)
    {
        int n = 0;
        for (int line = from; line < to; ++line)
            for (const Segment& s : SegmentsOfLine(line))
                for (int k = 0; k < 4; ++k)
                    if (std::abs(s.x - (0.25F * static_cast<float>(k) + 0.015F)) < 1e-6F)
                        ++n;
        return n;
    }
    static int FirstPassEntries()
    {
        const std::vector<std::string> lines = Lines();
        int from = -1;
        int to = -1;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            if (lines[i].find("In Planetary Sequence") != std::string::npos)
                from = i;
            if (lines[i].find("Sorted by Angle") != std::string::npos)
                to = i;
        }
        return from < 0 || to < 0 ? -1 : EntriesBetween(from, to);
    }
    void ThreePoints()
    {
        Place(1, ptSun, 10);
        Place(1, ptMoon, 50);
        Place(1, ptMars, 100);
    }
};

// n points give n(n+1)/2 midpoint entries and n(n-1) arcs; the vernal point
// counts as one point more.
TEST_F(MidpointListingTest, EntryCountsWithAndWithoutTheVernalPoint)
{
    struct Case {
        int mode;
        bool vernal;
        int entries;
    };
    ThreePoints();
    for (const Case& c : {Case{mlmListing, false, 6}, Case{mlmListing, true, 10},
                          Case{mlmDifference, false, 6}, Case{mlmDifference, true, 12}}) {
        settings.RepVPOn = c.vernal;
        BuildMidpointListingReport(c.mode, settings);
        EXPECT_EQ(FirstPassEntries(), c.entries) << c.mode << " " << c.vernal;
    }
}

// Checked by hand at modulus 90: Moon/Sun 30, Moon/Mars 75, Sun/Mars 55,
// each point with itself, in planet order (Moon, Sun, Mars) and then by
// angle; six entries make two rows, down each column first.
TEST_F(MidpointListingTest, ListingGolden)
{
    settings.RepModulus = 90;
    ThreePoints();
    BuildMidpointListingReport(mlmListing, settings);
    const std::vector<std::string> expected = {
        " *** MIDPOINT LISTING ***",
        "",
        "  Anna - Natal Chart",
        "",
        " In Planetary Sequence - Modulus 90°00'",
        "",
        "  *Mon*        50°00'    Mon/Mar       75°00'     Sun/Mar      55°00'",
        "  Mon/Sun      30°00'    *Sun*         10°00'     *Mar*        10°00'",
        "",
        " Sorted by Angle - Modulus 90°00'",
        "",
        "  *Mar*        10°00'    Mon/Sun       30°00'     Sun/Mar      55°00'",
        "  *Sun*        10°00'    *Mon*         50°00'     Mon/Mar      75°00'",
        "",
        " *** END REPORT ***",
    };
    EXPECT_EQ(Lines(), expected);
}

// Chart B's points stand alone between "B " and " B", all in red; the
// difference listing of a synastry lists chart A's arcs only.
TEST_F(MidpointListingTest, ChartBEntriesAreRed)
{
    Synastry();
    Place(1, ptSun, 10);
    Place(2, ptMoon, 20.5);
    BuildMidpointListingReport(mlmListing, settings);
    const int first = LineOf(" In Planetary Sequence - Modulus 90°00'");
    ASSERT_GE(first, 0);
    const std::vector<Segment> row = SegmentsOfLine(first + 2);
    std::vector<std::string> red;
    for (const Segment& s : row)
        if (s.colour == 255)
            red.push_back(s.text);
    EXPECT_EQ(red, (std::vector<std::string>{"B ", " B", "20°30'"}));
    EXPECT_EQ(FirstPassEntries(), 2);

    BuildMidpointListingReport(mlmDifference, settings);
    EXPECT_EQ(Lines()[0], " *** SYNASTRY DIFFERENCE LISTING ***");
    EXPECT_EQ(LineOf(" CHART B"), 5);
    EXPECT_EQ(FirstPassEntries(), 0);
}

// Zodiac positions only in the listing at 360; the difference listing shows
// three degree digits there. Moon/Sun: 250.5 + 119.5 / 2 = 310.25.
TEST_F(MidpointListingTest, WholeCircleShowsZodiacPositionsInTheListingOnly)
{
    settings.RepModulus = 360;
    Place(1, ptSun, 10);
    Place(1, ptMoon, 250.5);
    BuildMidpointListingReport(mlmListing, settings);
    int first = LineOf(" In Planetary Sequence - Modulus 360°00'");
    ASSERT_GE(first, 0);
    EXPECT_EQ(Lines()[static_cast<std::size_t>(first) + 2],
              "  *Mon*        10°Sg30   Mon/Sun       10°Aq15    *Sun*        10°Ar00");
    BuildMidpointListingReport(mlmDifference, settings);
    first = LineOf(" In Planetary Sequence - Modulus 360°00'");
    ASSERT_GE(first, 0);
    EXPECT_EQ(Lines()[static_cast<std::size_t>(first) + 2],
              "  Mon/Sun      119°30'   Sun/Mon       240°30'");
}

// A midpoint at 30 exactly is fixed, not cardinal; the cardinal cross then
// has its line, a blank line and one empty line.
TEST_F(MidpointListingTest, ModalSortSectors)
{
    Place(1, ptSun, 30);
    BuildMidpointListingReport(mlmModalSort, settings);
    const std::vector<std::string> lines = Lines();
    const int cardinal = LineOf(" Cardinal Points - ArCnLiCp");
    ASSERT_GE(cardinal, 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(cardinal) + 1], "");
    EXPECT_EQ(lines[static_cast<std::size_t>(cardinal) + 2], "");
    EXPECT_EQ(lines[static_cast<std::size_t>(cardinal) + 3], "");
    const int fixed = LineOf(" Fixed Points - TaLeScAq");
    ASSERT_EQ(fixed, cardinal + 4);
    EXPECT_EQ(lines[static_cast<std::size_t>(fixed) + 2], "  *Sun*        00°Ta00");
    // 60 on from the mutable start: keyed by its distance from 45.
    const int mutable_ = LineOf(" Mutable Points - GeViSgPi");
    ASSERT_EQ(mutable_, fixed + 4);
    EXPECT_EQ(lines[static_cast<std::size_t>(mutable_) + 2], "  *Sun*        15°00'");
}

// The vernal point is drawn black while the colour table keeps its own
// entry, and every point's colour is the same afterwards.
TEST_F(MidpointListingTest, TheVernalPointIsBlackAndColoursStay)
{
    PointColours[0] = 0x123456;
    PointColours[ptSun] = 0x00AA00;
    const auto colours = PointColours;
    settings.RepVPOn = true;
    Place(1, ptSun, 60);
    BuildMidpointListingReport(mlmModalSort, settings);
    const int cardinal = LineOf(" Cardinal Points - ArCnLiCp");
    ASSERT_GE(cardinal, 0);
    const std::vector<Segment> row = SegmentsOfLine(cardinal + 2);
    ASSERT_GE(row.size(), 4U);
    EXPECT_EQ(row[1].text, "*");
    EXPECT_EQ(row[1].colour, 0);
    EXPECT_EQ(row[2].colour, 0);
    EXPECT_EQ(PointColours, colours);
    const auto sun =
        std::find_if(row.begin(), row.end(), [](const Segment& s) { return s.colour == 0x00AA00; });
    EXPECT_NE(sun, row.end()) << "the Sun keeps its colour";
}

} // namespace
} // namespace zn
