#pragma once

#include <QRectF>

#include "ui/main/main_window_model.h"

class QPainter;

namespace zn {

// Draws the preview of one chart into `area`: the chart's wheel in the
// preview wheel design (option 0), or its details (1) and comments (2) as
// text. This is the one place the preview is drawn, for the main window and
// its clone windows alike. When the wheel cannot be drawn (the design file
// cannot be read, or the glyph set and fonts are not loaded) a plain house
// frame with the chart's name stands in, marked as such.
void DrawChartPreview(QPainter& painter, const QRectF& area, const PreviewContent& content);

} // namespace zn
