#pragma once

#include <QRectF>

#include "ui/main/main_window_model.h"

class QPainter;

namespace zn {

// Draws the preview of one chart into `area`: the chart's wheel (option 0),
// or its details (1) and comments (2) as text. This is the one place the
// preview is drawn, for the main window and its clone windows alike; until
// the wheel painter exists the wheel option draws a plain house frame with
// the chart's name, clearly marked as a stand-in.
void DrawChartPreview(QPainter& painter, const QRectF& area, const PreviewContent& content);

} // namespace zn
