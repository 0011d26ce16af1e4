// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/qt_font.h"

#include <QFontMetricsF>

#include <algorithm>

#include "pages/drawing/glyph_map.h"

namespace zn {

// Builds a QFont from a font request, compares its natural width with the width asked for, and
// paints text centred, stretched and turned through the painter's transform.
QFont ToQFont(const FontRequest& request)
{
    QFont font = FontForLogicalName(request.Face);
    // Qt refuses a pixel size of 0 or less, so such a height becomes 1.
    font.setPixelSize(std::max(1, request.Height));
    font.setWeight(static_cast<QFont::Weight>(request.Weight == 0 ? 400 : request.Weight));
    font.setItalic(request.Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double FontWidthScale(const FontRequest& request)
{
    if (request.Width <= 0)
        return 1.0;
    // Width 6 on a font averaging 8 gives 6 / 8 = 0.75.
    const double natural = QFontMetricsF(ToQFont(request)).averageCharWidth();
    return natural > 0 ? request.Width / natural : 1.0;
}

void DrawFontText(QPainter& painter, const FontRequest& request, double x, double y,
                  const QString& text)
{
    const QFont font = FontForText(ToQFont(request), text);
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.translate(x, y);
    if (request.Escapement != 0)
        painter.rotate(-request.Escapement / 10.0);
    // Set after the turn, so it stretches the text along its own baseline; the centring offset
    // below is stretched with it.
    painter.scale(FontWidthScale(request), 1.0);
    painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2.0, metrics.ascent()), text);
    painter.restore();
}

} // namespace zn
