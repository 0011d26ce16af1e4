// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "ui/views/chart_image_formats.h"

class QImage;

namespace zn {

struct RenderOptions;

// Saves the picture of a chart window (raster forms) or draws the window's
// page again on the file's device (SVG, metafile, PDF: the PDF takes the
// page's printer format and that format's paper size). Every form is
// written to a temporary file beside the target and renamed over it only
// when complete; an existing file is replaced only when `replace` agrees.
ChartExportResult ExportChartImage(int window, const QImage& picture, ChartImageFormat format,
                                   const std::string& path, int jpegQuality,
                                   const RenderOptions& options, const ReplaceQuestion& replace);

} // namespace zn
