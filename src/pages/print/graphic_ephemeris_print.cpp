// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/graphic_ephemeris_print.h"

#include "reports/text/report_task_recorder.h"

namespace zn {

// Prints the caller's drawing on a single landscape page and, only once the document has ended
// without a failure, hands a task step to the recorder.
PrintResult PrintGraphicEphemeris(PrinterPort& port, const GraphicEphemerisDrawing& draw,
                                  const PrintOptions& options, const DynamicRequestBlock& request,
                                  int radixChartId)
{
    PrintResult result;
    PrinterObject printer(port);
    if (printer.StartDocument(GraphicEphemerisDocumentName(options.ProductName), poLandscape)) {
        const QRectF page(0, 0, printer.ScaleWidth(), printer.ScaleHeight());
        // A missing callback and one that returns false both mark the printer as failed, so
        // EndDocument below aborts the document instead of finishing it.
        if (!draw || !draw(port.Painter(), page))
            printer.Fail("There is no graphic ephemeris to print.");
        result.Pages = 1;
    }
    result.Ok = printer.EndDocument();
    result.Error = printer.Error();
    if (!result.Ok) {
        // Pages was set to 1 even after a failed drawing, so it is taken back here.
        result.Pages = 0;
        return result;
    }
    PrintTaskStep step;
    step.taskKind = kTaskKindGraphicEphemeris;
    step.request = request;
    step.date = request.StartDate;
    step.chartId1 = static_cast<std::int16_t>(radixChartId);
    CurrentReportTaskRecorder().RecordPrintStep(step);
    return result;
}

} // namespace zn
