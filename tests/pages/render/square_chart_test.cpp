// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/angles.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/retained_charts.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/page_output.h"
#include "pages/render/page_painters.h"
#include "pages/render/page_renderer.h"
#include "pages/render/square_chart.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "pages/wheel/wheel_design.h"
#include "platform/record_io.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

using test::kShippedDesigns;

// Tests the four kinds of square chart, from box geometry up to whole rendered pages. Many tests
// calculate a chart with Chart, run one drawing function on a RecordingDrawContext and read the
// recorded TextOut and Line calls back, so that positions, fonts and colours can be compared as
// numbers. SetUp loads the tables, the colours and the square design and describes a 1200 x 900
// screen in the global page device; tests that need other values change that device or a copy of
// the design. The last two tests draw through the page objects and the page renderer and also save
// images.
class SquareChartTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        MakeStandardCatalogue();
        const std::string colours = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws with an
        // unread design.
        ASSERT_TRUE(ReadWheelDesignFile(kShippedDesigns + "square.wh1", design));
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        format.XPixels = 1200;
        format.YPixels = 900;
        format.LogPixels = 96;
    }
    void TearDown() override
    {
        RemoveTableFillersAndPainters();
        home.reset();
        ResetProgramState();
    }

    // A chart of 1990-07-14 at the first whole hour (UT, London) whose
    // Ascendant lies in `rising` (1..12), 0 for noon.
    static int Chart(int rising = 0)
    {
        // With no sign asked for, the loop starts at 12 and returns on its first pass. Otherwise
        // it calculates a chart for each hour from 0 until the Ascendant's sign matches, so
        // callers must use the returned slot and not assume a number.
        for (int hour = rising == 0 ? 12 : 0; hour < 24; ++hour) {
            ChartRecord r;
            InitChartRecord(r, CalcOptions());
            r.Details.Name = "Anna Example";
            r.Details.DateTime.year = 1990;
            r.Details.DateTime.month = 7;
            r.Details.DateTime.day = 14;
            r.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
            r.Details.Zone = MakeZoneRecord(0, "UT");
            r.Details.Latitude = 51.5f;
            r.Details.Longitude = 0.1f;
            r.HouseSystem = 1;
            const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
            if (rising == 0 || SignOfLongitude(ChartSlot(slot).Longitude[ptAscendant]) == rising)
                return slot;
        }
        // ADD_FAILURE marks the test as failed but does not stop it; slot 1 merely gives the
        // caller something to go on with.
        ADD_FAILURE() << "no hour with sign " << rising << " rising";
        return 1;
    }

    // Picks the texts whose recorded point lies in the cell's bounding box. The min and max are
    // needed because a cell's corners may come in either order. A text's point is its top middle,
    // so a text whose centre is just inside the upper edge may start above it; the 12 pixels allow
    // for that.
    static std::vector<DrawCall> TextsIn(const RecordingDrawContext& dc, const SquareCell& c)
    {
        std::vector<DrawCall> in;
        for (const DrawCall& t : dc.CallsNamed("TextOut")) {
            const QPoint p = t.Points[0];
            if (p.x() >= std::min(c.l, c.e) && p.x() <= std::max(c.l, c.e) &&
                p.y() >= std::min(c.m, c.f) - 12 && p.y() <= std::max(c.m, c.f))
                in.push_back(t);
        }
        return in;
    }
    // Recorded texts hold the drawable form of a glyph, so expected glyph codes go through the
    // same map before they are compared.
    static QString Glyph(const std::string& glyphs) { return TheGlyphMap().ToDrawable(glyphs); }
    static bool HasText(const std::vector<DrawCall>& texts, const QString& text)
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const DrawCall& t) { return t.Text == text; });
    }

    std::optional<TempHome> home;
    // GoogleTest builds a new fixture for each test, so changes to these two do not reach the next
    // test.
    WheelDesignRecord design;
    PageFormat format;
};

TEST_F(SquareChartTest, InnerSquareOfTheSecondTraditionalChart)
{
    // A third of 300 pixels, with the two-pixel overhang on the right and
    // bottom; the first kind takes half.
    const SquareChartGeometry g = SquareChartGeometryOf({0, 0, 300, 300}, sckTraditional2);
    // 300 / 3 = 100 for the left edge; the right edge is 100 + 100 + 2 = 202, which makes the
    // width 102.
    EXPECT_EQ(g.iL, 100);
    EXPECT_EQ(g.iT, 100);
    EXPECT_EQ(g.iR - g.iL, 102);
    EXPECT_EQ(g.iB - g.iT, 102);
    EXPECT_EQ(g.cx, 150);
    // Shows that the box's origin is added in: the box is 400 wide, the inner square takes 200 and
    // leaves 100 on each side, so left is 10 + 100 = 110 and right is 110 + 200 + 2 = 312.
    // Vertically the same sums start from 20.
    const SquareChartGeometry h = SquareChartGeometryOf({10, 20, 410, 420}, sckTraditional);
    EXPECT_EQ(h.iL, 110);
    EXPECT_EQ(h.iR, 312);
    EXPECT_EQ(h.iT, 120);
    EXPECT_EQ(h.iB, 322);
}

