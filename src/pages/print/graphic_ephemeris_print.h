// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QRectF>

#include <functional>

#include "calc/dynamic/dynamic_request.h"
#include "pages/print/print_routines.h"

class QPainter;

namespace zn {

// Draws the graphic ephemeris of the last ephemeris run into the page
// rectangle (device units) on the painter; null painter when the printer
// has none (a recording printer). False when there is no graph to draw.
using GraphicEphemerisDrawing = std::function<bool(QPainter* painter, const QRectF& page)>;

// One landscape page: the graphic ephemeris, as a document named by
// GraphicEphemerisDocumentName. With task recording on, the print is
// recorded as a step of the graphic ephemeris kind with the ephemeris
// request and its radix chart.
PrintResult PrintGraphicEphemeris(PrinterPort& port, const GraphicEphemerisDrawing& draw,
                                  const PrintOptions& options, const DynamicRequestBlock& request,
                                  int radixChartId);

} // namespace zn
