// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/dial_pointer.h"
#include "platform/message_service.h"
#include "support/program_state.h"

namespace zn::test {
namespace {

// A 90-degree dial of radius 200 about (200, 200) whose last circle is at
// half the radius: R = 100, the pointer reaches r0 = 97. The chart in slot
// 1 has, on the dial: Moon 9.9, Sun 10.2, Mars 10.25 (exactly the orb of
// 0.25 from a pointer at 10), Mercury 5 and Jupiter 105 (dial 15: their
// midpoint is 10, with no aspect between them), Venus 60. Moon and Sun are
// 90.3 degrees apart: a square within 1 degree.
class DialPointerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        CalcChartSlot& chart = ChartSlot(1);
        chart = CalcChartSlot{};
        chart.Chart.ChartClass = 1;
        const std::pair<int, double> placed[] = {{ptMoon, 9.9},  {ptSun, 100.2},   {ptMars, 190.25},
                                                 {ptMercury, 5}, {ptJupiter, 105}, {ptVenus, 60}};
        for (const auto& [p, lon] : placed) {
            chart.Longitude[static_cast<size_t>(p)] = lon;
            chart.LongitudeSpeed[static_cast<size_t>(p)] = 1;
            chart.DisplayedPoints[static_cast<size_t>(++chart.DisplayedPointCount)] =
                static_cast<std::int16_t>(p);
        }
        design_.NumCircles = 2;
        design_.CircleRadius[0] = 1.0f;
        design_.CircleRadius[1] = 0.5f;
        design_.DialDegrees = 90;
        design_.ZodiacBands[WheelDesignRecord::Band(1, 1)].BandColour = 0xFF0000; // blue
    }
    void TearDown() override { ResetProgramState(); }
    static std::string Glyph(int p) { return TheGlyphSet->Point(static_cast<std::int16_t>(p)); }

    WheelDesignRecord design_;
    DialPointerOptions options_;
    ScopedRecordingMessages messages_;
};

TEST_F(DialPointerTest, RowsListThePositionThePointsOnItAndTheMidpointPairs)
{
    const std::vector<PointerRow> rows = PointerRows(ChartSlot(1), 90, 10, options_);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "10" + TheGlyphSet->Degree() + "00" + TheGlyphSet->Minute());
    // Mars lies exactly at the orb's distance: not listed.
    EXPECT_EQ(rows[1].text, Glyph(ptMoon) + " " + Glyph(ptSun));

    RecordingDrawContext dc(CapsForSize(400, 400, 96, 96));
    const WheelCanvas w{dc, 200, 200, 200, 0};
    DrawPointer(w, design_, 1, 10, options_);
    // The Moon-Sun square, their midpoint on the pointer: a dotted mark in
    // the square's colour through the centre.
    const DrawColour square = CurrentAspectSet.Record(aspSquare).Colour & 0xFFFFFF;
    bool dotted = false;
    for (const DrawCall& c : dc.CallsNamed("Line"))
        if (c.State.Pen.Style == psDot && (c.State.Pen.Colour & 0xFFFFFF) == square &&
            c.Points[1] == QPoint(200, 200))
            dotted = true;
    EXPECT_TRUE(dotted);
    // The midpoint rows: the first point's glyph ends at the centre line;
    // Mercury-Jupiter gets a row but no aspect glyph.
    int mercury = 0, squareGlyphs = 0;
    for (const DrawCall& t : dc.CallsNamed("TextOut")) {
        if (t.Text == TheGlyphMap().ToDrawable(Glyph(ptMercury) + "  ") && t.Points[0].x() == 201)
            ++mercury;
        if (t.Text.endsWith(TheGlyphMap().ToDrawable(TheGlyphSet->Aspect(aspSquare))))
            ++squareGlyphs;
    }
    EXPECT_EQ(mercury, 1);
    EXPECT_EQ(squareGlyphs, 2); // Moon-Sun and Sun-Mars
}

TEST_F(DialPointerTest, OrbFollowsTheDialAndStopsAtFifteen)
{
    // 1 degree of a 360 dial is 0.125 on a 45-degree dial: the Moon at 9.9
    // (dial 9.9) is 0.1 from a pointer at 10 but Sun 100.2 (dial 10.2) is not.
    const std::vector<PointerRow> small = PointerRows(ChartSlot(1), 45, 10, options_);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[1].text, Glyph(ptMoon));
    options_.dialOrb = 100; // 25 on a 90 dial, held at 15
    const std::vector<PointerRow> wide = PointerRows(ChartSlot(1), 90, 10, options_);
    EXPECT_EQ(wide[1].text, Glyph(ptMoon) + " " + Glyph(ptSun) + " " + Glyph(ptMars) + " " +
                                Glyph(ptMercury) + " " + Glyph(ptJupiter));
}

