// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QRectF>

#include "ui/main/main_window_model.h"

class QPainter;

namespace zn {

// Draws the preview of one chart into `area` as the page previews draw it:
// the chart's wheel in the preview wheel design with its chart data (option
// 0), or the chart data (1) and its comment (2), with the chart's own
// displayed-points file named at the foot. The main window and its clone
// windows share it. Until the glyph set and fonts are loaded a plain house
// frame with the chart's name stands in, marked as such.
void DrawChartPreview(QPainter& painter, const QRectF& area, const PreviewContent& content);

} // namespace zn