TEST_F(SquareChartTest, NorthIndianPutsTheRisingSignAtTheTopMiddle)
{
    const int slot = Chart(5);
    const SquareChartGeometry g = SquareChartGeometryOf({0, 0, 400, 400}, sckNorthIndian);
    // Leo in house 1 at the top middle, Virgo to its left, Scorpio on the
    // left middle: the houses run anticlockwise.
    const SquareCell top = SquareCellOf(g, sckNorthIndian, 10, 5);
    // The key is the sign the cell shows, counted on from the rising sign. Cell 10 is house 1 with
    // sign 5; cell 1 lies three houses further, so 5 + 3 = 8, and cell 4 six further, so 5 + 6 =
    // 11.
    EXPECT_EQ(top.key, 5);
    EXPECT_EQ(SquareCellOf(g, sckNorthIndian, 11, 5).key, 6);
    EXPECT_EQ(SquareCellOf(g, sckNorthIndian, 1, 5).key, 8);
    EXPECT_EQ(SquareCellOf(g, sckNorthIndian, 4, 5).key, 11);
    // The top cell spans the width of the inner square and reaches from the outer top down to the
    // inner top. The geometry therefore has an inner square for this kind too, although none is
    // drawn.
    EXPECT_EQ((std::vector<int>{top.l, top.m, top.e, top.f}),
              (std::vector<int>{g.iL, g.T, g.iR, g.iT}));
    RecordingDrawContext dc;
    DrawSquareChart(dc, design, slot, format, {0, 0, 400, 400}, sckNorthIndian);
    const auto texts = TextsIn(dc, top);
    EXPECT_TRUE(HasText(texts, Glyph(TheGlyphSet->Sign(5)))) << dc.Listing();
    // A point's string may hold more than one glyph code; only the first is looked for.
    EXPECT_TRUE(HasText(texts, Glyph(TheGlyphSet->Point(ptAscendant).substr(0, 1))));
    EXPECT_TRUE(
        HasText(TextsIn(dc, SquareCellOf(g, sckNorthIndian, 11, 5)), Glyph(TheGlyphSet->Sign(6))));
    EXPECT_TRUE(
        HasText(TextsIn(dc, SquareCellOf(g, sckNorthIndian, 1, 5)), Glyph(TheGlyphSet->Sign(8))));
    // No inner square: the outer square is the one rectangle.
    EXPECT_EQ(dc.CountOf("Rectangle"), 1);
}

// The two halves of a corner box and the halves of the neighbouring box
// meet at one point: each sign stands apart from every other, so a reader
// sees which half it belongs to.
TEST_F(SquareChartTest, NorthIndianSignsStandApart)
{
    const SquareChartGeometry g = SquareChartGeometryOf({0, 0, 400, 400}, sckNorthIndian);
    std::vector<QPoint> at;
    for (int c = 1; c <= 12; ++c) {
        const SquareCell cell = SquareCellOf(g, sckNorthIndian, c, 1);
        // A new recorder for each cell, so that the single TextOut expected below is certain to be
        // this cell's label.
        RecordingDrawContext dc;
        DrawSquareCellLabel(dc, design, cell.label, cell.labelShape, cell.l, cell.m, cell.e, cell.f,
                            sckNorthIndian);
        const auto texts = dc.CallsNamed("TextOut");
        ASSERT_EQ(texts.size(), 1u) << c;
        at.push_back(texts[0].Points[0]);
    }
    // All 66 pairs of the twelve labels are measured, not just consecutive cells, because cells
    // that touch on the page can have numbers far apart.
    double nearest = 1e9;
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            nearest = std::min(nearest, std::hypot(at[i].x() - at[j].x(), at[i].y() - at[j].y()));
    // Two glyphs of the design's 16 px font side by side and a gap.
    EXPECT_GE(nearest, 36.0);
}