TEST_F(DialPointerTest, TipOfThePointerHasThePointerColoursInPixels)
{
    ImageDrawContext dc(400, 400);
    const WheelCanvas w{dc, 200, 200, 200, 0};
    DrawPointer(w, design_, 1, 10, options_);
    const QImage image = dc.Finish();
    // Wheel angle 40: the arrow's head is filled black just inside the tip,
    // the axis behind the centre is drawn in the outline colour (blue).
    const double a = 40 * Pi / 180;
    const QPoint head(static_cast<int>(std::lround(200 - 0.9 * 97 * std::cos(a))),
                      static_cast<int>(std::lround(200 + 0.9 * 97 * std::sin(a))));
    // Shapes are antialiased: the head is a black pixel, the one-pixel axis
    // at least a clearly blue one, among the pixel and its eight neighbours.
    auto any = [&image](QPoint p, auto test) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (test(image.pixelColor(p + QPoint(dx, dy))))
                    return true;
        return false;
    };
    EXPECT_TRUE(any(head, [](QColor c) { return qGray(c.rgb()) < 40; }));
    const QPoint tail(static_cast<int>(std::lround(200 + 0.5 * 97 * std::cos(a))),
                      static_cast<int>(std::lround(200 - 0.5 * 97 * std::sin(a))));
    EXPECT_TRUE(any(tail, [](QColor c) { return c.blue() - std::max(c.red(), c.green()) > 100; }));
    const std::string folder = std::string(ZN_BUILD_DIR) + "wheel_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "dial_pointer.png")));
}

TEST_F(DialPointerTest, SteppingByDegreeMinuteAndPointWrapsRoundTheDial)
{
    const CalcChartSlot& chart = ChartSlot(1);
    bool ok = false;
    EXPECT_DOUBLE_EQ(SteppedPointerPosition(chart, 90, 89.5, 0, true, false, ok), 0.5);
    EXPECT_NEAR(SteppedPointerPosition(chart, 90, 0, 1, false, false, ok), 90 - 1.0 / 60, 1e-9);
    // Keys on the dial: 5, 9.9, 10.2, 10.25, 15, 60. Forward from 60 wraps
    // to Mercury; backwards from 5 wraps to Venus; a point under 0.00002
    // away is passed over. The new position is the point's full longitude,
    // reduced by the dial.
    EXPECT_DOUBLE_EQ(SteppedPointerPosition(chart, 90, 60, 2, true, false, ok), 5);
    EXPECT_DOUBLE_EQ(SteppedPointerPosition(chart, 90, 5, 2, false, false, ok), 60);
    EXPECT_NEAR(SteppedPointerPosition(chart, 90, 10.20001, 2, true, false, ok), 10.25, 1e-6);
    EXPECT_TRUE(ok);
    // With the vernal point: forward from 60 reaches it at 0.
    EXPECT_DOUBLE_EQ(SteppedPointerPosition(chart, 90, 60, 2, true, true, ok), 0);

    CalcChartSlot undrawn = chart;
    undrawn.DisplayedPointCount = 0;
    EXPECT_DOUBLE_EQ(SteppedPointerPosition(undrawn, 90, 12, 2, true, false, ok), 12);
    EXPECT_FALSE(ok);
}

TEST_F(DialPointerTest, StepOnAWindowStoresThePositionOrSaysRedraw)
{
    WheelLayoutRecord& layout = PageWindows.WindowWheelLayout[16][1];
    layout.CentreX = 200;
    layout.CentreY = 200;
    layout.Radius = 200;
    layout.PointerChartRef = -1; // slot 1
    layout.PointerPosition = 60;
    design_.FixedRotation = -1;
    RecordingDrawContext dc(CapsForSize(400, 400, 96, 96));
    StepPointer(dc, 16, 1, 2, 1, design_, options_);
    EXPECT_FLOAT_EQ(layout.PointerPosition, 5);
    EXPECT_FALSE(dc.CallsNamed("Polygon").empty());

    ChartSlot(1).DisplayedPointCount = 0;
    RecordingDrawContext again;
    StepPointer(again, 16, 1, 2, 1, design_, options_);
    EXPECT_FLOAT_EQ(layout.PointerPosition, 5);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().title, "Redraw");
    EXPECT_TRUE(again.CallsNamed("Polygon").empty());
}

TEST_F(DialPointerTest, PanelMovesOnlyOnTheScreen)
{
    int moved = 0;
    options_.movePanel = [&moved](int) {
        ++moved;
        return 30;
    };
    RecordingDrawContext screen(CapsForSize(400, 400, 96, 96));
    DrawPointer(WheelCanvas{screen, 200, 200, 200, 0}, design_, 1, 10, options_);
    RecordingDrawContext printer(CapsForSize(400, 400, 96, 96));
    printer.SetTraits(TraitsOfPageDevice(pdkPrinter));
    DrawPointer(WheelCanvas{printer, 200, 200, 200, 0}, design_, 1, 10, options_);
    EXPECT_EQ(moved, 1);
    // On paper the labels start from the radius: cy - r0 / 2 + 5.
    const std::vector<DrawCall> texts = printer.CallsNamed("TextOut");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Points[0].y(), 200 + static_cast<int>(std::nearbyint(-97 / 2.0 + 5)));
    EXPECT_EQ(screen.CallsNamed("TextOut")[0].Points[0].y(),
              200 + static_cast<int>(std::nearbyint(-97 / 2.0 + 15 + 5)));
}

} // namespace
} // namespace zn::test
