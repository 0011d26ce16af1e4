// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/grid/aspect_grid.h"
#include "pages/model/page_object.h"
#include "pages/wheel/aspect_lines.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

using test::kShippedColours;

// A chart written by hand into slot 1, so that every aspect is known:
//   Sun 10 (1/day), Moon 97.75 (13/day): square, orb 2.25, applying (the
//   Moon closes on 90 degrees of arc); Mercury 133.4567: 123.4567 from the
//   Sun; Venus 250 (trine the Sun, exact). Declinations: Sun 20, Moon 20.5
//   (a parallel of orb 0.5), Mercury -5, Venus -12.
struct Placed {
    int point;
    double longitude, speed, declination;
};
const Placed kPlaced[] = {{ptSun, 10, 1, 20},
                          {ptMoon, 97.75, 13, 20.5},
                          {ptMercury, 133.4567, 1.2, -5},
                          {ptVenus, 250, 1.1, -12}};

class AspectGridTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        CalcChartSlot& chart = ChartSlot(1);
        chart = CalcChartSlot{};
        chart.Chart.ChartClass = 1;
        chart.Chart.Coordinates = 1;
        for (int p = 1; p <= kMaxPoints; ++p)
            chart.Longitude[static_cast<size_t>(p)] = -1;
        DisplayedPoints = PointSelection{};
        for (const Placed& p : kPlaced) {
            chart.Longitude[static_cast<size_t>(p.point)] = p.longitude;
            chart.LongitudeSpeed[static_cast<size_t>(p.point)] = p.speed;
            chart.Declination[static_cast<size_t>(p.point)] = p.declination;
            DisplayedPoints.Select(p.point, 1, true);
        }
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 500;
        CurrentPageDevice.Height = 500;
        options_.pointsFolder = kShippedColours;
    }
    void TearDown() override { ResetProgramState(); }

    static PageObject GridObject(int charts)
    {
        PageObject o;
        o.SetOrigin(1, 0);
        o.SetOrigin(2, 0);
        o.SetLength(1, 1);
        o.SetLength(2, 1);
        o.NumCharts = static_cast<std::int16_t>(charts);
        o.SetChartNum(1, 1);
        o.SetChartNum(2, 2);
        return o;
    }

    // A text written with its top half a font height above y: the call whose
    // x is x and whose y lies within a font height above y.
    static const DrawCall* TextNear(const RecordingDrawContext& dc, const QString& text, int x,
                                    double y)
    {
        static std::vector<DrawCall> calls;
        calls = dc.CallsNamed("TextOut");
        for (const DrawCall& c : calls)
            if (c.Text == text && c.Points[0].x() == x && c.Points[0].y() <= y + 1 &&
                c.Points[0].y() >= y - c.State.Font.Height)
                return &c;
        return nullptr;
    }

    GridOptions options_;
    const std::vector<int> list_ = {0, 1, 2, 0, 0, 0};
};

TEST_F(AspectGridTest, HalfGridOfTenPointsOnA240Square)
{
    for (int p : {2, 4, 7, 8, 9, 10}) {
        ChartSlot(1).Longitude[static_cast<size_t>(p)] = 300 + p;
        DisplayedPoints.Select(p, 1, true);
    }
    CurrentPageDevice.Width = 240;
    CurrentPageDevice.Height = 240;
    RecordingDrawContext dc(CapsForSize(240, 240, 96, 96));
    const GridLayoutRecord g = DrawGridPage(dc, GridObject(1), list_, true, options_);
    EXPECT_EQ(g.Columns, 11);
    EXPECT_EQ(g.Rows, 10);
    EXPECT_FALSE(g.FullGrid);
    // Cells of 20 units: the raster starts one cell right of the square's
    // left and three cells below its top, and is 11 by 10 cells.
    EXPECT_EQ(g.Left, 20);
    EXPECT_EQ(g.Top, 60);
    EXPECT_EQ(g.Width, 220);
    EXPECT_EQ(g.Height, 200);
    // The staircase: ten horizontal and ten vertical lines.
    EXPECT_EQ(dc.CallsNamed("Line").size(), 20u);
    EXPECT_EQ(AspectChartPointCounts[1], 10);

    options_.showAnglesInGrid = true;
    RecordingDrawContext wide(CapsForSize(240, 240, 96, 96));
    const GridLayoutRecord a = DrawGridPage(wide, GridObject(1), list_, true, options_);
    // Cells 1.8 times as wide as high: 216 / 12 = 36 by 20.
    EXPECT_EQ(a.Width, 2 * 216 - 36);
    EXPECT_EQ(a.Height, 200);
}