// Here the cell number is the sign itself and the rising sign moves nothing: with Leo rising, cell
// 1 is still Aries in the top row and cell 12 still Pisces in the top left corner. Only the
// diagonal and the Ascendant's glyph tell where the rising sign is.
TEST_F(SquareChartTest, SouthIndianSignsStayInTheirBoxes)
{
    const int slot = Chart(5);
    const DeviceBox box{0, 0, 400, 400};
    const SquareChartGeometry g = SquareChartGeometryOf(box, sckSouthIndian);
    const SquareCell aries = SquareCellOf(g, sckSouthIndian, 1, 5);
    EXPECT_EQ((std::vector<int>{aries.l, aries.m, aries.e, aries.f}),
              (std::vector<int>{g.iL, g.T, g.cx, g.iT}));
    const SquareCell pisces = SquareCellOf(g, sckSouthIndian, 12, 5);
    EXPECT_EQ((std::vector<int>{pisces.l, pisces.m}), (std::vector<int>{g.L, g.T}));
    RecordingDrawContext dc;
    DrawSquareChart(dc, design, slot, format, box, sckSouthIndian);
    EXPECT_TRUE(HasText(TextsIn(dc, aries), Glyph(TheGlyphSet->Sign(1))));
    EXPECT_TRUE(HasText(TextsIn(dc, pisces), Glyph(TheGlyphSet->Sign(12))));
    // The rising sign's box (Leo) gets its diagonal, bottom left to top
    // right, in the design's first line colour; no other box does.
    const SquareCell leo = SquareCellOf(g, sckSouthIndian, 5, 5);
    const WheelCuspLinesDesign& lines = design.CuspLines[0];
    int marks = 0;
    for (const DrawCall& l : dc.CallsNamed("Line"))
        if (l.State.Pen.Colour == AdjustDrawColour(lines.Colour1)) {
            ++marks;
            // Device y grows downwards, so f is the bottom edge and m the top one.
            EXPECT_EQ(l.Points[0], QPoint(leo.l, leo.f));
            EXPECT_EQ(l.Points[1], QPoint(leo.e, leo.m));
        }
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(HasText(TextsIn(dc, leo), Glyph(TheGlyphSet->Point(ptAscendant).substr(0, 1))));
}

// A point's key names the box it goes into. For the traditional kinds that is the house found from
// the chart's cusps, for the South Indian kind the sign of its longitude.
TEST_F(SquareChartTest, TraditionalChartsPutEachPointInItsHouse)
{
    const int slot = Chart();
    const CalcChartSlot& chart = ChartSlot(slot);
    for (int kind : {sckTraditional, sckTraditional2}) {
        const SquareChartPoints points = SquareChartPointsOf(slot, kind);
        // With an empty list the loop and the sort check below would pass without testing
        // anything.
        ASSERT_FALSE(points.displayed.empty());
        for (int p : points.displayed)
            EXPECT_EQ(points.key[static_cast<size_t>(p)],
                      HouseOfLongitude(chart.Longitude[static_cast<size_t>(p)], chart.Cusps))
                << p;
        // In longitude order.
        EXPECT_TRUE(std::is_sorted(points.displayed.begin(), points.displayed.end(),
                                   [&chart](int a, int b) {
                                       return chart.Longitude[static_cast<size_t>(a)] <
                                              chart.Longitude[static_cast<size_t>(b)];
                                   }));
    }
    const SquareChartPoints signs = SquareChartPointsOf(slot, sckSouthIndian);
    for (int p : signs.displayed)
        EXPECT_EQ(signs.key[static_cast<size_t>(p)],
                  SignOfLongitude(chart.Longitude[static_cast<size_t>(p)]));
}

TEST_F(SquareChartTest, AnglesHiddenOnWheelsStillShowAndTheSlotIsUntouched)
{
    const int slot = Chart(5);
    CalcChartSlot& chart = ChartSlot(slot);
    // As a house calculation that puts the angles on cusps 1 and 10 leaves
    // the slot: the wheels leave the Ascendant and MC out.
    chart.Cusp1IsAscendant = -1;
    chart.Cusp10IsMC = -1;
    BuildDisplayedPointList(chart, 0, false, false);
    AssignHousePositions(slot, slot);
    // Confirms the starting state: the Ascendant is absent from the slot's list. The range covers
    // indices 0 to DisplayedPointCount inclusive, hence the + 1.
    ASSERT_EQ(std::count(chart.DisplayedPoints.begin(),
                         chart.DisplayedPoints.begin() + chart.DisplayedPointCount + 1,
                         static_cast<std::int16_t>(ptAscendant)),
              0);
    // The encoded image stands for the slot's contents, so one string comparison covers everything
    // encoded in it. It must be taken after the two calls above, which set up the displayed list
    // and the house positions.
    const std::string before = EncodeRetainedSlotImage(SlotToImage(chart));
    const auto flags = DisplayedPointFlags;
    for (int kind : {sckTraditional, sckTraditional2, sckSouthIndian, sckNorthIndian}) {
        // The angles must be in the points worked out for each kind even though the slot's own
        // list lacks them, so the square charts cannot simply reuse that list.
        const SquareChartPoints points = SquareChartPointsOf(slot, kind);
        EXPECT_NE(std::find(points.displayed.begin(), points.displayed.end(), ptAscendant),
                  points.displayed.end())
            << kind;
        EXPECT_NE(std::find(points.displayed.begin(), points.displayed.end(), ptMC),
                  points.displayed.end())
            << kind;
        RecordingDrawContext dc;
        DrawSquareChart(dc, design, slot, format, {0, 0, 400, 400}, kind);
        EXPECT_GT(dc.CountOf("TextOut"), 20) << kind;
    }
    // Houses, displayed list and switches are as the wheels left them.
    EXPECT_EQ(EncodeRetainedSlotImage(SlotToImage(chart)), before);
    EXPECT_EQ(DisplayedPointFlags, flags);
    EXPECT_EQ(chart.Cusp1IsAscendant, -1);
    EXPECT_EQ(chart.Cusp10IsMC, -1);
}

