// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/aspect_set_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "core/records/chart_codes.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks the text listing of the current aspect set by comparing printed lines with expected text.
// The fixture prepares the vocabulary, the report switches and a selection of points 1 to 20; a
// test then alters CurrentAspectSet as it needs and calls Listing, which writes to the shared
// report buffer and hands back its lines. The aspect set and the buffer are program-wide, so state
// is reset before and after each test. Aspect rows start at index 6 whenever the header switch is
// on, and several tests index on that.
class AspectSetListingTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = true});
        for (int p = 1; p <= 20; ++p)
            selection.Select(p, 1, true);
    }
    void TearDown() override { test::ResetProgramState(); }
    std::vector<std::string> Listing(int coordinates, int chartClass, int noParallels)
    {
        // The buffer is shared, so it is cleared first; a test that lists twice then sees only the
        // lines of the latest call.
        ReportClear({});
        ReportAspectSetListing(coordinates, chartClass, noParallels, selection);
        ReportEnd();
        std::vector<std::string> lines = ReportPlainLines(TheReportBuffer());
        // With these two lines gone, lines.back() is the last line of real content, which the
        // tests on parallels rely on.
        lines.resize(lines.size() - 2); // the end marker
        return lines;
    }
    PointSelection selection;
};

TEST_F(AspectSetListingTest, TableOfTheAspectsInUse)
{
    // Two titles, a blank, two column headings and another blank fill indexes 0 to 5. The quintile
    // has no row because its record is not enabled here.
    const std::vector<std::string> expected = {
        " Aspect Set: Standard Aspect Set",
        " Aspects of Longitude and Declination",
        "",
        " Aspect                  Lumin Orb                  Other Orb                 Aspect",
        " Abbr      Angle          Apply       Sep           Apply       Sep           Name",
        "",
        " Cnj      +00°00'       +09°00'    +09°00'      +09°00'    +09°00'       Conjunction",
        " Opp      +180°00'      +09°00'    +09°00'      +09°00'    +09°00'       Opposition",
        " Tri      +120°00'      +09°00'    +09°00'      +09°00'    +09°00'       Trine",
        " Sqr      +90°00'       +09°00'    +09°00'      +09°00'    +09°00'       Square",
        " Sxt      +60°00'       +04°00'    +04°00'      +04°00'    +04°00'       Sextile",
        " SSq      +45°00'       +02°00'    +02°00'      +02°00'    +02°00'       Semisquare",
        " Sqq      +135°00'      +02°30'    +02°30'      +02°30'    +02°30'       Sesquisquare",
        " SSx      +30°00'       +01°30'    +01°30'      +01°30'    +01°30'       Semisextile",
        " Qnx      +150°00'      +02°30'    +02°30'      +02°30'    +02°30'       Quincunx",
        " Pll      +00°00'       +01°00'    +01°00'      +01°00'    +01°00'       Parallel",
        " Cpl      +00°00'       +01°00'    +01°00'      +01°00'    +01°00'       ContraParallel",
    };
    EXPECT_EQ(Listing(1, ChartClassNatal, 0), expected);
}

TEST_F(AspectSetListingTest, HeaderSwitchOffGivesTwoLines)
{
    SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
    EXPECT_EQ(Listing(2, ChartClassNatal, 0),
              (std::vector<std::string>{" Aspect Set: Standard Aspect Set",
                                        " Aspects of Longitude and Latitude"}));
    // With -1 for noParallels the declination half of the title goes, though the coordinates are
    // still 1.
    EXPECT_EQ(Listing(1, ChartClassNatal, -1)[1], " Aspects of Longitude");
    // The true body flag replaces the longitude title altogether, and the direction is added as a
    // suffix.
    CurrentAspectSet.TrueBody = true;
    CurrentAspectSet.Unidirectional = true;
    EXPECT_EQ(Listing(1, ChartClassNatal, 0)[1], " 3-D (True Body) Aspects - Unidirectional");
}

