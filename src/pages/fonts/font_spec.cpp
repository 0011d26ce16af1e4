/*
 * Builds a Qt font from a FontSpec and paints one line of text with it, its top centred on a
 * point, turned by the escapement and stretched to the wanted width.
 */
#include "pages/fonts/font_spec.h"

#include <QFontMetricsF>

#include <algorithm>

#include "pages/fonts/glyph_map.h"

namespace zn {

QFont ToQFont(const FontSpec& spec)
{
    QFont font = FontForLogicalName(spec.Face);
    font.setPixelSize(std::max(1, spec.Height));
    font.setWeight(static_cast<QFont::Weight>(spec.Weight == 0 ? 400 : spec.Weight));
    font.setItalic(spec.Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double FontWidthScale(const FontSpec& spec)
{
    if (spec.Width <= 0)
        return 1.0;
    // A wanted Width of 6 against a natural average of 8 gives 0.75.
    const double natural = QFontMetricsF(ToQFont(spec)).averageCharWidth();
    return natural > 0 ? spec.Width / natural : 1.0;
}

void DrawFontText(QPainter& painter, const FontSpec& spec, double x, double y, const QString& text)
{
    const QFont font = ToQFont(spec);
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.translate(x, y);
    // Escapement counts tenths of a degree counter-clockwise, Qt clockwise degrees: 900 becomes
    // -90.
    if (spec.Escapement != 0)
        painter.rotate(-spec.Escapement / 10.0);
    painter.scale(FontWidthScale(spec), 1.0);
    painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2.0, metrics.ascent()), text);
    painter.restore();
}

} // namespace zn