TEST_F(SquareChartTest, CrowdedBoxShrinksItsGlyphsAndRows)
{
    const int slot = Chart();
    SquareChartPoints points;
    // The points are put into box 1 by hand, whatever their real positions, so that the number in
    // the box is under the test's control.
    for (int p = 3; p <= 9; ++p) {
        points.displayed.push_back(p);
        points.key[static_cast<size_t>(p)] = 1;
    }
    const SquarePointArea area = SquarePointAreaOf(10);
    // The expected sizes below rest on this: up to four points fit at full size, and seven shrink
    // to 4/7.
    ASSERT_EQ(area.Rows, 4);
    // Draws the first n points into a cell 200 wide and 700 high and returns their glyph texts in
    // drawing order. The count is passed separately from the list, so both are cut to n.
    const auto glyphRows = [&](int n) {
        SquareChartPoints some = points;
        some.displayed.resize(static_cast<size_t>(n));
        RecordingDrawContext dc;
        DrawSquareCellPoints(dc, design, 1, 10, 0, 0, 200, 700, n, slot, some, false);
        std::vector<DrawCall> glyphs;
        for (const DrawCall& t : dc.CallsNamed("TextOut"))
            for (int p = 3; p <= 9; ++p)
                if (t.Text == Glyph(TheGlyphSet->Point(static_cast<std::int16_t>(p)).substr(0, 1)))
                    glyphs.push_back(t);
        return glyphs;
    };
    const auto one = glyphRows(1);
    const auto seven = glyphRows(7);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(seven.size(), 7u);
    // One point stands at the middle of the point area (0.1 .. 0.9 of 700).
    const int hh1 = one[0].State.Font.Height * 11 / 10 / 2;
    EXPECT_NEAR(one[0].Points[0].y() + hh1, 350, 1);
    // Seven: glyphs at 4/7 of the size, rows 1/7 of the area (560 px) apart.
    const auto height = [](float points) {
        return TheFontManager
            ->CreateFont(true, points, false, false, 0, 1, TheFontManager->StdTTFont(), false)
            .Height;
    };
    const float size = design.PlanetRing[0].GlyphFontSize;
    EXPECT_EQ(one[0].State.Font.Height, height(size));
    EXPECT_EQ(seven[0].State.Font.Height, height(4.0f / 7.0f * size));
    // 560 / 7 = 80 pixels between rows, with one pixel allowed for rounding.
    for (size_t k = 1; k < seven.size(); ++k)
        EXPECT_NEAR(seven[k].Points[0].y() - seven[k - 1].Points[0].y(), 80, 1);
    // The degrees keep their size.
    RecordingDrawContext dc;
    DrawSquareCellPoints(dc, design, 1, 10, 0, 0, 200, 700, 7, slot, points, false);
    const QString degree = Glyph(TheGlyphSet->Degree());
    // The count makes sure that a degree text was found for each of the seven points; without it,
    // the height check could pass on no texts at all.
    int degrees = 0;
    for (const DrawCall& t : dc.CallsNamed("TextOut"))
        if (t.Text.endsWith(degree)) {
            ++degrees;
            EXPECT_EQ(t.State.Font.Height, height(design.PlanetRing[0].DegreeFontSize));
        }
    EXPECT_EQ(degrees, 7);
}

// A crowded box on a small chart: its glyphs shrink with its rows, but not
// under 9 pixels at 96 dpi, at either resolution.
TEST_F(SquareChartTest, CrowdedBoxGlyphsStopAtTheLegibilityFloor)
{
    const int slot = Chart();
    SquareChartPoints points;
    for (int p = 3; p <= 10; ++p) {
        points.displayed.push_back(p);
        points.key[static_cast<size_t>(p)] = 1;
    }
    // A small font scale on top of eight points in four rows pushes the glyph size down to where
    // the floor has to take over.
    CurrentPageDevice.DeviceFontScale = 0.4f;
    for (int dpi : {96, 192}) {
        // The density is given twice, to the global page device and to the context's capabilities,
        // and the cell grows with it: 100 x 200 at 96 dpi, 200 x 400 at 192.
        CurrentPageDevice.DevicePixelsPerInch = dpi;
        RecordingDrawContext dc(CapsForSize(400 * dpi / 96, 800 * dpi / 96, dpi, dpi));
        DrawSquareCellPoints(dc, design, 1, 10, 0, 0, 100 * dpi / 96, 200 * dpi / 96, 8, slot,
                             points, false);
        int glyphs = 0;
        for (const DrawCall& t : dc.CallsNamed("TextOut"))
            for (int p = 3; p <= 10; ++p)
                if (t.Text ==
                    Glyph(TheGlyphSet->Point(static_cast<std::int16_t>(p)).substr(0, 1))) {
                    ++glyphs;
                    // The floor follows the density: 9 pixels at 96 dpi, 18 at 192.
                    EXPECT_GE(t.State.Font.Height, 9 * dpi / 96) << dpi;
                    // Not larger than the design's own size either.
                    EXPECT_LE(t.State.Font.Height,
                              TheFontManager
                                  ->CreateFont(true, design.PlanetRing[0].GlyphFontSize, false,
                                               false, 0, 1, TheFontManager->StdTTFont(), false)
                                  .Height);
                }
        EXPECT_EQ(glyphs, 8) << dpi;
    }
}

