// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/page_print.h"

#include <filesystem>

#include "pages/print/printer_port.h"
#include "ui/common/report_values_store.h"

namespace zn {

// Sends a page design or a freely painted document to a printer port as one named document.
// PagePrintOptionsNow takes a snapshot of the settings, which PrintPageCopy combines with the
// charts and a colour count for the renderer. PrintOnWholeDevice instead hands the port's device
// to a paint function. Both report failure by false and a text in error.
RenderOptions PagePrintOptionsNow(bool dialStyle)
{
    RenderOptions options;
    options.Settings = PageSettingsNow();
    options.Output = PageOutputOptionsFrom(options.Settings);
    options.DialStyle = dialStyle;
    return options;
}

bool PrintPageCopy(PrinterPort& port, const std::string& pageFile,
                   const std::vector<std::int16_t>& chartIds, RenderOptions options,
                   float colourCount, std::string& error)
{
    RenderRequest request;
    request.Kind = pdkPrinter;
    // Folder and extension are left out of the document name: "pages/wheel.pg" contributes
    // "wheel".
    const std::string name = "Zenthra - " + std::filesystem::path(pageFile).stem().string();
    if (!port.PageTargetOf(name, request.Target)) {
        error = "This printer cannot print pages.";
        return false;
    }
    request.PageFile = pageFile;
    request.ChartIds = chartIds;
    if (request.ChartIds.empty())
        request.ChartIds.assign(1, 0);
    // The options came in by value, so this count holds for this copy alone.
    options.Output.PrintColourCount = colourCount;
    request.Options = options;
    const bool failed = RenderPage(request).Failed;
    // Runs before the failure is looked at, so it happens for a failed page too.
    StoreReportValuesLeftByPage();
    if (failed) {
        error = "The page " + pageFile + " could not be printed.";
        return false;
    }
    return true;
}

bool PrintOnWholeDevice(PrinterPort& port, const std::string& documentName,
                        const std::function<void(QPagedPaintDevice&)>& paint, std::string& error)
{
    QPagedPaintDevice* device = port.WholeDevice(documentName);
    if (device == nullptr) {
        error = "The printer cannot take this document.";
        return false;
    }
    paint(*device);
    return true;
}

} // namespace zn
