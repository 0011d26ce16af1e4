// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"
#include "pages/drawing/glyph_map.h"
#include "pages/wheel/aspect_pattern_figure.h"
#include "pages/wheel/display_options.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

AspectPatternDef Chain(bool closed, std::vector<AspectPatternElement> elements,
                       std::vector<AspectPatternElement> extras = {})
{
    AspectPatternDef def;
    def.Name = "Test";
    def.IsClosed = closed;
    def.Elements = std::move(elements);
    def.NumElements = static_cast<std::int16_t>(def.Elements.size());
    def.ExtraElements = std::move(extras);
    def.NumExtraElements = static_cast<std::int16_t>(def.ExtraElements.size());
    return def;
}

class PatternFigure : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The glyph bytes of the program's glyph codes for the aspects drawn.
        const std::pair<int, int> glyphs[] = {{aspOpposition, 224}, {aspTrine, 225},
                                              {aspSquare, 145},     {aspSextile, 146},
                                              {aspQuincunx, 150},   {aspSemisextile, 149}};
        for (auto [aspect, code] : glyphs)
            CurrentAspectSet.Record(aspect).Glyph = std::string(1, static_cast<char>(code));
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    }
    void TearDown() override { test::ResetProgramState(); }
};

TEST_F(PatternFigure, AClosedFigureReturnsToItsFirstPoint)
{
    const AspectPatternDef trine = Chain(true, {{aspTrine}, {aspTrine}, {aspTrine}});
    const PatternFigureLayout f =
        LayoutAspectPatternFigure(trine, CurrentAspectSet, 0, 0, 400, 300, true, 6);
    EXPECT_EQ(f.cx, 200);
    EXPECT_EQ(f.cy, 150);
    EXPECT_DOUBLE_EQ(f.figureRadius, 300 * 0.475 * 0.9 * 0.95);
    ASSERT_EQ(f.lines.size(), 3u);
    EXPECT_NEAR(f.lines[2].whole.x2, f.lines[0].whole.x1, 1e-3);
    EXPECT_NEAR(f.lines[2].whole.y2, f.lines[0].whole.y1, 1e-3);
    // Angle 0 lies at 9 o'clock, 120 below and to the right of the centre.
    EXPECT_NEAR(f.lines[0].whole.x1, 200 - f.figureRadius, 1e-3);
    EXPECT_GT(f.lines[0].whole.y2, 150);
    EXPECT_TRUE(f.lines[0].withGlyph);
}

TEST_F(PatternFigure, AConjunctionMovesHalfADegreeWithoutAGlyph)
{
    const AspectPatternDef def = Chain(false, {{aspConjunction}, {aspSquare}});
    const PatternFigureLayout f =
        LayoutAspectPatternFigure(def, CurrentAspectSet, 0, 0, 200, 200, true, 6);
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_FALSE(f.lines[0].withGlyph);
    EXPECT_DOUBLE_EQ(f.positions[2], 0.5);
    EXPECT_TRUE(f.lines[1].withGlyph);
}

TEST_F(PatternFigure, AnElementWithoutAspectDrawsNothingAndKeepsThePoint)
{
    const AspectPatternDef def = Chain(false, {{aspSquare}, {0}, {aspSextile, true}},
                                       {{aspTrine, false, 0, 9}, {99, false, 0, 1}});
    const PatternFigureLayout f =
        LayoutAspectPatternFigure(def, CurrentAspectSet, 0, 0, 200, 200, true, 6);
    EXPECT_DOUBLE_EQ(f.positions[2], 90);
    EXPECT_DOUBLE_EQ(f.positions[3], 90);
    // The square and the sextile; both extras name what does not exist.
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[1].aspect, aspSextile);
}

TEST_F(PatternFigure, AShortLineGetsHalfLinesPastItsEnds)
{
    // Radius 100, a line 10 long: gap 100 x 0.1 / 10 x 0.75 = 0.75 of it.
    const PatternFigureLine l = PatternAspectLine(aspSquare, 0, 0, 10, 0, 50, 50, 100, 6, true);
    EXPECT_DOUBLE_EQ(l.first.x2, 50 + 10 * (0.5 - 0.75));
    EXPECT_DOUBLE_EQ(l.second.x1, 60 - 10 * (0.5 - 0.75));
    EXPECT_DOUBLE_EQ(l.glyphY, 50 - 6);
}

// The Kite of the shipped file, drawn without antialiasing: probes on the
// spokes between the two circles, inside the inner circle and on the lines.
TEST_F(PatternFigure, KiteRendersWithItsColoursAndGlyphs)
{
    const AspectPatternDef kite = Chain(true, {{aspTrine}, {aspSextile}, {aspSextile}, {aspTrine}},
                                        {{aspOpposition, false, 0, 2}, {aspTrine, false, 1, 3}});
    TheDisplayOptions().SetParam(4, true);
    QImage image(300, 300, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        DrawAspectPatternFigure(painter, 0, 0, 300, 300, kite, kWhite);
    }
    const std::string png = test::MakeTempFolder("png") + "kite_figure.png";
    image.save(QString::fromStdString(png));

    const double outer = 300 * 0.475, inner = outer * 0.9, r = inner * 0.95;
    const int cx = 150, cy = 150;
    auto at = [&](double x, double y) {
        return image.pixelColor(int(std::lround(x)), int(std::lround(y)));
    };
    EXPECT_EQ(at(cx - (outer + inner) / 2, cy), QColor(192, 192, 192)) << "spoke in the ring";
    EXPECT_EQ(at(cx, cy - (outer + inner) / 2), QColor(192, 192, 192)) << "vertical spoke";
    EXPECT_EQ(at(cx, cy - inner / 2), QColor(255, 255, 255)) << "spokes hidden inside";
    // The first trine runs from angle 0 (9 o'clock) to 120; a quarter along
    // it lies on a line of the trine's colour.
    const double x0 = cx - r, y0 = cy;
    const double x1 = cx - r * std::cos(120 * M_PI / 180), y1 = cy + r * std::sin(120 * M_PI / 180);
    const QColor trine = at(x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4);
    const std::int32_t c = CurrentAspectSet.Record(aspTrine).Colour;
    EXPECT_EQ(trine, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    // The opposition through the centre (positions 0 and 2) leaves room for
    // its glyph round the centre, so the centre is not a line pixel.
    const std::int32_t o = CurrentAspectSet.Record(aspOpposition).Colour;
    EXPECT_EQ(at(cx - r / 4, cy), QColor(o & 0xFF, (o >> 8) & 0xFF, (o >> 16) & 0xFF));
}

} // namespace
} // namespace zn
