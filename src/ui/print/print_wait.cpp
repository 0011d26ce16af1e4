// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/print_wait.h"

#include <QApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/seam.h"

namespace zn {

namespace {

Seam<PrintWait, PreviewPrintWait> dialog;

} // namespace

void PreviewPrintWait::Show(const PrintWaitRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(QString::fromStdString(request.Caption));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&request](QPrinter* p) { request.Paint(*p); });
    preview.exec();
}

void RecordingPrintWait::Show(const PrintWaitRequest& request)
{
    shown.push_back(request);
    if (pdf.empty() || !request.Paint)
        return;
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    request.Paint(writer);
}

void InstallPrintWait(std::shared_ptr<PrintWait> implementation)
{
    dialog.Install(std::move(implementation));
}

PrintWait& CurrentPrintWait()
{
    return dialog.Current();
}

} // namespace zn
