// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/tables/colour_files.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/wheel/aspect_filter.h"
#include "pages/wheel/aspect_lines.h"
#include "pages/wheel/wheel_page.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn::test {
namespace {

// Four points of one chart, placed so that the aspects among them are
// known by hand (standard set, natal orbs 9 for the major aspects):
//   Sun 10, Moon 101, Mars 190, Jupiter 12 (degrees; daily speeds 1, 13,
//   0.5, 0.1). Sun-Moon 91: square, orb 1; Sun-Mars 180: opposition,
//   exact; Moon-Mars 89: square, orb 1; Sun-Jupiter 2: conjunction;
//   Moon-Jupiter 89: square; Mars-Jupiter 178: opposition, orb 2.
constexpr int kSun = ptSun, kMoon = ptMoon, kMars = ptMars, kJupiter = ptJupiter;
struct Placed {
    int point;
    double longitude;
    double speed;
};
const Placed kPlaced[] = {{kSun, 10, 1}, {kMoon, 101, 13}, {kMars, 190, 0.5}, {kJupiter, 12, 0.1}};

// Radius R = 200 about (250, 250); the aspect circle is circle 3 at 0.4 R
// (80 units) and the marks run 0.05 R (10 units) inwards, so every line
// ends on radius 70.
constexpr int kCentre = 250;
constexpr int kRadius = 200;
constexpr double kLineEnd = 70;

// Pairs as the drawing gives them: lower point number first.
std::multiset<std::pair<int, int>> Ordered(std::initializer_list<std::pair<int, int>> pairs)
{
    std::multiset<std::pair<int, int>> out;
    for (const auto& [a, b] : pairs)
        out.insert({std::min(a, b), std::max(a, b)});
    return out;
}

class AspectLinesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        chart_.Chart.ChartClass = 1;
        chart_.Chart.Coordinates = 1;
        for (int h = 1; h <= 12; ++h)
            chart_.Cusps[static_cast<size_t>(h)] = 30.0 * (h - 1);
        AspectChartPoints = {};
        for (const Placed& p : kPlaced) {
            chart_.Longitude[static_cast<size_t>(p.point)] = p.longitude;
            chart_.LongitudeSpeed[static_cast<size_t>(p.point)] = p.speed;
            chart_.DisplayedPoints[static_cast<size_t>(++chart_.DisplayedPointCount)] =
                static_cast<std::int16_t>(p.point);
            AspectChartPoints[static_cast<size_t>(p.point)][1] = true;
            AspectedPoints.Select(p.point, 1, true);
            PointColours[static_cast<size_t>(p.point)] = 0x008000;
        }
        design_.NumCircles = 3;
        design_.CircleRadius[0] = 1.0f;
        design_.CircleRadius[1] = 0.8f;
        design_.CircleRadius[2] = 0.4f;
        design_.CirclePenWidth[2] = 2;
        design_.AspectLines.InnerCircle = 3;
        design_.AspectLines.OuterCircle = 3;
        design_.AspectLines.MarkLength1 = 0.05f;
        design_.AspectLines.MarkLength2 = 0.05f;
        design_.AspectLines.MarkWidth1 = 1;
        design_.AspectLines.MarkWidth2 = 1;
        options_.highlight.Algorithm = haNone;
    }
    void TearDown() override { ResetProgramState(); }

    void Draw(DrawContext& dc)
    {
        const WheelCanvas w{dc, kCentre, kCentre, kRadius, 0};
        const AspectLineCharts charts{chart_, chart_, true, 0, 0};
        const std::vector<AspectLineEntry> entries = ChartAspectEntries(chart_, 1);
        DrawWheelAspectLines(w, design_, charts, entries, entries, options_);
    }

    static QPoint End(double longitude, double r = kLineEnd)
    {
        const double d = longitude * Pi / 180;
        return {static_cast<int>(std::nearbyint(kCentre - r * std::cos(d))),
                static_cast<int>(std::nearbyint(kCentre + r * std::sin(d)))};
    }
    static int PointAt(QPoint end)
    {
        for (const Placed& p : kPlaced)
            if (End(p.longitude) == end)
                return p.point;
        return 0;
    }

    static bool IsMark(const DrawCall& c)
    {
        for (const Placed& p : kPlaced)
            if (c.Points[0] == End(p.longitude, 80))
                return true;
        return false;
    }

    // The aspect lines drawn (not the marks): pairs of points, ordered low, high,
    // by the end of each line that lies on radius 70.
    static std::multiset<std::pair<int, int>> PairsDrawn(const RecordingDrawContext& dc)
    {
        std::vector<int> ends;
        for (const DrawCall& c : dc.CallsNamed("Line")) {
            if (IsMark(c))
                continue;
            const int a = PointAt(c.Points[0]);
            const int b = PointAt(c.Points[1]);
            if (a != 0 && b != 0)
                ends.push_back(a), ends.push_back(b);
            else if (a != 0)
                ends.push_back(a);
            else if (b != 0)
                ends.push_back(b);
        }
        std::multiset<std::pair<int, int>> pairs;
        for (size_t k = 0; k + 1 < ends.size(); k += 2)
            pairs.insert({std::min(ends[k], ends[k + 1]), std::max(ends[k], ends[k + 1])});
        return pairs;
    }

    CalcChartSlot chart_;
    WheelDesignRecord design_;
    AspectLineOptions options_;
};

