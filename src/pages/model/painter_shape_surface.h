// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pages/drawing/draw_context.h"
#include "pages/model/rect_class.h"

namespace zn {

// Draws the outline shapes of the page model on a drawing context (screen,
// image, PDF, printer), in the device's units and with the context's current
// pen; nothing is filled. Right and bottom are drawn on, as the model's
// rectangles count them.
class PainterShapeSurface : public ShapeSurface {
  public:
    explicit PainterShapeSurface(DrawContext& dc) : dc_(dc) {}

    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        dc_.Line(QPoint(x1, y1), QPoint(x2, y2));
    }
    void Box(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        const SelectedBrush hollow(dc_, HollowBrush());
        dc_.Rectangle({left, top, right + 1, bottom + 1});
    }
    void Circle(int32_t cx, int32_t cy, int32_t radius) override
    {
        const SelectedBrush hollow(dc_, HollowBrush());
        dc_.Ellipse({cx - radius, cy - radius, cx + radius + 1, cy + radius + 1});
    }

  private:
    DrawContext& dc_;
};

} // namespace zn
