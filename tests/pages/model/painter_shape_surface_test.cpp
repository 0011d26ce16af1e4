// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include "pages/drawing/painter_draw_context.h"
#include "pages/model/painter_shape_surface.h"

namespace zn {
namespace {

// Draws one shape of a 100 x 50 box at (10, 20) in black on white.
QImage Drawn(int16_t shape)
{
    ImageDrawContext dc(140, 90);
    dc.SelectPen(SolidPen(kBlack, 1));
    PainterShapeSurface surface(dc);
    MakeRect(10, 20, 100, 50)->DrawShape(surface, shape);
    return dc.Finish();
}

// Mostly black: curves and diagonals are antialiased.
bool Black(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST(PainterShapeSurfaceTest, OutlinesAtTheirPositions)
{
    const QImage box = Drawn(shapeRectangle);
    EXPECT_TRUE(Black(box, 10, 45));
    EXPECT_TRUE(Black(box, 110, 45));
    EXPECT_TRUE(Black(box, 60, 70));
    EXPECT_FALSE(Black(box, 60, 45)); // not filled

    const QImage circle = Drawn(shapeCircle); // centre (60, 45), radius 25
    EXPECT_TRUE(Black(circle, 60, 20));
    EXPECT_TRUE(Black(circle, 85, 45));
    EXPECT_FALSE(Black(circle, 60, 45));
    EXPECT_FALSE(Black(circle, 10, 20));

    const QImage triangle = Drawn(shapeTriangle);
    EXPECT_TRUE(Black(triangle, 60, 45)); // on the diagonal
    EXPECT_TRUE(Black(triangle, 10, 45)); // left side
    EXPECT_FALSE(Black(triangle, 110, 45));

    const QImage none = Drawn(5);
    EXPECT_FALSE(Black(none, 10, 45));
}

} // namespace
} // namespace zn