TEST_F(AspectGridTest, SynastryGridOfTwelveAgainstEightPoints)
{
    const TempHome home;
    CalcChartSlot& second = ChartSlot(2);
    second = ChartSlot(1);
    for (int p : {2, 4, 7, 8, 9, 10, 11, 12}) {
        ChartSlot(1).Longitude[static_cast<size_t>(p)] = 300 + p;
        second.Longitude[static_cast<size_t>(p)] = 300 + p;
        DisplayedPoints.Select(p, 1, true);
    }
    // The second axis from a point file of its own: eight points.
    PointSelection eight;
    for (int p = 1; p <= 8; ++p)
        eight.Select(p, 1, true);
    WriteFileBytes(home / "eight.pts", PointFileBytes(eight));
    options_.pointsFolder = home.Path();
    PageObject object = GridObject(2);
    object.SetPointsFile(2, "eight");
    const PointSelection before = DisplayedPoints;
    RecordingDrawContext dc(CapsForSize(500, 500, 96, 96));
    const GridLayoutRecord g = DrawGridPage(dc, object, list_, false, options_);
    EXPECT_EQ(g.Columns, 12);
    EXPECT_EQ(g.Rows, 8);
    EXPECT_TRUE(g.FullGrid);
    EXPECT_EQ(g.PointsFiles[2], "eight");
    EXPECT_TRUE(g.PointsFiles[1].empty());
    // Columns 500 / 13 wide, rows 500 / 9 high.
    EXPECT_EQ(g.Left, std::lround(500.0 / 13));
    EXPECT_EQ(g.Top, std::lround(500.0 / 9));
    EXPECT_EQ(g.Width, std::lround(500 - 500.0 / 13));
    EXPECT_EQ(g.Height, std::lround(500 - 500.0 / 9));
    // 13 vertical, 9 horizontal lines and no diagonal for two charts.
    EXPECT_EQ(dc.CallsNamed("Line").size(), 22u);
    // The grid's own selection: the displayed points are untouched.
    EXPECT_EQ(DisplayedPoints.flags, before.flags);
}

TEST_F(AspectGridTest, FullGridOfOneChartShowsOrbsBelowAndParallelsAboveTheDiagonal)
{
    RecordingDrawContext dc(CapsForSize(500, 500, 96, 96));
    const GridLayoutRecord g = DrawGridPage(dc, GridObject(1), list_, false, options_);
    ASSERT_EQ(g.Columns, 4);
    // Four points on 500 units: cells of 100; column i centred at
    // 100 (i + 0.5), row j at 100 (j + 0.5). Display order: Moon (1), Sun
    // (3), Mercury (5), Venus (6).
    // Sun row (j = 2), Moon column (i = 1): the applying square, 2A15.
    EXPECT_NE(TextNear(dc, "2A15", 150, 250 + 25), nullptr);
    // Moon row, Sun column: above the diagonal, their parallel (orb 0.5).
    EXPECT_NE(TextNear(dc, "0A30", 250, 150 + 25), nullptr);
    // Sun-Venus trine, exact: 0S00 or 0A00 in the Venus row, Sun column.
    bool trine = TextNear(dc, "0A00", 250, 450 + 25) || TextNear(dc, "0S00", 250, 450 + 25);
    EXPECT_TRUE(trine);
    // The glyphs in pass 2, in the aspects' colours: the square red.
    bool squareGlyph = false;
    for (const DrawCall& c : dc.CallsNamed("TextOut"))
        if (c.Points[0].x() == 150 && (c.State.TextColour & 0xFFFFFF) == 0x0000FF &&
            c.Points[0].y() < 250)
            squareGlyph = true;
    EXPECT_TRUE(squareGlyph);
}

TEST_F(AspectGridTest, OneAspectFilterKeepsItsCellsAndTheParallels)
{
    options_.filter.Algorithm = afOneAspect;
    options_.filter.Aspect = aspTrine;
    RecordingDrawContext dc(CapsForSize(500, 500, 96, 96));
    DrawGridPage(dc, GridObject(1), list_, false, options_);
    EXPECT_EQ(TextNear(dc, "2A15", 150, 275), nullptr);
    EXPECT_NE(TextNear(dc, "0A30", 250, 175), nullptr);
    bool trine = TextNear(dc, "0A00", 250, 475) || TextNear(dc, "0S00", 250, 475);
    EXPECT_TRUE(trine);
}

