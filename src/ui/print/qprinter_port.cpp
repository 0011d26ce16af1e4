// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/qprinter_port.h"

#include <QFontMetricsF>
#include <QPageLayout>

#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"

namespace zn {

// Prints documents through one QPainter on a QPrinter, in two ways. For a system printer, Open
// begins the painter and EndDocument ends it, making one job per document. For a PDF file the
// painter stays active between documents, Open adds a page for each further one, and Finish closes
// the file. The flags spoilt_ and handedOver_ shut the port to further documents, the first after
// an abort and the second once the file has been given away whole.
QPrinterPort::QPrinterPort(QPrinter& printer)
    : printer_(printer), oneFile_(printer.outputFormat() == QPrinter::PdfFormat)
{
}

QPrinterPort::~QPrinterPort()
{
    // An unspoilt PDF file is completed even if Finish was never called. On a system printer a
    // painter still active means a document that was begun but not ended, so that job is aborted.
    if (oneFile_ && painter_.isActive() && !spoilt_)
        Finish();
    else if (painter_.isActive())
        AbortDocument();
}

void QPrinterPort::ResetPainter()
{
    // The context draws through painter_, so it is dropped before the state beneath it changes;
    // the next Context call builds a new one.
    context_.reset();
    // Undoes the save made by PageTargetOf's AddPage. The flag keeps save and restore in pairs.
    if (saved_) {
        painter_.restore();
        saved_ = false;
    }
    painter_.resetTransform();
    painter_.setClipping(false);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(Qt::black);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setFont(font_);
}

bool QPrinterPort::Open(const std::string& name, QPageLayout::Orientation orientation)
{
    // After an abort or a hand-over, no further document may start on this port.
    if (spoilt_ || handedOver_)
        return false;
    if (oneFile_ && painter_.isActive()) {
        // The next document of the file: its first page in its own
        // orientation, which applies to pages started after it is set.
        printer_.setPageOrientation(orientation);
        if (pagesDrawn_ && !printer_.newPage())
            return false;
        ResetPainter();
        pagesDrawn_ = true;
        return true;
    }
    printer_.setDocName(QString::fromStdString(name));
    printer_.setCopyCount(1);
    printer_.setPageOrientation(orientation);
    if (!painter_.begin(&printer_))
        return false;
    // A newly begun painter has no saved state, so ResetPainter must not try to restore one left
    // over from an earlier job.
    saved_ = false;
    ResetPainter();
    // Beginning the painter already provides the first page; only later documents of the file need
    // newPage.
    pagesDrawn_ = true;
    return true;
}

bool QPrinterPort::BeginDocument(const std::string& name, PrintOrientation orientation)
{
    return Open(name, orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QPrinterPort::NewPage()
{
    return painter_.isActive() && printer_.newPage();
}

bool QPrinterPort::EndDocument()
{
    if (!painter_.isActive())
        return false;
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
        return false;
    // The document is only counted here. The painter stays active so that the next Open continues
    // the same file.
    if (oneFile_) {
        ++documents_;
        return true;
    }
    context_.reset();
    const bool ended = painter_.end();
    // The state is asked again because ending the painter can itself fail.
    const bool ok = ended && printer_.printerState() != QPrinter::Error &&
                    printer_.printerState() != QPrinter::Aborted;
    if (ok)
        ++documents_;
    return ok;
}

void QPrinterPort::AbortDocument()
{
    // The documents share one file, so aborting one loses them all; a system printer can still
    // take a new job afterwards.
    if (oneFile_)
        spoilt_ = true;
    context_.reset();
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
}

bool QPrinterPort::Finish()
{
    // Nothing is left to end here: system jobs end in EndDocument, and a file handed over whole is
    // drawn by its receiver.
    if (!oneFile_ || handedOver_)
        return true;
    // Without an active painter this succeeds only if the file is unspoilt and no document was
    // ever counted, as when nothing was printed.
    if (spoilt_ || !painter_.isActive())
        return !spoilt_ && documents_ == 0;
    if (saved_) {
        painter_.restore();
        saved_ = false;
    }
    context_.reset();
    return painter_.end() && printer_.printerState() != QPrinter::Error &&
           printer_.printerState() != QPrinter::Aborted;
}

double QPrinterPort::PageWidth() const
{
    return printer_.pageRect(QPrinter::DevicePixel).width();
}

double QPrinterPort::PageHeight() const
{
    return printer_.pageRect(QPrinter::DevicePixel).height();
}

bool QPrinterPort::SetFont(const std::string& name, double points, bool bold, bool italic)
{
    // The program's own font names stand for the families that draw its
    // text and glyphs, as on screen.
    font_ = FontForLogicalName(name);
    // Qt needs a point size above 0, so 0 or less becomes 10.
    font_.setPointSizeF(points > 0 ? points : 10);
    font_.setBold(bold);
    font_.setItalic(italic);
    // With no document open the font is only remembered; ResetPainter applies it when one starts.
    if (painter_.isActive())
        painter_.setFont(font_);
    return true;
}

double QPrinterPort::TextWidth(const std::string& text) const
{
    const QString drawn = QString::fromStdString(text);
    // Measured against the printer, not the screen, so widths are in the same device pixels as
    // PageWidth and work before a document is open.
    return QFontMetricsF(FontForText(font_, drawn), &printer_).horizontalAdvance(drawn);
}

double QPrinterPort::TextHeight() const
{
    return QFontMetricsF(font_, &printer_).height();
}

void QPrinterPort::SetTextColour(std::int32_t colour)
{
    // Red is in the lowest byte, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
    if (painter_.isActive())
        painter_.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

bool QPrinterPort::DrawText(double x, double y, const std::string& text)
{
    if (!painter_.isActive())
        return false;
    // Callers give the top of the line but Qt draws from the baseline, so y moves down by the
    // ascent of the set font, even when another font leads the text.
    const double ascent = QFontMetricsF(font_, &printer_).ascent();
    const QString drawn = QString::fromStdString(text);
    // A symbol the glyph map draws in a typeface of its own leads the font.
    const QFont led = FontForText(font_, drawn);
    if (led != font_)
        painter_.setFont(led);
    painter_.drawText(QPointF(x, y + ascent), drawn);
    if (led != font_)
        painter_.setFont(font_);
    return true;
}

QPagedPaintDevice* QPrinterPort::WholeDevice(const std::string& documentName)
{
    // A paint device takes one painter at a time, so it can't be given away while this port is
    // drawing on it.
    if (spoilt_ || handedOver_ || painter_.isActive())
        return nullptr;
    printer_.setDocName(QString::fromStdString(documentName));
    printer_.setCopyCount(1);
    if (oneFile_)
        handedOver_ = true;
    ++documents_;
    return &printer_;
}

DrawContext* QPrinterPort::Context()
{
    if (!painter_.isActive())
        return nullptr;
    if (!context_) {
        context_ = std::make_unique<PainterDrawContext>(painter_, CapsOfPaintDevice(printer_));
        context_->SetTraits(TraitsOfPageDevice(pdkPrinter));
        context_->SetBackMode(bkTransparent);
    }
    return context_.get();
}

bool QPrinterPort::PageTargetOf(const std::string& documentName, PageTarget& target)
{
    target = PageTarget();
    target.Printer = &printer_;
    // Both callbacks capture this port, so the target must not be used after the port is gone.
    target.AbortJob = [this] { AbortDocument(); };
    // A system printer's target gets no AddPage; only the PDF file's pages go through this port's
    // own painter.
    if (!oneFile_) {
        printer_.setDocName(QString::fromStdString(documentName));
        printer_.setCopyCount(1);
        return true;
    }
    target.AddPage = [this, documentName](bool landscape) -> QPainter* {
        if (!Open(documentName, landscape ? QPageLayout::Landscape : QPageLayout::Portrait))
            return nullptr;
        // The page's own mapping and clipping go when the next document
        // starts.
        painter_.save();
        saved_ = true;
        // Each page added this way counts as a document as soon as it is started.
        ++documents_;
        return &painter_;
    };
    return true;
}

} // namespace zn
