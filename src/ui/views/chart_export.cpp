// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "pages/drawing/page_device.h"
#include "pages/model/page_file.h"
#include "pages/output/page_windows.h"
#include "pages/output/pdf_print_file.h"
#include "pages/output/picture_conversions.h"
#include "pages/render/page_renderer.h"
#include "platform/record_io.h"
#include "ui/common/report_values_store.h"
#include "ui/views/chart_page_export.h"
#include "ui/views/chart_window_tables.h"

namespace zn {

namespace {

// GIF is written by the picture conversion from a bitmap in a temporary
// file of our own, removed however the conversion ends.
bool SaveGif(const QImage& picture, const std::string& path, std::string& error)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    // The X's are replaced by QTemporaryFile with a unique name, so two exports at once do not
    // share a file.
    QTemporaryFile temporary(
        QDir(QString::fromStdString(FolderPaths[fpTemporary])).filePath("~bmp-XXXXXX.bm~"));
    QImage image = picture.convertToFormat(QImage::Format_RGB888);
    // Resetting the ratio changes no pixels, and it acts on this copy only, so the caller's
    // picture keeps its own.
    image.setDevicePixelRatio(1.0);
    // The checks run left to right and stop at the first failure. The size comparison catches a
    // short write, and the flush is needed because BMPToGIF opens the file by name and would
    // otherwise miss bytes still buffered here.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP") || !temporary.open() ||
        temporary.write(bmp) != bmp.size() || !temporary.flush()) {
        error = "the image could not be written";
        return false;
    }
    if (!BMPToGIF(temporary.fileName().toStdString(), path)) {
        error = "the GIF file could not be written";
        return false;
    }
    return true;
}

// Encodes in memory first and touches the target only through WriteFileAtomically, so a failed
// encoding leaves an existing file as it was.
bool SaveRaster(const QImage& picture, ChartImageFormat format, const std::string& path,
                int quality, std::string& error)
{
    if (format == ChartImageFormat::Gif)
        return SaveGif(picture, path, error);
    const char* kind = format == ChartImageFormat::Png    ? "PNG"
                       : format == ChartImageFormat::Jpeg ? "JPEG"
                                                          : "BMP";
    QImage image = picture;
    image.setDevicePixelRatio(1.0);
    // PNG keeps an alpha channel; the other forms are reduced to plain 24-bit colour.
    if (format != ChartImageFormat::Png)
        image = image.convertToFormat(QImage::Format_RGB888);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // -1 is Qt's default quality. The JPEG setting is held back from PNG, where Qt would read it
    // as a compression level.
    if (!image.save(&buffer, kind, format == ChartImageFormat::Jpeg ? quality : -1)) {
        error = "the image could not be written";
        return false;
    }
    // The length is passed explicitly because encoded images contain zero bytes.
    return WriteFileAtomically(path, std::string_view(encoded.constData(), encoded.size()), &error);
}

// The page's printer format: the one the renderer chooses for a printer.
bool PrinterPaperSize(const std::string& pageFile, QPageSize& size)
{
    double width = 0, height = 0;
    if (!PrinterPaperPoints(pageFile, width, height))
        return false;
    // ExactMatch keeps the measured size instead of snapping it to a nearby standard paper.
    size = QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    return true;
}

} // namespace

ChartExportResult ExportChartImage(int window, const QImage& picture, ChartImageFormat format,
                                   const std::string& path, int jpegQuality,
                                   const RenderOptions& options, const ReplaceQuestion& replace)
{
    ChartExportResult result;
    std::error_code ec;
    // An empty `replace` counts as a refusal. When the existence check itself fails it yields
    // false, and the export goes on as for a new file.
    if (std::filesystem::exists(path, ec) && !(replace && replace(path))) {
        result.cancelled = true;
        return result;
    }
    switch (format) {
    case ChartImageFormat::Png:
    case ChartImageFormat::Jpeg:
    case ChartImageFormat::Bmp:
    case ChartImageFormat::Gif:
        // Only the raster forms need the picture; the others draw the page again and accept a null
        // one.
        if (picture.isNull()) {
            result.error = "there is no image to save";
            return result;
        }
        result.written = SaveRaster(picture, format, path, jpegQuality, result.error);
        return result;
    case ChartImageFormat::Svg:
    case ChartImageFormat::Wmf:
        return ExportChartDrawing(window, format, path, options);
    case ChartImageFormat::Pdf: {
        // The clamp keeps the table index in range for any window number.
        const std::string pageFile =
            PageWindows.WindowPageFile[static_cast<size_t>(std::clamp(window, 0, kChartWindows))];
        QPageSize paper;
        if (!PrinterPaperSize(pageFile, paper)) {
            result.error = "the page could not be read";
            return result;
        }
        PdfPrintFile pdf(path);
        // Paper and margins have to be set before RenderPage starts drawing on this writer.
        pdf.Writer().setPageSize(paper);
        pdf.Writer().setPageMargins(QMarginsF(0, 0, 0, 0));
        RenderRequest request;
        // Kind and FormatKind both name the printer, so the page is laid out in the format whose
        // paper size was measured above.
        request.Kind = pdkPrinter;
        request.Target = pdf.Target();
        request.PageFile = pageFile;
        request.ChartIds = WindowChartIdList(window);
        request.FormatKind = pdkPrinter;
        request.Options = options;
        // Commit runs only after a successful drawing, so a failed page never replaces the target.
        result.written = !RenderPage(request).Failed && pdf.Commit();
        StoreReportValuesLeftByPage();
        if (!result.written)
            result.error = "the page could not be drawn";
        return result;
    }
    }
    return result;
}

} // namespace zn
