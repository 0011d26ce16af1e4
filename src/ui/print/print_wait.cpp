// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/print_wait.h"

#include <QApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zn {

void PreviewPrintWait::Show(const PrintWaitRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(QString::fromStdString(request.Caption));
    // Holding the request by reference works because exec returns only after the preview is
    // closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&request](QPrinter* p) { request.Paint(*p); });
    preview.exec();
}

void RecordingPrintWait::Show(const PrintWaitRequest& request)
{
    // Recorded before the early return, so a request without a paint function is kept too.
    shown.push_back(request);
    if (pdf.empty() || !request.Paint)
        return;
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    request.Paint(writer);
}

} // namespace zn
