// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "ui/views/chart_image_formats.h"

namespace zn {

struct RenderOptions;

// What Copy/Send writes of a chart window's page that needs no picture:
// the page drawn again into a file, and the paper a PDF of it takes.

// The window's page and charts drawn again as an SVG drawing or a metafile
// at `path` (the metafile device writes beside the target and renames).
ChartExportResult ExportChartDrawing(int window, ChartImageFormat format, const std::string& path,
                                     const RenderOptions& options);
// The paper of the page's printer format (the one the renderer chooses for
// a printer), in points and upright: the page output turns it for a wide
// format. False when the page cannot be read or its format has no size.
bool PrinterPaperPoints(const std::string& pageFile, double& width, double& height);

} // namespace zn