TEST_F(AspectLinesTest, EveryPairInAspectOnceAndConjunctionsOnlyWhenAsked)
{
    RecordingDrawContext dc;
    Draw(dc);
    const std::multiset<std::pair<int, int>> expected = Ordered(
        {{kSun, kMoon}, {kSun, kMars}, {kMoon, kMars}, {kMoon, kJupiter}, {kMars, kJupiter}});
    EXPECT_EQ(PairsDrawn(dc), expected);
    // Each is broken for its glyph (two segments and a glyph) unless the
    // glyph would cover one already written: Mars-Jupiter's opposition meets
    // Sun-Mars's at the centre, Moon-Jupiter's square Sun-Moon's (Jupiter
    // stands by the Sun). Those two lines are drawn whole, without glyphs.
    const std::vector<DrawCall> glyphs = dc.CallsNamed("TextOut");
    EXPECT_EQ(glyphs.size(), 3u);
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_GT((glyphs[i].Points[0] - glyphs[j].Points[0]).manhattanLength(), 10);

    options_.highlight.DrawConjunction = true;
    RecordingDrawContext withConjunction;
    Draw(withConjunction);
    std::multiset<std::pair<int, int>> more = expected;
    more.insert({std::min(kSun, kJupiter), std::max(kSun, kJupiter)});
    EXPECT_EQ(PairsDrawn(withConjunction), more);
    // The conjunction is one unbroken line and gets no glyph.
    EXPECT_EQ(withConjunction.CallsNamed("TextOut").size(), 3u);
    int whole = 0;
    for (const DrawCall& c : withConjunction.CallsNamed("Line"))
        if (PointAt(c.Points[0]) == kSun && PointAt(c.Points[1]) == kJupiter)
            ++whole;
    EXPECT_EQ(whole, 1);
}

TEST_F(AspectLinesTest, MarksRunInwardFromTheCircleAndStayWithoutLines)
{
    options_.aspectLines = false;
    RecordingDrawContext dc;
    Draw(dc);
    const std::vector<DrawCall> lines = dc.CallsNamed("Line");
    // Both sides are the same chart: each point is marked twice, from 80 to 70.
    ASSERT_EQ(lines.size(), 8u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(lines[k].Points[0], End(kPlaced[k].longitude, 80));
        EXPECT_EQ(lines[k].Points[1], End(kPlaced[k].longitude, 70));
        EXPECT_EQ(lines[k].State.Pen.Colour & 0xFFFFFF, 0x008000);
    }
    EXPECT_TRUE(dc.CallsNamed("TextOut").empty());

    design_.AspectLines.OuterCircle = 0;
    RecordingDrawContext none;
    Draw(none);
    EXPECT_TRUE(none.CallsNamed("Line").empty());
}