// The progressed orb column (1 degree) for a progressed chart; no parallels
// with the 3-D flag; by sign only the multiples of 30 degrees.
TEST_F(AspectSetListingTest, OrbColumnParallelsAndSignMode)
{
    // Record 10 is the quintile, whose row is looked for below.
    CurrentAspectSet.Aspects[10].Enabled = true;
    std::vector<std::string> lines = Listing(1, ChartClassSecondaryProgressed, 0);
    EXPECT_EQ(
        lines[6],
        " Cnj      +00°00'       +01°00'    +01°00'      +01°00'    +01°00'       Conjunction");
    EXPECT_EQ(lines.back().substr(0, 4), " Cpl");
    EXPECT_NE(
        std::find(
            lines.begin(), lines.end(),
            " Qnt      +72°00'       +01°00'    +01°00'      +01°00'    +01°00'       Quintile"),
        lines.end());
    // The Pll and Cpl rows drop out with this flag, so the quintile enabled above becomes the last
    // row.
    CurrentAspectSet.TrueBody = true;
    EXPECT_EQ(Listing(1, ChartClassNatal, 0).back().substr(0, 4), " Qnt");
    CurrentAspectSet.TrueBody = false;
    CurrentAspectSet.OrbMode = omBySign;
    lines = Listing(1, ChartClassNatal, 0);
    EXPECT_EQ(lines[1], " Aspects By Sign");
    std::vector<std::string> abbreviations;
    for (std::size_t i = 6; i < lines.size(); ++i)
        abbreviations.push_back(lines[i].substr(1, 3));
    // The rows at 45, 135 and 72 degrees are gone although their records are enabled, and so are
    // both parallels.
    EXPECT_EQ(abbreviations,
              (std::vector<std::string>{"Cnj", "Opp", "Tri", "Sqr", "Sxt", "SSx", "Qnx"}));
}

// Twenty points with one ratio, twelve to a line without glyphs: the first
// opens the block, eleven follow after commas, the twelfth further point
// starts a new line without one.
TEST_F(AspectSetListingTest, PlanetOrbRatiosGroupPointsOfOneRatio)
{
    CurrentAspectSet.OrbMode = omPlanetRatios;
    CurrentAspectSet.UseMoieties = true;
    // Fill first, then raise the Moon; the other order would overwrite the Moon's ratio and leave
    // one group instead of two.
    CurrentAspectSet.PlanetOrbRatios.fill(1.0F);
    CurrentAspectSet.PlanetOrbRatios[ptMoon] = 1.5F;
    // This makes 22 selected points. The Moon stands alone at 1.5, so 21 share the ratio 1.0 and
    // print as a line of twelve and a line of nine.
    for (int p = 21; p <= 22; ++p)
        selection.Select(p, 1, true);
    const std::vector<std::string> lines = Listing(1, ChartClassNatal, -1);
    EXPECT_EQ(lines[1], " Aspects of Longitude - Moeities");
    // Column 25 is where the plain table prints "Lumin Orb"; with ratios in use that heading
    // changes.
    EXPECT_EQ(lines[3].substr(25, 10), "Base Orb  ");
    EXPECT_EQ(
        lines[6],
        " Cnj      +00°00'       +09°00'    +09°00'      Varies      Varies         Conjunction");
    const auto ratios = std::find(lines.begin(), lines.end(), " Planet Orb Ratios");
    ASSERT_NE(ratios, lines.end());
    // The example orbs are the conjunction's 9 degrees times the ratio: 1.5 x 9 = 13.5, shown as
    // 13°30', and 1.0 x 9 = 9°00'.
    const std::vector<std::string> expected = {
        " Ratio: 1.500   (eg. Cnj App +13°30'  Sep +13°30')",
        "          Mon",
        " Ratio: 1.000   (eg. Cnj App +09°00'  Sep +09°00')",
        "          Ear, Sun, Vul, Mer, Ven, Mar, Jup, Sat, Ura, Nep, Plu, Chi",
        "          Ves, Pal, Jun, Cer, Hyg, Ast, Nod, SNo, Asc",
    };
    EXPECT_EQ(std::vector<std::string>(ratios + 1, lines.end()), expected);
}

} // namespace
} // namespace zn
