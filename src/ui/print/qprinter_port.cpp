#include "ui/print/qprinter_port.h"

#include <QFontMetricsF>
#include <QPageLayout>

namespace zn {

QPrinterPort::~QPrinterPort()
{
    if (painter_.isActive())
        AbortDocument();
}

bool QPrinterPort::BeginDocument(const std::string& name, PrintOrientation orientation)
{
    printer_.setDocName(QString::fromStdString(name));
    printer_.setCopyCount(1);
    printer_.setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    if (!painter_.begin(&printer_))
        return false;
    painter_.setPen(Qt::black);
    painter_.setBackgroundMode(Qt::TransparentMode);
    return true;
}

bool QPrinterPort::NewPage()
{
    return painter_.isActive() && printer_.newPage();
}

bool QPrinterPort::EndDocument()
{
    if (!painter_.isActive())
        return false;
    const bool ended = painter_.end();
    return ended && printer_.printerState() != QPrinter::Error &&
           printer_.printerState() != QPrinter::Aborted;
}

void QPrinterPort::AbortDocument()
{
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
}

double QPrinterPort::PageWidth() const
{
    return printer_.pageRect(QPrinter::DevicePixel).width();
}

double QPrinterPort::PageHeight() const
{
    return printer_.pageRect(QPrinter::DevicePixel).height();
}

bool QPrinterPort::SetFont(const std::string& name, double points, bool bold)
{
    font_ = QFont(QString::fromStdString(name));
    font_.setPointSizeF(points > 0 ? points : 10);
    font_.setBold(bold);
    if (painter_.isActive())
        painter_.setFont(font_);
    return true;
}

double QPrinterPort::TextWidth(const std::string& text) const
{
    return QFontMetricsF(font_, &printer_).horizontalAdvance(QString::fromStdString(text));
}

double QPrinterPort::TextHeight() const
{
    return QFontMetricsF(font_, &printer_).height();
}

void QPrinterPort::SetTextColour(std::int32_t colour)
{
    if (painter_.isActive())
        painter_.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

bool QPrinterPort::DrawText(double x, double y, const std::string& text)
{
    if (!painter_.isActive())
        return false;
    const double ascent = QFontMetricsF(font_, &printer_).ascent();
    painter_.drawText(QPointF(x, y + ascent), QString::fromStdString(text));
    return true;
}

} // namespace zn