// The texts of a point's row never meet: the two letters of the angles
// ("AC", "MC") are wider than a glyph, and the row makes room for them, and
// stays inside its cell.
TEST_F(SquareChartTest, RowTextsOfTheAnglesStandApartInsideTheirCell)
{
    const int slot = Chart();
    SquareChartPoints points;
    for (int p : {ptAscendant, ptMC, ptSun}) {
        points.displayed.push_back(p);
        points.key[static_cast<size_t>(p)] = 1;
    }
    // A narrow and a roomier cell; the texts must keep apart and stay inside in both.
    for (int width : {140, 200}) {
        RecordingDrawContext dc;
        DrawSquareCellPoints(dc, design, 1, 10, 0, 0, width, 200, 3, slot, points, false);
        // Texts are grouped by the middle of their row, not by their top, since glyphs and figures
        // may have different font heights. The middle is the top plus half of 1.1 times the
        // height, written as 11 / 20.
        std::map<int, std::vector<std::pair<double, double>>> rows;
        for (const DrawCall& t : dc.CallsNamed("TextOut")) {
            // Widths depend on the selected font, so the font each text was drawn with is selected
            // again before measuring. The recorded x is the text's centre, hence half the width to
            // each side.
            dc.SelectFont(t.State.Font);
            const double w = dc.TextExtent(t.Text).width();
            rows[t.Points[0].y() + t.State.Font.Height * 11 / 20].push_back(
                {t.Points[0].x() - w / 2, t.Points[0].x() + w / 2});
        }
        int texts = 0;
        for (auto& [y, spans] : rows) {
            // Sorted by left edge, so comparing each span with the one before it is enough to find
            // an overlap.
            std::sort(spans.begin(), spans.end());
            for (size_t i = 0; i < spans.size(); ++i) {
                ++texts;
                EXPECT_GE(spans[i].first, 0) << width;
                EXPECT_LE(spans[i].second, width) << width;
                if (i > 0) {
                    EXPECT_LE(spans[i - 1].second, spans[i].first) << width << " row " << y;
                }
            }
        }
        // Three points with at least three texts each; fewer would mean that a text was dropped to
        // make the row fit.
        EXPECT_GE(texts, 9) << width;
    }
}

TEST_F(SquareChartTest, CuspDegreesStandLeftOfTheMinutes)
{
    const int slot = Chart();
    const QString degree = Glyph(TheGlyphSet->Degree());
    const QString minute = Glyph(TheGlyphSet->Minute());
    for (const bool withSign : {true, false}) {
        WheelDesignRecord d = design;
        // The design is copied for each pass because the switch, -1 for on and 0 for off, is
        // changed in it.
        d.CuspTexts[0].SignText = withSign ? -1 : 0;
        for (const bool leftwards : {false, true}) {
            RecordingDrawContext dc;
            // Cusp 7 gets a line from x 400 to 300, cusp 1 one from 0 to 100. The degrees must be
            // left of the minutes in both, so the order of the texts cannot just follow the line's
            // direction.
            if (leftwards)
                DrawSquareCuspLabel(dc, d, 7, 400, 200, 300, 300, slot);
            else
                DrawSquareCuspLabel(dc, d, 1, 0, 200, 100, 100, slot);
            // -1 means not found; the two ASSERT_GE checks keep a missing text from passing as a
            // position.
            int degreesX = -1, minutesX = -1;
            for (const DrawCall& t : dc.CallsNamed("TextOut")) {
                if (t.Text.endsWith(degree))
                    degreesX = t.Points[0].x();
                if (t.Text.endsWith(minute))
                    minutesX = t.Points[0].x();
            }
            ASSERT_GE(degreesX, 0);
            ASSERT_GE(minutesX, 0);
            if (withSign) {
                EXPECT_LT(degreesX, minutesX) << "leftwards " << leftwards;
            } else {
                // Without the sign: 0.55 of the line from its outer end,
                // mirrored for a line running leftwards.
                EXPECT_EQ(degreesX, leftwards ? 400 - 45 : 55);
            }
        }
    }
    // Both cusp text switches are needed.
    WheelDesignRecord off = design;
    off.CuspTexts[0].OuterCircle = 0;
    RecordingDrawContext dc;
    // Only one switch is cleared and the rest of the design is kept, so the absence of texts comes
    // from that switch.
    DrawSquareCuspLabel(dc, off, 1, 0, 200, 100, 100, slot);
    EXPECT_EQ(dc.CountOf("TextOut"), 0);
}