TEST_F(AspectLinesTest, GlyphGapIsNinePercentOfTheRadiusAboutTheMidpoint)
{
    RecordingDrawContext dc;
    Draw(dc);
    // Sun-Mars, a diameter of length 140: the gap runs 18 units about the centre.
    const QPoint sun = End(10), mars = End(190);
    const double g = kRadius * 0.06 / 140 * 0.75;
    auto along = [&](QPoint from, QPoint to, double f) {
        return QPoint(static_cast<int>(std::nearbyint(from.x() + (to.x() - from.x()) * f)),
                      static_cast<int>(std::nearbyint(from.y() + (to.y() - from.y()) * f)));
    };
    bool first = false, second = false;
    for (const DrawCall& c : dc.CallsNamed("Line")) {
        if (c.Points[0] == sun && std::abs(c.Points[1].x() - along(sun, mars, 0.5 - g).x()) <= 1 &&
            std::abs(c.Points[1].y() - along(sun, mars, 0.5 - g).y()) <= 1)
            first = true;
        if (c.Points[1] == mars && std::abs(c.Points[0].x() - along(mars, sun, 0.5 - g).x()) <= 1 &&
            std::abs(c.Points[0].y() - along(mars, sun, 0.5 - g).y()) <= 1)
            second = true;
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // Its glyph sits on the midpoint (the centre), in the opposition's colour.
    const DrawColour red = 0x0000FF;
    bool glyph = false;
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        if (t.Points[0].x() == kCentre && t.Points[0].y() < kCentre &&
            (t.State.TextColour & 0xFFFFFF) == red)
            glyph = true;
    EXPECT_TRUE(glyph);
}

TEST_F(AspectLinesTest, TwoPointsAtOnePlaceLeaveNoGapAndNoDivisionByZero)
{
    chart_.Longitude[kJupiter] = 101; // on the Moon: a conjunction
    options_.highlight.DrawConjunction = true;
    CurrentAspectSet.Record(aspConjunction).Glyph = "\xA0";
    options_.aspectGlyphs = true;
    RecordingDrawContext dc;
    Draw(dc);
    int atMoon = 0;
    for (const DrawCall& c : dc.CallsNamed("Line"))
        if (c.Points[0] == End(101) && c.Points[1] == End(101))
            ++atMoon;
    EXPECT_GE(atMoon, 1);
}

TEST_F(AspectLinesTest, WidthsGrowAsTheOrbClosesAndPlainPensAreSolid)
{
    options_.highlight.Algorithm = haLinear;
    options_.highlight.Multiplier = 7;
    CurrentAspectSet.Record(aspOpposition).LineStyle = psDash;
    options_.aspectGlyphs = false; // whole lines, from point to point
    RecordingDrawContext dc;
    Draw(dc);
    // Base width: the aspect circle's pen width 2, less 1. The exact
    // opposition Sun-Mars is 7 times as wide; the square of orb 1 in 9
    // 7 - Int(7 / 9) = 7; Mars-Jupiter, orb 2 of 9: 7 - Int(14 / 9) = 6.
    std::map<std::pair<int, int>, PenSpec> pens;
    for (const DrawCall& c : dc.CallsNamed("Line")) {
        const int a = PointAt(c.Points[0]), b = PointAt(c.Points[1]);
        if (a != 0 && b != 0 && !IsMark(c))
            pens[{std::min(a, b), std::max(a, b)}] = c.State.Pen;
    }
    EXPECT_EQ(pens.at({kSun, kMars}).Width, 7);
    EXPECT_EQ(pens.at({kSun, kMars}).Style, psDash);
    EXPECT_EQ(pens.at({kMars, kJupiter}).Width, 6);

    // A Windows-style metafile holds plain pens only: wide dashes become solid.
    RecordingDrawContext metafile;
    metafile.SetTraits(TraitsOfPageDevice(pdkMetafileFile, false));
    Draw(metafile);
    for (const DrawCall& c : metafile.CallsNamed("Line")) {
        if (c.State.Pen.Width > 1) {
            EXPECT_EQ(c.State.Pen.Style, psSolid);
        }
    }
}

struct LineFilterCase {
    std::string name;
    std::int32_t algorithm;
    std::uint8_t appSep;
    std::multiset<std::pair<int, int>> pairs;
};
void PrintTo(const LineFilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class AspectLineFilters : public AspectLinesTest,
                          public ::testing::WithParamInterface<LineFilterCase> {};

TEST_P(AspectLineFilters, ShowOnlyWhatTheFilterLetsThrough)
{
    options_.filter.Algorithm = GetParam().algorithm;
    options_.filter.AppSep = GetParam().appSep;
    options_.filter.Aspect = aspSquare;
    options_.filter.Point = kJupiter;
    options_.filter.MaxOrb = 1;
    options_.filter.Percent = 12;
    options_.filter.Harmonic = 2;
    RecordingDrawContext dc;
    Draw(dc);
    EXPECT_EQ(PairsDrawn(dc), GetParam().pairs);
}

// Orbs: Sun-Moon 1, Moon-Mars 1 and Moon-Jupiter 1 of 9 (relative 0.11),
// Mars-Jupiter 2 (0.22), Sun-Mars 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AspectLineFilters,
    ::testing::Values(
        LineFilterCase{"NoFilterIgnoresApplyingMode", afNone, asApplyingOnly,
                       Ordered({{kSun, kMoon},
                                {kSun, kMars},
                                {kMoon, kMars},
                                {kMoon, kJupiter},
                                {kMars, kJupiter}})},
        LineFilterCase{"OneAspectSquaresOnly", afOneAspect, asAll,
                       Ordered({{kSun, kMoon}, {kMoon, kMars}, {kMoon, kJupiter}})},
        LineFilterCase{"ChartPointJupiter", afChartPoint, asAll,
                       Ordered({{kMoon, kJupiter}, {kMars, kJupiter}})},
        LineFilterCase{"AbsoluteOrbBelowOne", afAbsoluteOrb, asAll, Ordered({{kSun, kMars}})},
        LineFilterCase{"PercentOfOrbBelowTwelve", afPercentOfOrb, asAll,
                       Ordered({{kSun, kMoon}, {kSun, kMars}, {kMoon, kMars}, {kMoon, kJupiter}})},
        LineFilterCase{"HarmonicTwoOppositionsOnly", afHarmonic, asAll,
                       Ordered({{kSun, kMars}, {kMars, kJupiter}})}),
    [](const auto& info) { return info.param.name; });

TEST_F(AspectLinesTest, ApplyingAndSeparatingSplitTheLines)
{
    options_.filter.Algorithm = afAppSep;
    options_.filter.AppSep = asApplyingOnly;
    RecordingDrawContext applying;
    Draw(applying);
    options_.filter.AppSep = asSeparatingOnly;
    RecordingDrawContext separating;
    Draw(separating);
    options_.filter.AppSep = asAll;
    RecordingDrawContext all;
    Draw(all);
    const auto a = PairsDrawn(applying), s = PairsDrawn(separating), every = PairsDrawn(all);
    EXPECT_FALSE(a.empty());
    EXPECT_FALSE(s.empty());
    EXPECT_EQ(a.size() + s.size(), every.size());
    for (const auto& p : a)
        EXPECT_EQ(s.count(p), 0u);
    // Sun 10 (1/day) and Moon 101 (13/day): the square opened at arc 90 and
    // the faster Moon moves away: separating.
    EXPECT_EQ(s.count({kMoon, kSun}), 1u);
}

TEST_F(AspectLinesTest, LineMidpointHasTheAspectColourInPixels)
{
    options_.aspectGlyphs = false;
    ImageDrawContext dc(500, 500);
    Draw(dc);
    const QImage image = dc.Finish();
    // Moon-Mars square: red (255, 0, 0) at the middle of the chord, as much
    // as the antialiased line covers the pixel.
    const QPoint moon = End(101), mars = End(190);
    const QPoint mid((moon.x() + mars.x()) / 2, (moon.y() + mars.y()) / 2);
    const QColor at = image.pixelColor(mid);
    EXPECT_EQ(at.red(), 255);
    EXPECT_LT(at.green(), 200);
    EXPECT_EQ(at.green(), at.blue());
    // Nothing away from the lines.
    EXPECT_EQ(image.pixelColor(kCentre + 30, kCentre + 60), QColor(255, 255, 255));
}

} // namespace
} // namespace zn::test
