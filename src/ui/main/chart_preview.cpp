#include "ui/main/chart_preview.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_design_load.h"
#include "pages/wheel/wheel_page.h"

namespace zn {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont PreviewFont(double points, bool bold = false)
{
    QFont font("DejaVu Sans");
    font.setPointSizeF(std::max(points, 4.0));
    font.setBold(bold);
    return font;
}

// Lines of details as the chart entry shows them.
QStringList DetailLines(const PreviewContent& c)
{
    QStringList lines;
    lines << Q(c.name);
    if (!c.typeName.empty())
        lines << Q(c.typeName);
    lines << Q(c.date + "  " + c.time);
    if (!c.zone.empty())
        lines << "Zone " + Q(c.zone);
    QString place = Q(c.place);
    if (!c.country.empty())
        place += (place.isEmpty() ? "" : ", ") + Q(c.country);
    if (!place.isEmpty())
        lines << place;
    if (!c.latitude.empty() || !c.longitude.empty())
        lines << Q(c.latitude + "  " + c.longitude);
    return lines;
}

void DrawDetails(QPainter& p, const QRectF& area, const PreviewContent& c)
{
    const QRectF inner = area.adjusted(10, 10, -10, -10);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.setFont(PreviewFont(c.fontSize * 1.1, true));
    const QStringList lines = DetailLines(c);
    double y = inner.top();
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 1)
            p.setFont(PreviewFont(c.fontSize));
        const QRectF line(inner.left(), y, inner.width(), inner.height());
        QRectF used;
        p.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines[i], &used);
        y += used.height() + 2;
    }
    if (c.option == 2 && !c.comment.empty()) {
        y += 8;
        p.setFont(PreviewFont(c.fontSize * 0.9));
        p.setPen(QColor(0x40, 0x40, 0x60));
        p.drawText(QRectF(inner.left(), y, inner.width(), inner.bottom() - y),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(c.comment));
    }
}

// A stand-in wheel: zodiac band with twelve sign divisions and the house
// cusps from the Ascendant, the chart's name in the middle.
void DrawFrame(QPainter& p, const QRectF& area, const PreviewContent& c)
{
    const double side = std::min(area.width(), area.height()) - 24;
    const QPointF centre = area.center();
    const double outer = side / 2, band = outer * 0.84, inner = outer * 0.40;
    const double asc = c.cusps[1];
    // Longitude to screen angle: the Ascendant on the left, signs running
    // anticlockwise.
    auto at = [&](double longitude, double radius) {
        const double a = (180.0 + longitude - asc) * std::numbers::pi / 180.0;
        return QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5a, 0x6a, 0x8a), 1.2));
    p.setBrush(QColor(0xee, 0xf1, 0xf7));
    p.drawEllipse(centre, outer, outer);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, band, band);
    p.setBrush(QColor(0xf6, 0xf7, 0xfb));
    p.drawEllipse(centre, inner, inner);
    for (int sign = 0; sign < 12; ++sign)
        p.drawLine(at(sign * 30.0, band), at(sign * 30.0, outer));
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xb8), 0.8));
    for (int house = 1; house <= 12; ++house)
        p.drawLine(at(c.cusps[static_cast<size_t>(house)], inner),
                   at(c.cusps[static_cast<size_t>(house)], band));
    p.setPen(QPen(QColor(0x30, 0x40, 0x70), 1.6));
    for (int angle : {1, 10})
        p.drawLine(at(c.cusps[static_cast<size_t>(angle)], inner),
                   at(c.cusps[static_cast<size_t>(angle)], outer + 6));
    const QRectF middle(centre.x() - inner * 0.9, centre.y() - inner * 0.6, inner * 1.8,
                        inner * 1.2);
    p.setPen(QColor(0x20, 0x28, 0x40));
    p.setFont(PreviewFont(c.fontSize, true));
    p.drawText(middle, Qt::AlignCenter | Qt::TextWordWrap, Q(c.name));
    p.setFont(PreviewFont(7));
    p.setPen(QColor(0x70, 0x78, 0x90));
    p.drawText(QRectF(area.left(), area.bottom() - 16, area.width(), 14), Qt::AlignCenter,
               "Preview wheel not available");
}

// The chart's wheel in the preview wheel design, drawn by the wheel painter
// on a temporary slot that holds the preview's own copy of the chart for
// the time of the drawing. False, with nothing drawn, when the design cannot
// be read or the shared drawing objects are not there yet.
bool DrawWheel(QPainter& p, const QRectF& area, const PreviewContent& c)
{
    if (!c.chart || !GlyphSetObject || !FontManagerObject || !p.device())
        return false;
    WheelDesignRecord design;
    const std::string path = WheelDesignPath(c.wheelDesign, 7, false, WheelDesignOptionsNow(false));
    if (!ReadWheelDesignFile(path, design))
        return false;
    TempChartSlot temp("Preview");
    if (!temp)
        return false;
    temp.slot() = *c.chart;
    PageObject object;
    object.SetOrigin(1, 0.5f);
    object.SetOrigin(2, 0.5f);
    object.SetLength(1, 1);
    object.SetLength(2, 1);
    object.NumCharts = 1;
    object.SetChartNum(1, 1);
    const std::vector<int> list = {0, temp.number(), 0, 0, 0, 0};
    const int side = static_cast<int>(std::min(area.width(), area.height())) - 8;
    const WheelArea square{static_cast<int>(area.center().x()) - side / 2,
                           static_cast<int>(area.center().y()) - side / 2, side, side};
    PainterDrawContext dc(p, CapsOfPaintDevice(*p.device()));
    try {
        DrawWheelPage(dc, 1, design, object, list, square, WheelDrawOptionsNow());
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

} // namespace

void DrawChartPreview(QPainter& painter, const QRectF& area, const PreviewContent& content)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    if (content.hasChart) {
        if (content.option == 0) {
            painter.save();
            const bool drawn = DrawWheel(painter, area, content);
            painter.restore();
            if (!drawn)
                DrawFrame(painter, area, content);
        } else
            DrawDetails(painter, area, content);
        if (!content.ownPointFile.empty()) {
            painter.setPen(QColor(0, 128, 0));
            painter.setFont(PreviewFont(7.5));
            const QRectF foot = area.adjusted(4, 4, -6, -6);
            const double line = QFontMetricsF(painter.font()).height();
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, "Displayed Points ");
            painter.drawText(foot.adjusted(0, 0, 0, -line), Qt::AlignRight | Qt::AlignBottom,
                             Q(content.ownPointFile).toUpper() + " ");
        }
    }
    painter.restore();
}

} // namespace zn
