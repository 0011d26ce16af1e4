// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/report_lines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <optional>

#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"

namespace zn {

namespace {

QColor ToQColor(std::int32_t rgb)
{
    return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
}

// The report is drawn in colour whatever the device's colour rule: the
// colour switch of the report decides.
class ColourOutputOn {
  public:
    ColourOutputOn() : saved_(CurrentPageDevice.DeviceColourOutput)
    {
        CurrentPageDevice.DeviceColourOutput = true;
    }
    ~ColourOutputOn() { CurrentPageDevice.DeviceColourOutput = saved_; }
    ColourOutputOn(const ColourOutputOn&) = delete;
    ColourOutputOn& operator=(const ColourOutputOn&) = delete;

  private:
    bool saved_;
};

QFont SizedFont(const std::string& name, double pointSize, bool bold, double dotsPerInch)
{
    QFont font = FontForLogicalName(name);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * dotsPerInch / 72.0))));
    font.setBold(bold);
    font.setItalic(false);
    return font;
}

} // namespace

ReportLineStyle MakeReportLineStyle(const std::string& fontName, double pointSize, bool bold,
                                    const std::string& glyphFontName, double dotsPerInch)
{
    ReportLineStyle style;
    style.Font = SizedFont(fontName, pointSize, bold, dotsPerInch);
    style.GlyphFont = SizedFont(glyphFontName, pointSize + 4, false, dotsPerInch);
    style.LineHeight = std::ceil(QFontMetricsF(style.Font).height());
    style.GlyphRaise = 5.0 * dotsPerInch / 96.0;
    return style;
}

std::int32_t ReportSegmentColour(const ReportLineStyle& style, std::int32_t segmentColour)
{
    if (!style.Colours)
        return style.TextColour & 0xFFFFFF;
    const ColourOutputOn colour;
    return AdjustDrawColour(segmentColour & 0xFFFFFF, style.BackColour & 0xFFFFFF) & 0xFFFFFF;
}

QString ReportSegmentText(const std::string& text, std::int16_t fontKind)
{
    if (fontKind == rfkGlyph || fontKind == rfkAstro)
        return TheGlyphMap().ToDrawable(text);
    return QString::fromStdString(text);
}

void PaintReportLines(QPainter& painter, const ReportLineBuffer& buffer, int firstLine, int count,
                      double top, const ReportLineStyle& style)
{
    if (!buffer.Closed || count <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFontMetricsF textMetrics(style.Font, painter.device());
    const QFontMetricsF glyphMetrics(style.GlyphFont, painter.device());
    const double baseline = textMetrics.ascent();
    std::int32_t lastColour = -1;
    QColor pen = ToQColor(ReportSegmentColour(style, style.TextColour));
    const int last = std::min(buffer.LineCount, firstLine + count - 1);
    for (int line = std::max(1, firstLine); line <= last; ++line) {
        const double y = top + (line - firstLine) * style.LineHeight;
        double x = style.Left;
        for (std::int32_t s = buffer.FirstSegment(line); s < buffer.EndSegment(line); ++s) {
            const auto i = static_cast<std::size_t>(s);
            if (style.Colours && buffer.SegColor[i] != lastColour) {
                lastColour = buffer.SegColor[i];
                pen = ToQColor(ReportSegmentColour(style, lastColour));
            }
            if (buffer.SegX[i] >= 0)
                x = style.Left + style.Width * buffer.SegX[i];
            const QString text = ReportSegmentText(buffer.SegText[i], buffer.SegFont[i]);
            if (text.isEmpty())
                continue;
            // A glyph of the astrological font sits a little higher in its
            // larger font; the line's own position is kept for what follows,
            // so every line keeps its place, the first one too.
            const bool glyph = buffer.SegFont[i] == rfkAstro;
            // A symbol the glyph map draws in a typeface of its own (the
            // second Capricorn) is drawn and measured in that typeface.
            const QFont& font = glyph ? style.GlyphFont : style.Font;
            const QFont led = FontForText(font, text);
            std::optional<QFontMetricsF> ledMetrics;
            if (led != font)
                ledMetrics.emplace(led, painter.device());
            const QFontMetricsF& metrics =
                ledMetrics ? *ledMetrics : (glyph ? glyphMetrics : textMetrics);
            painter.setFont(led);
            painter.setPen(pen);
            // Text is placed by its top, as the line position is: the
            // larger glyph, raised, ends up near the text's baseline.
            const double textY = glyph ? y - style.GlyphRaise + metrics.ascent() : y + baseline;
            painter.drawText(QPointF(x, textY), text);
            x += metrics.horizontalAdvance(text);
        }
    }
    painter.restore();
}

} // namespace zn
