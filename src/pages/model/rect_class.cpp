// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/rect_class.h"

#include <cmath>

#include "core/basic/vb.h"

namespace zn {

// Sets, moves, resizes, converts, draws and hit-tests the page model's rectangle. The four stored
// fields are the only state; right, bottom, centre and radius are worked out from them at each
// use, so drawing and hit testing follow a change at once.
void RectClass::InitTo(int32_t leftVal, int32_t topVal, int32_t widthVal, int32_t heightVal)
{
    Left = leftVal;
    Top = topVal;
    Width = widthVal;
    Height = heightVal;
}

std::shared_ptr<RectClass> RectClass::Clone() const
{
    return std::make_shared<RectClass>(*this);
}

void RectClass::Move(int32_t xShift, int32_t yShift)
{
    Left += xShift;
    Top += yShift;
}

void RectClass::GrowBy(int32_t numPixels)
{
    Left -= numPixels;
    Top -= numPixels;
    Width += 2 * numPixels;
    Height += 2 * numPixels;
    // Only the size is held at 1, the corner still moves: shrinking a 4 by 4 rectangle at (0,0) by
    // 3 leaves it at (3,3) with size 1 by 1.
    if (Width < 1)
        Width = 1;
    if (Height < 1)
        Height = 1;
}

void RectClass::ConvertToPixels(int16_t picScaleMode, double twipsPerPixelX, double twipsPerPixelY)
{
    if (picScaleMode != 1)
        return;
    // Position and size are rounded separately, so the right edge can differ from its own
    // conversion: Left 20 and Width 20 at 15 twips give 1 + 1 = 2, while 40 / 15 rounds to 3.
    Left = CLng(Left / twipsPerPixelX);
    Width = CLng(Width / twipsPerPixelX);
    Top = CLng(Top / twipsPerPixelY);
    Height = CLng(Height / twipsPerPixelY);
}

std::string RectClass::ToString() const
{
    return "(" + std::to_string(Left) + "," + std::to_string(Top) + ")-(" +
           std::to_string(Right()) + "," + std::to_string(Bottom()) + ")";
}

bool RectClass::Contains(int32_t x, int32_t y) const
{
    return Left <= x && x <= Right() && Top <= y && y <= Bottom();
}

float RectClass::PropX(float x) const
{
    return (x - static_cast<float>(Left)) / static_cast<float>(Width);
}

float RectClass::PropY(float y) const
{
    return (y - static_cast<float>(Top)) / static_cast<float>(Height);
}

void RectClass::DrawShape(ShapeSurface& pic, int16_t shape) const
{
    switch (shape) {
    case shapeRectangle:
        pic.Box(Left, Top, Right(), Bottom());
        break;
    case shapeCircle:
        pic.Circle(CenterX(), CenterY(), CircleRadius());
        break;
    case shapeTriangle:
        pic.Line(Left, Top, Right(), Bottom());
        pic.Line(Right(), Bottom(), Left, Bottom());
        pic.Line(Left, Bottom(), Left, Top);
        break;
    default:
        break;
    }
}

bool RectClass::HitTestShape(int16_t shape, float x, float y) const
{
    // The point is rounded to whole units for this test only; the shape tests below use the
    // unrounded values.
    if (!Contains(CLng(x), CLng(y)))
        return false;
    switch (shape) {
    case shapeRectangle:
        return true;
    case shapeCircle: {
        const double dx = static_cast<double>(x) - CenterX();
        const double dy = static_cast<double>(y) - CenterY();
        const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        return d < static_cast<float>(CircleRadius());
    }
    case shapeTriangle:
        // Both values are fractions of the sides, so the diagonal is where they are equal: 0.25
        // across and 0.75 down is inside.
        return PropY(y) >= PropX(x);
    default:
        return false;
    }
}

RectPtr MakeRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto r = std::make_shared<RectClass>();
    r->InitTo(left, top, width, height);
    return r;
}

} // namespace zn
