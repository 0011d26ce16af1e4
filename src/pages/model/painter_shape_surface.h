#pragma once

#include <QPainter>

#include "pages/model/rect_class.h"

namespace zn {

// Draws the outline shapes of the page model with a QPainter on whatever
// device it paints (screen, image, PDF, printer), in the device's units and
// with the painter's current pen; nothing is filled.
class PainterShapeSurface : public ShapeSurface {
  public:
    explicit PainterShapeSurface(QPainter& painter) : painter_(painter) {}

    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        painter_.drawLine(x1, y1, x2, y2);
    }
    void Box(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        painter_.save();
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(left, top, right - left, bottom - top);
        painter_.restore();
    }
    void Circle(int32_t cx, int32_t cy, int32_t radius) override
    {
        painter_.save();
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(QPoint(cx, cy), radius, radius);
        painter_.restore();
    }

  private:
    QPainter& painter_;
};

} // namespace zn