// The design asks for bold glyphs in both passes and only the device traits differ, so a change in
// weight can come from nothing but the kind of device.
TEST_F(SquareChartTest, PrintedPointGlyphsAreNeverBold)
{
    const int slot = Chart();
    WheelDesignRecord bold = design;
    bold.PlanetRing[0].GlyphBold = -1;
    SquareChartPoints points;
    points.displayed = {ptSun};
    points.key[ptSun] = 1;
    const QString sun = Glyph(TheGlyphSet->Point(ptSun).substr(0, 1));
    for (const bool screen : {true, false}) {
        RecordingDrawContext dc;
        dc.SetTraits(TraitsOfPageDevice(screen ? pdkScreen : pdkPrinter));
        DrawSquareCellPoints(dc, bold, 1, 5, 0, 0, 200, 200, 1, slot, points, false);
        bool seen = false;
        for (const DrawCall& t : dc.CallsNamed("TextOut"))
            if (t.Text == sun) {
                seen = true;
                // 700 is the usual weight for bold; 0 asks for no particular weight.
                EXPECT_EQ(t.State.Font.Weight, screen ? 700 : 0) << screen;
            }
        EXPECT_TRUE(seen);
    }
}

// Position[4] of the planet ring is the place of the mark column, and 0 means there is none. With
// a column the figures stay black; without one their colour has to show that the point is
// retrograde.
TEST_F(SquareChartTest, RetrogradeFiguresTakeTheThirteenthColourWithoutAMarkColumn)
{
    const int slot = Chart();
    // Set by hand, so the test does not depend on whether Mercury is retrograde on the chart's
    // date.
    ChartSlot(slot).Retrograde[ptMercury] = -1;
    SquareChartPoints points;
    points.displayed = {ptMercury};
    points.key[ptMercury] = 1;
    WheelDesignRecord mark = design;
    mark.PlanetRing[0].Position[4] = 0.05f;
    WheelDesignRecord noMark = design;
    noMark.PlanetRing[0].Position[4] = 0;
    const QString degree = Glyph(TheGlyphSet->Degree());
    for (const bool markColumn : {true, false}) {
        RecordingDrawContext dc;
        DrawSquareCellPoints(dc, markColumn ? mark : noMark, 1, 5, 0, 0, 300, 300, 1, slot, points,
                             false);
        for (const DrawCall& t : dc.CallsNamed("TextOut"))
            if (t.Text.endsWith(degree)) {
                EXPECT_EQ(t.State.TextColour,
                          AdjustDrawColour(markColumn ? kBlack : SignColours[13]));
            }
        // A cell with room writes the mark either way.
        EXPECT_EQ(dc.CountOf("TextOut"), 5);
    }
}

// Without a mark column a retrograde row still writes its mark, in the
// retrograde colour just right of the minutes, where the row holds it
// where the design's columns put it; a crowded cell's rows and a row too
// wide for its cell show the colour alone.
TEST_F(SquareChartTest, RetrogradeMarkFollowsTheMinutesWhereTheRowHasRoom)
{
    const int slot = Chart();
    WheelDesignRecord noMark = design;
    noMark.PlanetRing[0].Position[4] = 0;
    const QString mark = Glyph(TheGlyphSet->Retrograde().substr(0, 1));
    const QString minute = Glyph(TheGlyphSet->Minute());
    // One drawing to try: the cell's width, the number of points in it, and whether the mark is
    // expected.
    struct Case {
        int width;
        int points;
        bool marked;
    };
    // At 300 wide, six points still leave room for the mark and the seventh makes the cell
    // crowded. At 60 wide even a single row is too wide for it.
    for (const Case& c :
         {Case{300, 1, true}, Case{300, 6, true}, Case{300, 7, false}, Case{60, 1, false}}) {
        SquareChartPoints points;
        points.displayed = {ptMercury};
        // Mercury comes first and the following points are added from Venus upwards until the
        // case's number is reached.
        for (int p = ptVenus; static_cast<int>(points.displayed.size()) < c.points; ++p)
            points.displayed.push_back(p);
        for (int p : points.displayed) {
            points.key[static_cast<size_t>(p)] = 1;
            // The other points are set to 0 explicitly, so that Mercury alone can bring out the
            // mark and its colour.
            ChartSlot(slot).Retrograde[static_cast<size_t>(p)] = p == ptMercury ? -1 : 0;
        }
        RecordingDrawContext dc;
        DrawSquareCellPoints(dc, noMark, 1, 5, 0, 0, c.width, 300, c.points, slot, points, false);
        int marks = 0;
        std::optional<DrawCall> minutes;
        std::optional<DrawCall> drawnMark;
        for (const DrawCall& t : dc.CallsNamed("TextOut")) {
            if (t.Text == mark) {
                ++marks;
                // Mercury's minutes are told from those of the other rows by the retrograde
                // colour, since each row may end in a minute sign.
                drawnMark = t;
            } else if (t.Text.endsWith(minute) &&
                       t.State.TextColour == AdjustDrawColour(SignColours[13])) {
                minutes = t;
            }
        }
        // Fatal, because the comparisons below dereference the optional.
        ASSERT_TRUE(minutes) << c.width << " " << c.points;
        EXPECT_EQ(marks, c.marked ? 1 : 0) << c.width << " " << c.points;
        if (drawnMark) {
            EXPECT_EQ(drawnMark->State.TextColour, AdjustDrawColour(SignColours[13]));
            EXPECT_EQ(drawnMark->Points[0].y(), minutes->Points[0].y());
            // Mark and minutes may use different fonts, so each is measured in its own. Both x
            // values are centres, and the mark's left edge must not lie before the minutes' right
            // edge.
            dc.SelectFont(minutes->State.Font);
            const double minutesRight =
                minutes->Points[0].x() + dc.TextExtent(minutes->Text).width() / 2;
            dc.SelectFont(drawnMark->State.Font);
            const double markWidth = dc.TextExtent(mark).width();
            EXPECT_GE(drawnMark->Points[0].x() - markWidth / 2, minutesRight);
            EXPECT_LE(drawnMark->Points[0].x() + markWidth / 2, c.width);
        }
    }
}