TEST_F(AspectGridTest, HalfGridWritesTheArcOfEveryPair)
{
    options_.showAnglesInGrid = true;
    options_.angleBaseTo180 = true;
    RecordingDrawContext dc(CapsForSize(500, 500, 96, 96));
    DrawGridPage(dc, GridObject(1), list_, true, options_);
    const QString degree = TheGlyphMap().ToDrawable(TheGlyphSet->Degree());
    bool whole = false, fraction = false;
    for (const DrawCall& c : dc.CallsNamed("TextOut")) {
        whole = whole || c.Text == "123" + degree;
        fraction = fraction || c.Text == ".4567";
    }
    EXPECT_TRUE(whole);
    EXPECT_TRUE(fraction);
    options_.angleInDMS = true;
    RecordingDrawContext dms(CapsForSize(500, 500, 96, 96));
    DrawGridPage(dms, GridObject(1), list_, true, options_);
    bool minutes = false;
    for (const DrawCall& c : dms.CallsNamed("TextOut"))
        minutes = minutes || c.Text.startsWith("27'");
    EXPECT_TRUE(minutes); // 0.4567 degree = 27'24''
}

TEST_F(AspectGridTest, SecondChartIsTurnedOnACopyAndTheScalesComeBack)
{
    ChartSlot(2) = ChartSlot(1);
    ChartSlot(2).Cusps[1] = 100;
    ChartSlot(1).Cusps[1] = 40;
    options_.superimposition.type = 2;
    options_.superimposition.point = ptSun;
    ChartSlot(2).Longitude[ptSun] = 70; // turned by -60: a negative turn applied as 300
    const CalcChartSlot before = ChartSlot(2);
    CurrentPageDevice.DevicePixelsPerInch = 600;
    CurrentPageDevice.DeviceScale = 1.5f;
    CurrentPageDevice.PenScale = 1.25f;
    RecordingDrawContext dc(CapsForSize(500, 500, 600, 600));
    dc.SetTraits(TraitsOfPageDevice(pdkPrinter));
    DrawGridPage(dc, GridObject(2), list_, false, options_);
    EXPECT_EQ(ChartSlot(2).Longitude, before.Longitude);
    EXPECT_EQ(ChartSlot(2).Cusps, before.Cusps);
    EXPECT_FALSE(IsTempChartSlotHeld(102));
    // During the grid: 600 / 96 = 6.25 and half of it for the pens, so
    // the frame pen is 3 dots wide; both come back.
    EXPECT_EQ(dc.CallsNamed("Rectangle").at(0).State.Pen.Width, 3);
    EXPECT_FLOAT_EQ(CurrentPageDevice.DeviceScale, 1.5f);
    EXPECT_FLOAT_EQ(CurrentPageDevice.PenScale, 1.25f);
}

TEST_F(AspectGridTest, SynastryAspectsAreThoseOfTheTurnedSecondChart)
{
    // The second chart's Sun 25 degrees on: superimposed by the Sun it is
    // turned back 25 degrees (an angle of 335), onto the first chart's Sun.
    ChartSlot(2) = ChartSlot(1);
    ChartSlot(2).Longitude[ptSun] = 35;
    options_.superimposition.type = 2;
    options_.superimposition.point = ptSun;
    RecordingDrawContext dc(CapsForSize(500, 500, 96, 96));
    DrawGridPage(dc, GridObject(2), list_, false, options_);
    // Column Sun (i = 2) and row Sun (j = 2): an exact conjunction.
    const bool exact = TextNear(dc, "0A00", 250, 275) || TextNear(dc, "0S00", 250, 275);
    EXPECT_TRUE(exact);
    EXPECT_DOUBLE_EQ(ChartSlot(2).Longitude[ptSun], 35);

    // Without superimposition the two Suns are 25 degrees apart: no aspect.
    options_.superimposition.type = 0;
    RecordingDrawContext plain(CapsForSize(500, 500, 96, 96));
    DrawGridPage(plain, GridObject(2), list_, false, options_);
    bool any = false;
    for (const DrawCall& c : plain.CallsNamed("TextOut"))
        any = any || (c.Points[0].x() == 250 && std::abs(c.Points[0].y() - 265) < 20 &&
                      c.Text.contains('A'));
    EXPECT_FALSE(any);
}

TEST_F(AspectGridTest, ChartWithoutDisplayedPointsDrawsNothing)
{
    DisplayedPoints = PointSelection{};
    RecordingDrawContext dc;
    const GridLayoutRecord g = DrawGridPage(dc, GridObject(1), list_, false, options_);
    EXPECT_EQ(g.Columns, 0);
    EXPECT_TRUE(dc.CallsNamed("Line").empty());
}

