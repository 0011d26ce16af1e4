// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_preview.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/page_settings.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_output.h"
#include "pages/preview/chart_previews.h"

namespace zn {

namespace {

QFont PreviewFont(double points, bool bold = false)
{
    QFont font("DejaVu Sans");
    font.setPointSizeF(std::max(points, 4.0));
    font.setBold(bold);
    return font;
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

// The chart drawn by the page previews (its wheel in the preview design and
// its chart data, or the data alone) on a picture of the area's size, from
// a temporary slot that holds the preview's own copy of the chart for the
// time of the drawing. False, with nothing drawn, when the shared drawing
// objects are not there yet or no slot is free.
bool DrawPagePreview(QPainter& p, const QRectF& area, const PreviewContent& c)
{
    if (!c.chart || !TheGlyphSet || !TheFontManager || !p.device())
        return false;
    TempChartSlot temp("Preview");
    if (!temp)
        return false;
    temp.slot() = *c.chart;
    // Comments are kept beside the slots: the copy takes the chart's own, so
    // the data-and-comment preview never shows a comment the slot had before.
    ChartSlotComment(temp.number()) = c.comment;
    const double ratio = p.device()->devicePixelRatioF();
    WindowBuffer box(std::max(1, static_cast<int>(std::lround(area.width() * ratio))),
                     std::max(1, static_cast<int>(std::lround(area.height() * ratio))),
                     static_cast<int>(std::lround(96 * ratio)));
    const auto mode = static_cast<std::int16_t>(c.option == 1   ? cpmData
                                                : c.option == 2 ? cpmDataAndComment
                                                                : cpmWheel);
    DrawChartPreview(box, temp.number(), c.wheelDesign, mode, c.fontSize, false,
                     ChartPreviewOptionsOf(PageSettingsNow()));
    QImage picture = box.Image();
    picture.setDevicePixelRatio(ratio);
    p.drawImage(area.topLeft(), picture);
    return true;
}

} // namespace

void DrawChartPreview(QPainter& painter, const QRectF& area, const PreviewContent& content)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    if (content.hasChart) {
        painter.save();
        const bool drawn = DrawPagePreview(painter, area, content);
        painter.restore();
        if (!drawn)
            DrawFrame(painter, area, content);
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
