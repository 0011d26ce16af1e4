// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_steps.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>

#include <memory>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/page_device.h"
#include "pages/output/page_output.h"
#include "pages/output/pdf_print_file.h"
#include "pages/output/picture_conversions.h"
#include "pages/print/dynamic_print.h"
#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "pages/render/page_renderer.h"
#include "platform/record_io.h"
#include "reports/buffer/report_line_buffer.h"
#include "ui/common/file_dialogs.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/qprinter_port.h"
#include "ui/tasks/task_output_model.h"
#include "ui/tasks/task_step_setup.h"

namespace zn {

namespace {

// The page drawn off screen at its screen format's size, as the chart page
// window would show it unscaled.
bool DrawPicture(const TaskPageJob& job, QImage& picture, std::string& error)
{
    const PageFormatPtr format = TaskPageFormat(pdkScreen, *job.page);
    // The size is checked first because the buffer below is created from these pixel counts.
    if (!format || format->XPixels <= 0 || format->YPixels <= 0) {
        error = "the page " + job.pageFile + " has no format to draw";
        return false;
    }
    // A format without a resolution is drawn at 96 dots per inch.
    WindowBuffer buffer(format->XPixels, format->YPixels,
                        format->LogPixels > 0 ? format->LogPixels : 96);
    RenderRequest request = TaskPageRequest(job, pdkScreen);
    // The request points at the local buffer, so the drawing has to finish before this function
    // returns.
    request.Target.Window = &buffer;
    request.Options.Page = job.page;
    if (!DrawTaskPage(request, error))
        return false;
    // RGB888 has no alpha channel, so the exported picture is opaque. The pixel ratio of 1 then
    // makes its logical size equal its pixel size.
    picture = buffer.Image().convertToFormat(QImage::Format_RGB888);
    picture.setDevicePixelRatio(1.0);
    return true;
}

bool EncodeBmp(const QImage& picture, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP");
}

// JPEG and GIF go through a bitmap in a temporary file of our own, which
// is removed however the conversion ends.
bool ConvertPicture(const QImage& picture, int code, const std::string& path, std::string& error)
{
    QByteArray bmp;
    QTemporaryFile temporary(
        QDir(QString::fromStdString(FolderPaths[fpTemporary])).filePath("~bmp-XXXXXX.bm~"));
    // The flush matters because the converters open the file by name and would otherwise miss
    // bytes still held in Qt's buffer. A short write counts as failure.
    if (!EncodeBmp(picture, bmp) || !temporary.open() || temporary.write(bmp) != bmp.size() ||
        !temporary.flush()) {
        error = "the temporary picture could not be written";
        return false;
    }
    // The name is read after open, when Qt has replaced the XXXXXX of the template with the real
    // characters.
    const std::string source = temporary.fileName().toStdString();
    // Any code other than 5 takes the GIF branch, so only 5 and 7 belong here; codes 4 and 9 need
    // the metafile or PDF route.
    const bool written =
        code == 5 ? BMPToJPG(source, path, ProgramSettings.JPEGQuality) : BMPToGIF(source, path);
    if (!written)
        error = "the picture could not be written to " + path;
    return written;
}

// Code 1 ignores the path, code 3 writes the encoded bytes directly, and the rest go through the
// temporary bitmap.
bool ExportPicture(const QImage& picture, int code, const std::string& path, std::string& error)
{
    if (code == 1) {
        QGuiApplication::clipboard()->setImage(picture);
        return true;
    }
    if (code == 3) {
        QByteArray bmp;
        if (!EncodeBmp(picture, bmp)) {
            error = "the picture could not be encoded";
            return false;
        }
        return WriteFileAtomically(path, std::string_view(bmp.constData(), bmp.size()), &error);
    }
    return ConvertPicture(picture, code, path, error);
}

// The page's printer format as the PDF's paper, upright; the page output
// turns it for a wide format.
bool PdfPaperOf(const PageClass& page, QPageSize& size)
{
    double shortSide = 0, longSide = 0;
    if (!TaskPdfPaperPoints(page, shortSide, longSide))
        return false;
    // ExactMatch keeps the given measurements; a fuzzy match could swap a size a point or so off
    // A4 for A4 itself.
    size =
        QPageSize(QSizeF(shortSide, longSide), QPageSize::Point, QString(), QPageSize::ExactMatch);
    return true;
}

} // namespace

bool WriteTaskPagePdf(const TaskPageJob& job, const std::string& path, std::string& error)
{
    QPageSize paper;
    if (!PdfPaperOf(*job.page, paper)) {
        error = "the page " + job.pageFile + " has no printer format";
        return false;
    }
    // The writer is set up before its target is taken, so the page is laid out on the right paper.
    // With zero margins the drawing area covers the whole sheet.
    PdfPrintFile pdf(path);
    pdf.Writer().setPageSize(paper);
    pdf.Writer().setPageMargins(QMarginsF(0, 0, 0, 0));
    RenderRequest request = TaskPageRequest(job, pdkPrinter);
    request.Target = pdf.Target();
    request.FormatKind = pdkPrinter;
    if (!DrawTaskPage(request, error))
        return false;
    // Commit comes only after a complete drawing; a failed one returns above without it.
    if (!pdf.Commit()) {
        error = "the PDF file " + path + " could not be written";
        return false;
    }
    return true;
}

bool ExportTaskPagePicture(const TaskPageJob& job, int destination, const std::string& path,
                           std::string& error)
{
    QImage picture;
    // The page is drawn even for a destination with code 0, so a page that cannot be drawn still
    // fails the step.
    if (!DrawPicture(job, picture, error))
        return false;
    const int code = TaskImageOutputCode(destination);
    return code == 0 || ExportPicture(picture, code, path, error);
}

SaveFileDialog& TaskOutputFileDialog()
{
    static QtSaveFileDialog dialog;
    // The installed devices are looked up on each call, so a replacement dialog takes effect at
    // once; the caller gets a reference and owns nothing.
    SaveFileDialog* chosen = TaskOutputDevicesInUse().fileDialog;
    return chosen ? *chosen : dialog;
}

TaskPrinterState PrepareTaskPrinter(QPrinter& printer, std::string& error)
{
    // An installed preparePrinter takes over completely: neither the preferred printer nor the
    // file dialog is tried.
    if (TaskOutputDevicesInUse().preparePrinter) {
        TaskOutputDevicesInUse().preparePrinter(printer);
        return TaskPrinterState::Ready;
    }
    const QString name = PreferredPrinter();
    if (!name.isEmpty()) {
        printer.setPrinterName(name);
        // A preferred printer that is no longer valid falls through to the PDF file instead of
        // failing.
        if (printer.isValid())
            return TaskPrinterState::Ready;
    }
    // No printer to use: the output goes into a PDF file the user names, as
    // it does from the print dialog.
    std::string chosen;
    // Closing the dialog leaves error untouched, because Cancelled is not a failure.
    if (!TaskOutputFileDialog().Show(TaskPdfFileRequest(), chosen) || chosen.empty())
        return TaskPrinterState::Cancelled;
    // The PDF format is set explicitly, so a file name without a .pdf suffix works too.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(chosen));
    if (!printer.isValid()) {
        error = "the PDF file " + chosen + " cannot be written";
        return TaskPrinterState::Failed;
    }
    return TaskPrinterState::Ready;
}

bool PrintOnTaskPrinter(const std::function<bool(PrinterPort&, std::string&)>& print,
                        std::string& error)
{
    QPrinter printer(QPrinter::HighResolution);
    switch (PrepareTaskPrinter(printer, error)) {
    case TaskPrinterState::Cancelled:
        // Cancelling skips the print callback yet returns true, so the pass carries on with its
        // next step.
        return true;
    case TaskPrinterState::Failed:
        return false;
    case TaskPrinterState::Ready:
        break;
    }
    // The port works on the local printer, so the callback must not keep it after returning.
    QPrinterPort port(printer);
    if (!print(port, error))
        return false;
    // Finish is asked only after the callback succeeded, and its result decides whether the output
    // counts as printed.
    if (!port.Finish()) {
        error = "the printer did not take the output";
        return false;
    }
    return true;
}

// Handles the events already waiting, paint events among them, so windows show their new content
// between steps. User input waiting in the queue is handled too, so other handlers may run before
// this returns.
void LetTaskWindowsPaint()
{
    QCoreApplication::processEvents();
}

} // namespace zn
