// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/queue_print_host.h"

#include <QApplication>

#include "pages/fonts/font_manager.h"
#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "reports/buffer/report_line_buffer.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/queue_copies.h"

namespace zn {

bool QueuePrintHost::PrintCopy(const QueueItem& job, std::string& error)
{
    if (port_ == nullptr) {
        error = "no printer";
        return false;
    }
    if (job.IsReport()) {
        if (!MakeQueuedReport(job, ProgramReportGlyphs(), error))
            return false;
        PrintOptions options = PrintOptionsNow();
        options.ColourCount = static_cast<int>(PrintColourCount);
        const PrintResult printed =
            PrintTextReport(*port_, TheReportBuffer(), options, "Zenthra Report", ShowPrintStatus);
        error = printed.Error;
        return printed.Ok;
    }
    if (job.IsPage())
        return PrintQueuedPageCopy(*port_, job, error);
    return PrintDynamicCopy(job, error);
}

void QueuePrintHost::ShowProgress(const std::string& prompt)
{
    ShowPrintStatus(prompt);
}

void QueuePrintHost::Beep()
{
    SoundBeep();
}

bool QueuePrintHost::CancelRequested()
{
    QApplication::processEvents();
    return CancelRequest;
}

} // namespace zn