TEST_F(SquareChartTest, NoDesignLeavesTheObjectEmpty)
{
    const int slot = Chart();
    PageSettings settings;
    PageObject object;
    RecordingDrawContext dc;
    // The design folder holds nothing: neither "square" nor the default loads.
    DrawSquareChartObject(dc, slot, format, object, {0, 0, 300, 300}, sckTraditional, settings);
    EXPECT_EQ(dc.CountOf("Line"), 0);
    EXPECT_EQ(dc.CountOf("TextOut"), 0);
    // With the shipped design in the user's folder it draws, and the scale
    // factors of the device are as before.
    std::filesystem::create_directories(FolderPaths[fpWheelsDials]);
    std::filesystem::copy_file(kShippedDesigns + "square.wh1",
                               FolderPaths[fpWheelsDials] + "square.wh1");
    // Three different values other than 1, so that a factor left changed or restored from the
    // wrong one would show after drawing.
    CurrentPageDevice.DeviceScale = 1.25f;
    CurrentPageDevice.PenScale = 1.5f;
    CurrentPageDevice.DeviceFontScale = 0.75f;
    DrawSquareChartObject(dc, slot, format, object, {0, 0, 300, 300}, sckTraditional, settings);
    EXPECT_GT(dc.CountOf("Line"), 7);
    EXPECT_FLOAT_EQ(CurrentPageDevice.DeviceScale, 1.25f);
    EXPECT_FLOAT_EQ(CurrentPageDevice.PenScale, 1.5f);
    EXPECT_FLOAT_EQ(CurrentPageDevice.DeviceFontScale, 0.75f);
}