TEST_F(AspectGridTest, GridPagesAreRenderedForAPersonToLookAt)
{
    const std::string folder = std::string(ZN_BUILD_DIR) + "grid_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    for (int p = ptMars; p <= ptPluto; ++p) {
        ChartSlot(1).Longitude[static_cast<size_t>(p)] = 37.0 * p;
        ChartSlot(1).Declination[static_cast<size_t>(p)] = 3.0 * p - 12;
        DisplayedPoints.Select(p, 1, true);
    }
    for (bool half : {true, false}) {
        ImageDrawContext dc(500, 500);
        DrawGridPage(dc, GridObject(1), list_, half, options_);
        EXPECT_TRUE(dc.Finish().save(
            QString::fromStdString(folder + (half ? "half_grid.png" : "full_grid.png"))));
    }
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// The ink of a text as the painter context writes it: centred on x, its
// top at y, in the recorded font.
QRectF InkOf(const DrawCall& call)
{
    const QFontMetricsF metrics(ContextFont(call.State.Font));
    const QRectF ink = metrics.tightBoundingRect(call.Text);
    const double advance = metrics.horizontalAdvance(call.Text);
    return ink.translated(call.Points[0].x() - advance / 2, call.Points[0].y() + metrics.ascent());
}

struct CrowdCase {
    const char* name;
    int side;
    bool half;
    bool angles;
};
void PrintTo(const CrowdCase& c, std::ostream* os)
{
    *os << c.name;
}

class AspectGridCrowdTest : public AspectGridTest,
                            public ::testing::WithParamInterface<CrowdCase> {};

// Ten points on small squares: every text (labels, orbs, glyphs, arcs)
// keeps clear of every other, however small the cells get.
TEST_P(AspectGridCrowdTest, NoTwoTextsOverlap)
{
    const CrowdCase& c = GetParam();
    for (int p = ptMars; p <= ptPluto; ++p) {
        ChartSlot(1).Longitude[static_cast<size_t>(p)] = 37.0 * p;
        ChartSlot(1).Declination[static_cast<size_t>(p)] = 3.0 * p - 12;
        DisplayedPoints.Select(p, 1, true);
    }
    // The angles, whose two-letter texts ("AC", "MC") are wider than the
    // planets' glyphs, side by side in the header.
    for (const auto& [p, longitude] : {std::pair{ptAscendant, 15.0}, std::pair{ptMC, 285.0}}) {
        ChartSlot(1).Longitude[static_cast<size_t>(p)] = longitude;
        ChartSlot(1).Declination[static_cast<size_t>(p)] = 8;
        DisplayedPoints.Select(p, 1, true);
    }
    options_.showAnglesInGrid = c.angles;
    // The arcs make the half grid 1.8 times as wide: a page that has room.
    const int width = c.angles ? 2 * c.side : c.side;
    CurrentPageDevice.Width = width;
    CurrentPageDevice.Height = c.side;
    RecordingDrawContext dc(CapsForSize(width, c.side, 96, 96));
    DrawGridPage(dc, GridObject(1), list_, c.half, options_);
    std::vector<DrawCall> texts;
    for (const DrawCall& call : dc.CallsNamed("TextOut"))
        if (!call.Text.trimmed().isEmpty())
            texts.push_back(call);
    ASSERT_GT(texts.size(), 20u);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF a = InkOf(texts[i]), b = InkOf(texts[j]);
            EXPECT_FALSE(a.intersects(b))
                << texts[i].Text.toStdString() << " at " << texts[i].Points[0].x() << ","
                << texts[i].Points[0].y() << " / " << texts[j].Text.toStdString() << " at "
                << texts[j].Points[0].x() << "," << texts[j].Points[0].y();
        }
    // The orbs of one grid come in one size, the size that fits the
    // tightest cell, rather than each shrunk on its own.
    std::set<int> orbHeights;
    const QRegularExpression orb("^\\d+[AS]\\d\\d$");
    for (const DrawCall& call : texts)
        if (orb.match(call.Text).hasMatch())
            orbHeights.insert(call.State.Font.Height);
    EXPECT_LE(orbHeights.size(), 1u);
    // Kept three times enlarged for a person to look at.
    ImageDrawContext image(width, c.side);
    DrawGridPage(image, GridObject(1), list_, c.half, options_);
    const std::string folder = std::string(ZN_BUILD_DIR) + "grid_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    image.Finish()
        .scaled(3 * width, 3 * c.side)
        .save(QString::fromStdString(folder + "crowd_" + c.name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AspectGridCrowdTest,
                         ::testing::Values(CrowdCase{"Full150", 150, false, false},
                                           CrowdCase{"Full200", 200, false, false},
                                           CrowdCase{"Full240", 240, false, false},
                                           CrowdCase{"Full300", 300, false, false},
                                           CrowdCase{"Half200", 200, true, false},
                                           CrowdCase{"Half260", 260, true, false},
                                           CrowdCase{"HalfAngles200", 200, true, true},
                                           CrowdCase{"HalfAngles300", 300, true, true}),
                         NameOfCase{});

} // namespace
} // namespace zn::test
