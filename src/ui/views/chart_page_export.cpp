// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_page_export.h"

#include <algorithm>
#include <filesystem>

#include "pages/drawing/page_device.h"
#include "pages/model/page_file.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "ui/common/report_values_store.h"
#include "ui/views/chart_window_tables.h"

namespace zn {

// Draws a chart window's page again into a file through the metafile device, and works out the
// printer paper of a page file. The target path travels through the shared CurrentPageDevice, set
// before the page is rendered and cleared afterwards, so two exports must not overlap. A drawing
// counts as written when the renderer reports no failure and the file exists.
ChartExportResult ExportChartDrawing(int window, ChartImageFormat format, const std::string& path,
                                     const RenderOptions& options)
{
    ChartExportResult result;
    std::error_code ec;
    RenderOptions vector = options;
    vector.Output.EnhancedMetafile = format == ChartImageFormat::Svg;
    // The metafile device writes beside the target and renames.
    ApplyPageOutputOptions(vector.Output);
    CurrentPageDevice.OutputFile = path;
    RenderRequest request;
    request.Kind = pdkMetafileFile;
    request.PageFile =
        PageWindows.WindowPageFile[static_cast<size_t>(std::clamp(window, 0, kChartWindows))];
    request.ChartIds = WindowChartIdList(window);
    request.Options = vector;
    const bool failed = RenderPage(request).Failed;
    StoreReportValuesLeftByPage();
    // Cleared so that a later page does not find this path still set.
    CurrentPageDevice.OutputFile.clear();
    // With `ec` the test does not throw; a path that cannot be queried counts as not written.
    result.written = !failed && std::filesystem::exists(path, ec);
    if (!result.written)
        result.error = "the page could not be drawn";
    return result;
}

bool PrinterPaperPoints(const std::string& pageFile, double& width, double& height)
{
    const PagePtr page = ReadPageFile(pageFile, -1, true);
    if (!page)
        return false;
    std::string sizes;
    bool printerOnly = false, screenOnly = false;
    const int chosen = ChooseFormat(pdkPrinter, *page, 0, 0, sizes, printerOnly, screenOnly);
    const PageFormatPtr& f = page->GetFormat(static_cast<std::int16_t>(chosen));
    // LogPixels is the divisor below, so a format without a resolution is refused too.
    if (!f || f->XPixels <= 0 || f->YPixels <= 0 || f->LogPixels <= 0)
        return false;
    // A point is 1/72 inch: 3300 by 2550 pixels at 300 per inch give 792 by 612 points, returned
    // upright as 612 wide and 792 high.
    const double w = f->XPixels * 72.0 / f->LogPixels, h = f->YPixels * 72.0 / f->LogPixels;
    width = std::min(w, h);
    height = std::max(w, h);
    return true;
}

} // namespace zn
