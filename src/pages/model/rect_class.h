// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zn {

// Where DrawShape draws: a window's picture area, a printed page or a test
// recorder. Coordinates are in the surface's own units; colour, width and
// style are the surface's current ones.
class ShapeSurface {
  public:
    virtual ~ShapeSurface() = default;
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void Box(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void Circle(int32_t cx, int32_t cy, int32_t radius) = 0;
};

// Outline shapes of a page object kind.
enum ShapeCode : int16_t { shapeRectangle = 0, shapeCircle = 1, shapeTriangle = 2 };

// The rectangle of the page model, in whole units of its surface (twips or
// pixels). Right and bottom are derived (Left + Width, Top + Height); a width
// or height below 1 makes it empty. Handed around by std::shared_ptr, so a
// change through one holder is seen by all; Clone makes an independent copy.
class RectClass {
  public:
    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    int32_t Right() const { return Left + Width; }
    int32_t Bottom() const { return Top + Height; }
    bool IsEmpty() const { return Height < 1 || Width < 1; }
    // Halving truncates toward zero: Left 0, Width -5 gives -2.
    int32_t CenterX() const { return Left + Width / 2; }
    int32_t CenterY() const { return Top + Height / 2; }

    // Argument order left, top, width, height (not the field order).
    void InitTo(int32_t leftVal, int32_t topVal, int32_t widthVal, int32_t heightVal);
    std::shared_ptr<RectClass> Clone() const;
    void Move(int32_t xShift, int32_t yShift);
    // Grows by n on every side (negative shrinks); width and height stay >= 1.
    void GrowBy(int32_t numPixels);
    // Twips to pixels when picScaleMode is 1 (the twips scale mode), each
    // field rounded half to even on its own; any other mode changes nothing.
    void ConvertToPixels(int16_t picScaleMode, double twipsPerPixelX = 15.0,
                         double twipsPerPixelY = 15.0);
    // "(left,top)-(right,bottom)".
    std::string ToString() const;
    // Both edges inclusive.
    bool Contains(int32_t x, int32_t y) const;
    // 0 at the left (top) edge, 1 at the right (bottom) edge; only for a
    // rectangle that is not empty.
    float PropX(float x) const;
    float PropY(float y) const;
    int32_t CircleRadius() const { return (Width < Height ? Width : Height) / 2; }
    // Outline of a shape code; other codes draw nothing.
    void DrawShape(ShapeSurface& pic, int16_t shape = shapeRectangle) const;
    // The point in the shape: a circle excludes its rim, the triangle (below
    // the top-left to bottom-right diagonal) includes the diagonal.
    bool HitTestShape(int16_t shape, float x, float y) const;
};

using RectPtr = std::shared_ptr<RectClass>;

RectPtr MakeRect(int32_t left, int32_t top, int32_t width, int32_t height);

} // namespace zn
