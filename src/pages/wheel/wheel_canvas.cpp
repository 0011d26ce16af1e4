// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_canvas.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "core/basic/vb.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/qt_font.h"
#include "pages/fonts/font_manager.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

// Turns wheel angles and design radii into rounded device points and boxes, and prepares the
// texts, fonts and pens a wheel is drawn with. The point methods take an offset from WheelXY and
// round only after the centre is added. For centred text SetSymbolFont comes first: the half
// height it returns is what WriteCentred and CentredInkExtent expect, and it holds only while that
// font stays set.
QPoint WheelCanvas::At(double angle, double r) const
{
    const WheelOffset o = WheelXY(angle, rotation, r);
    return {RoundEven(centreX + o.x), RoundEven(centreY + o.y)};
}

QPoint WheelCanvas::Mirror(double angle, double r) const
{
    const WheelOffset o = WheelXY(angle, rotation, r);
    return {RoundEven(centreX - o.x), RoundEven(centreY - o.y)};
}

QPoint WheelCanvas::AtWheelAngle(double wheelAngle, double r) const
{
    const WheelOffset o = WheelXY(wheelAngle, 0, r);
    return {RoundEven(centreX + o.x), RoundEven(centreY + o.y)};
}

double WheelCanvas::CircleRadius(const WheelDesignRecord& design, int circle) const
{
    // Circle numbers start at 1 and 0 means none, so the test also keeps circle - 1 inside the
    // array. With R = 500 and a stored 0.5 the result is 250.
    if (circle < 1 || circle > kMaxRings)
        return 0;
    return radius * static_cast<double>(design.CircleRadius[static_cast<size_t>(circle - 1)]);
}

DeviceBox WheelCanvas::Box(double r) const
{
    // Edges are rounded one by one, so the width can differ from 2r: centre 10 and r 2.5 give 7.5
    // -> 8 and 12.5 -> 12, a width of 4.
    return {RoundEven(centreX - r), RoundEven(centreY - r), RoundEven(centreX + r),
            RoundEven(centreY + r)};
}

QString DrawnGlyphs(const std::string& glyphs)
{
    return TheGlyphMap().ToDrawable(glyphs);
}

QString DrawnText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    // NULs go first: trimmed() strips only white space, so a trailing NUL would shield the blanks
    // before it.
    s.remove(QChar(0));
    return s.trimmed();
}

int SetSymbolFont(FontManager& fonts, const WheelCanvas& w, float size, bool bold, bool italic,
                  const std::string& sample)
{
    fonts.SetFont(&w.dc, 3, size, bold, italic, 0, 1.0f, sample);
    // Must follow SetFont, whose font this height belongs to. A height of 25 gives 12.5, rounded
    // to the even 12.
    return RoundEven(fonts.LastFontHeight() / 2.0);
}

void WriteCentred(DrawContext& dc, QPoint at, int halfHeight, const QString& text,
                  DrawColour colour)
{
    dc.SetTextColour(colour);
    dc.TextOut(QPoint(at.x(), at.y() - halfHeight), text);
}

QSizeF CentredInkExtent(const DrawContext& dc, int halfHeight, const QString& text)
{
    const FontRequest& request = dc.Font();
    // Measuring an ink takes the glyphs' outlines: a text measured once in
    // a font is kept (the request names the font whole).
    using Key = std::tuple<std::string, int, int, int, bool, int, int, int, int, int, QString>;
    static std::map<Key, QSizeF> known;
    Key key{request.Face,
            request.Height,
            request.Width,
            request.Weight,
            request.Italic,
            request.Escapement,
            request.CharSet,
            request.PitchAndFamily,
            request.OutPrecision,
            halfHeight,
            text};
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    // The cache is emptied whole at 4096 texts, which bounds its memory; later calls simply
    // measure again.
    if (known.size() >= 4096)
        known.clear();
    QSizeF& extent = known[std::move(key)];
    const QFontMetricsF metrics(FontForText(ContextFont(request), text));
    const double scale = FontWidthScale(request);
    const QRectF ink = metrics.tightBoundingRect(text);
    // Text without ink gives a default QSizeF, which is -1 by -1 and not 0 by 0; it is cached like
    // any other result.
    if (ink.isEmpty())
        return extent = {};
    // Coordinates are relative to the centring point. Advance 20 at scale 1 starts at -10; ink
    // from 1 to 15 then reaches -9 and 5, so the width is 2 x 9 = 18.
    const double start = -metrics.horizontalAdvance(text) * scale / 2;
    const double left = start + ink.left() * scale, right = start + ink.right() * scale;
    // The text's top lies halfHeight above the point and its baseline one ascent lower. Ascent 12,
    // half height 8 and ink top -10 give -6. The width scale does not apply here.
    const double top = metrics.ascent() - halfHeight + ink.top();
    const double bottom = metrics.ascent() - halfHeight + ink.bottom();
    return extent = {2 * std::max(std::fabs(left), std::fabs(right)),
                     2 * std::max(std::fabs(top), std::fabs(bottom))};
}

PenSpec DesignPen(std::int16_t style, std::int16_t width, std::int32_t colour)
{
    return {style, ScaledPenWidth(width), AdjustDrawColour(colour), false};
}

QString TwoDigitsWith(int value, const std::string& glyph)
{
    // Keeps exactly two digits: 107 becomes "07" and a negative value "00".
    const int v = value < 0 ? 0 : value % 100;
    const char digits[3] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), '\0'};
    return DrawnGlyphs(std::string(digits) + glyph);
}

} // namespace zn