// The four kinds through the page renderer, on the recording context and
// on an image for a person to look at.
TEST_F(SquareChartTest, EveryKindDrawsInsideItsFrame)
{
    // The planets, the Moon's node, Chiron, the angles and the Part of
    // Fortune, as a user's point file would choose them.
    for (int p = 1; p <= kFixedPoints; ++p)
        DisplayedPoints.Select(p, 1,
                               p == ptMoon || (p >= ptSun && p <= ptChiron && p != ptVulcan) ||
                                   p == ptNorthNode || p == ptAscendant || p == ptMC ||
                                   p == ptFortune);
    const int slot = Chart(5);
    std::filesystem::create_directories(FolderPaths[fpWheelsDials]);
    std::filesystem::copy_file(kShippedDesigns + "square.wh1",
                               FolderPaths[fpWheelsDials] + "square.wh1");
    RegisterSquareChartPainter();
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    struct Placed {
        int type;
        float x, y;
    };
    // Each frame is 0.48 wide and high, starting at 0.01 or 0.51, which leaves a gap of 0.02
    // between neighbours.
    const std::vector<Placed> placed{{sckTraditional, 0.01f, 0.01f},
                                     {sckTraditional2, 0.51f, 0.01f},
                                     {sckSouthIndian, 0.01f, 0.51f},
                                     {sckNorthIndian, 0.51f, 0.51f}};
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o;
        // The class id is looked up by object type, so the test does not depend on the catalogue's
        // numbering. If several classes share a type, the highest id is used; the ASSERT below
        // stops the test if none matches.
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == p.type)
                o.ObjectClassID = id;
        ASSERT_GT(o.ObjectClassID, 0);
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, 0.48f);
        o.SetLength(2, 0.48f);
        o.YRatio = 1;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1000, 1000, 96, 96));
    painter.PreparePainter();
    RecordingDrawContext recorder(CapsForSize(1000, 1000, 96, 96));
    // The global device is set to the image's size of 1000 pixels, replacing the 1200 x 900 from
    // SetUp.
    CurrentPageDevice.Width = 1000;
    CurrentPageDevice.Height = 1000;
    format.XPixels = 1000;
    // The same objects are drawn twice: once into the image and once into the recorder, whose
    // calls the checks below read.
    for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
        TableObjectContext context;
        context.Dc = dc;
        context.Slots = {0, slot};
        context.Page = &page;
        context.Format = &format;
        for (const PageObject& o : objects)
            RenderTableObject(context, o);
    }
    // Painting is ended before the image is saved, so that the painter no longer works on it.
    qp.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "square_charts_screen.png")));
    // 0.48 of 1000 is 480 pixels, with 2 allowed on each side. A frame at 0.01 thus reaches from 8
    // to 492 and its neighbour begins at 508, so a point cannot count for two frames.
    const auto inside = [&](QPoint p, const Placed& o) {
        const double x = p.x(), y = p.y(), left = o.x * 1000.0, top = o.y * 1000.0;
        return x >= left - 2 && x <= left + 482 && y >= top - 2 && y <= top + 482;
    };
    for (const Placed& p : placed) {
        int texts = 0;
        for (const DrawCall& t : recorder.CallsNamed("TextOut"))
            texts += inside(t.Points[0], p);
        EXPECT_GT(texts, 20) << p.type;
    }
    for (const char* name : {"TextOut", "Line"})
        for (const DrawCall& t : recorder.CallsNamed(name)) {
            // All points of a call must lie in the same frame: a line from one chart into another
            // fails even when both its ends are inside some frame. For a text this tests its
            // recorded point, not its full width.
            const bool any = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
                return std::all_of(t.Points.begin(), t.Points.end(),
                                   [&](QPoint q) { return inside(q, p); });
            });
            EXPECT_TRUE(any) << name << " " << t.Text.toStdString() << " at " << t.Points[0].x()
                             << "," << t.Points[0].y();
        }
}

// The shipped "Square Charts" design as a chart window shows it: the four
// charts, the details, the quadrants and the extra ring points each have ink
// in their places.
TEST_F(SquareChartTest, ShippedSquareChartsDesignDrawsEveryObject)
{
    // As the program starts: the table procedures and the page painters,
    // the square charts' among them.
    RegisterPageTableProcedures();
    InstallChartPagePainters();
    FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
    FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
    // Replaces the user's own design folder, so the page finds the shipped wheel designs without a
    // copy being made.
    FolderPaths[fpWheelsDials] = kShippedDesigns;
    FolderPaths[fpTemporary] = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(FolderPaths[fpTemporary]));
    std::int16_t read = 0;
    ReadPointFile(FolderPaths[fpPointsColors] + "plan&ch.pts", DisplayedPoints, false, read);
    const int slot = Chart(5);
    // The renderer is given chart ids, so the slot gets one before the id list is built, with
    // index 0 left as a filler.
    ChartSlot(slot).ChartId = NextChartId();
    WindowBuffer window(1200, 900);
    PageTarget target;
    target.Window = &window;
    bool selected = false;
    const std::vector<std::int16_t> ids{0, ChartSlot(slot).ChartId};
    RenderOptions options;
    options.Settings = PageSettingsNow();
    const std::string file = std::string(ZN_RESOURCES_DIR) + "squares.pag";
    ASSERT_FALSE(
        RenderPage({pdkScreen, target, 2, file, 0, ids, selected, true, 0, options}).Failed);
    const QImage& image = window.Image();
    ASSERT_TRUE(
        image.save(QString::fromStdString(FolderPaths[fpTemporary] + "square_charts_design.png")));
    struct Area {
        const char* what;
        float x, y, w, h;
    };
    // Areas are fractions of the 1200 x 900 window, sampled at every second pixel. A chart's area
    // of 0.3 by 0.4 gives about 180 by 180 samples; more than 50 that are not white show that the
    // object drew something there, not that it is correct.
    for (const Area a :
         {Area{"traditional", 0.02f, 0.02f, 0.3f, 0.4f},
          Area{"traditional 2", 0.39f, 0.02f, 0.3f, 0.4f},
          Area{"south indian", 0.02f, 0.52f, 0.3f, 0.4f},
          Area{"north indian", 0.39f, 0.52f, 0.3f, 0.4f},
          Area{"details", 0.76f, 0.01f, 0.22f, 0.2f}, Area{"quadrants", 0.76f, 0.33f, 0.22f, 0.07f},
          Area{"extra points", 0.76f, 0.44f, 0.22f, 0.1f}}) {
        int ink = 0;
        for (int y = static_cast<int>(a.y * 900); y < static_cast<int>((a.y + a.h) * 900); y += 2)
            for (int x = static_cast<int>(a.x * 1200); x < static_cast<int>((a.x + a.w) * 1200);
                 x += 2)
                ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(ink, 50) << a.what;
    }
}

} // namespace
} // namespace zn::test
