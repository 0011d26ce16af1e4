// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/device_wrapper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/basic/vb.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"

namespace zn {

namespace {

// Sends text, colours and boxes to a screen painter, a printer painter or a plain text buffer.
// PrepareToWriteTo picks the target in type_, and fonts, measures, colours and the cursor then
// follow it; for a type that is neither screen nor printer, text is appended to text_ and measured
// in characters. Printing starts at the cursor x_, y_, which alignment sets and each piece of text
// moves on. SetDrawingBox has to come before aligned, clipped or trimmed text, PreparePrinter
// before the printer's scale is read, and ReleaseClip after PrepareClip while the same target is
// still chosen.
QColor ColourOf(std::int32_t colour)
{
    return {RedOf(colour), GreenOf(colour), BlueOf(colour)};
}

// The length of the UTF-8 character starting at i, 0 when the bytes there
// are not one.
size_t Utf8Length(const std::string& s, size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    // Stays 0 for ASCII too, which callers step over as a single byte.
    size_t n = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass the last Unicode
    // code point, so neither counts as a start.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    // A character cut off by the end of the string is refused here, before the loop could read
    // past it.
    if (n == 0 || i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

// The ends of the characters of s: a UTF-8 character or a single byte.
std::vector<size_t> CharacterEnds(const std::string& s)
{
    std::vector<size_t> ends;
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8Length(s, i);
        // Moves on by at least one byte, so the loop ends on malformed input too. The bytes 41 C3
        // A9 FF give the ends 1, 3 and 4.
        i += n == 0 ? 1 : n;
        ends.push_back(i);
    }
    return ends;
}

// Text for drawing: UTF-8 characters as they are, and any byte that is not
// part of a UTF-8 character (the program's glyph codes 127-255) through the
// glyph map.
QString DeviceText(const std::string& text)
{
    QString out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n > 0) {
            out += QString::fromUtf8(text.data() + i, static_cast<qsizetype>(n));
            i += n;
            continue;
        }
        const int code = static_cast<unsigned char>(text[i]);
        out += code >= 127 ? TheGlyphMap().Drawn(code) : QString(QChar(code));
        ++i;
    }
    return out;
}

} // namespace

DeviceWrapper::DeviceWrapper() : font_(std::make_unique<QFont>()) {}

DeviceWrapper::~DeviceWrapper() = default;

void DeviceWrapper::SetPrinterPainter(QPainter* painter)
{
    SetPrinter(painter != nullptr ? painter->device() : nullptr, painter);
}

void DeviceWrapper::SetPrinter(QPaintDevice* device, QPainter* painter)
{
    // A device without a painter is enough for measuring; calls that draw then find no painter and
    // return.
    printerDevice_ = device;
    printerPainter_ = painter;
}

void DeviceWrapper::SetBold(bool bold)
{
    // Kept apart from font_, because SetFont and PreparePrinter replace the whole font and must
    // put the weight back.
    bold_ = bold;
    font_->setBold(bold);
}

int DeviceWrapper::CurrentX() const
{
    // The text buffer has no cursor, so its position reads as 0.
    return type_ == kScreen || type_ == kPrinter ? RoundEven(x_) : 0;
}

void DeviceWrapper::SetCurrentX(int x)
{
    if (type_ == kScreen || type_ == kPrinter)
        x_ = x;
}

int DeviceWrapper::CurrentY() const
{
    return type_ == kScreen || type_ == kPrinter ? RoundEven(y_) : 0;
}

void DeviceWrapper::SetCurrentY(int y)
{
    if (type_ == kScreen || type_ == kPrinter)
        y_ = y;
}

void DeviceWrapper::SetPrinterY(double y)
{
    // Takes a fractional position, which SetCurrentY cannot, and has no effect on other targets.
    if (type_ == kPrinter)
        y_ = y;
}

void DeviceWrapper::PrepareToWriteTo(int deviceType)
{
    type_ = deviceType;
    // Choosing the text buffer again starts a new text; changing to the screen or printer keeps
    // what was collected.
    if (type_ != kScreen && type_ != kPrinter)
        text_.clear();
}

void DeviceWrapper::PreparePrinter(bool endDoc, const PrinterMargins& margins)
{
    // Cleared first, so that an unusable printer leaves zeros and not the measures of an earlier
    // one.
    linesPerPage_ = 0;
    pageHeight_ = pageWidth_ = lineHeight_ = 0;
    if (printerDevice_ == nullptr || printerDevice_->width() <= 0 || printerDevice_->height() <= 0)
        return;
    *font_ = FontForLogicalName(fonts_.PrinterFont);
    font_->setPointSizeF(fonts_.PrinterPoints > 0 ? fonts_.PrinterPoints : 10);
    font_->setBold(bold_);
    const double W = printerDevice_->width();
    const double H = printerDevice_->height();
    // Margins are shares of the full width or height, with 0.005 added: 2000 units and a margin of
    // 0.05 give 110.
    const double left = W * (margins.Left + 0.005);
    const double right = W * (margins.Right + 0.005);
    const double top = H * (margins.Top + 0.005);
    const double bottom = H * (margins.Bottom + 0.005);
    pageWidth_ = W - left - right;
    pageHeight_ = H - top - bottom;
    // Measured on the printer device, after font, size and weight are set, so the height is in the
    // printer's own units.
    lineHeight_ = QFontMetricsF(*font_, printerDevice_).height();
    // A line that fits only in part is not counted: 3000 / 47 gives 63.
    linesPerPage_ = lineHeight_ > 0 ? static_cast<int>(std::floor(pageHeight_ / lineHeight_)) : 0;
    // With endDoc set only the measures are renewed and the painter is left as it is.
    if (!endDoc && printerPainter_ != nullptr && printerPainter_->isActive()) {
        // Without the reset, each further call would add the margins once more. Afterwards (0, 0)
        // is the corner inside the margins.
        printerPainter_->resetTransform();
        printerPainter_->translate(left, top);
        printerPainter_->setFont(*font_);
    }
}

void DeviceWrapper::SetForeColor(bool doColours, std::int32_t colour)
{
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    std::int32_t c = 0;
    // The background takes part only on the screen; the printer gets the colour as given, or 0
    // when colours are off.
    if (type_ == kScreen)
        c = doColours ? AdjustDrawColour(colour & 0xFFFFFF, screen_.BackColour & 0xFFFFFF)
                      : screen_.DefaultForeColour;
    else
        c = doColours ? colour : 0;
    painter->setPen(ColourOf(c & 0xFFFFFF));
}

void DeviceWrapper::SetPenColour(std::int32_t colour)
{
    if (QPainter* painter = Painter())
        painter->setPen(ColourOf(colour & 0xFFFFFF));
}

void DeviceWrapper::SetFont(bool useGlyphs, const std::string& overrideFont)
{
    std::string name;
    double points = fonts_.ScreenPoints;
    if (type_ == kScreen) {
        // overrideFont counts only together with useGlyphs; ordinary text ignores it.
        name = !useGlyphs             ? fonts_.ScreenFont
               : overrideFont.empty() ? fonts_.StdScreenFont
                                      : overrideFont;
    } else if (type_ == kPrinter) {
        name = !useGlyphs             ? fonts_.PrinterFont
               : overrideFont.empty() ? fonts_.StdTTFont
                                      : overrideFont;
        points = fonts_.PrinterPoints;
    } else {
        return;
    }
    *font_ = FontForLogicalName(name);
    // The fallback is 9 points here but 10 in PreparePrinter, so without a configured printer size
    // the later of the two calls decides.
    font_->setPointSizeF(points > 0 ? points : 9);
    font_->setBold(bold_);
    if (QPainter* painter = Painter())
        painter->setFont(*font_);
}

QPainter* DeviceWrapper::Painter() const
{
    if (type_ == kScreen)
        return screen_.Painter;
    if (type_ == kPrinter)
        return printerPainter_;
    return nullptr;
}

QPaintDevice* DeviceWrapper::Device() const
{
    if (type_ == kScreen)
        return screen_.Painter != nullptr ? screen_.Painter->device() : nullptr;
    if (type_ == kPrinter)
        return printerDevice_;
    return nullptr;
}

double DeviceWrapper::TextWidth(const std::string& text) const
{
    if (type_ != kScreen && type_ != kPrinter)
        return static_cast<double>(CharacterEnds(text).size());
    // Measured after the same conversion and font choice as in PrintString, so that alignment and
    // trimming agree with what is drawn.
    const QString drawn = DeviceText(text);
    QPaintDevice* device = Device();
    return device != nullptr
               ? QFontMetricsF(FontForText(*font_, drawn), device).horizontalAdvance(drawn)
               : QFontMetricsF(FontForText(*font_, drawn)).horizontalAdvance(drawn);
}

double DeviceWrapper::TextHeight(const std::string& text) const
{
    if (type_ != kScreen && type_ != kPrinter)
        return 1;
    const QString drawn = DeviceText(text);
    QPaintDevice* device = Device();
    return device != nullptr ? QFontMetricsF(FontForText(*font_, drawn), device).height()
                             : QFontMetricsF(FontForText(*font_, drawn)).height();
}

double DeviceWrapper::ScaleFactor() const
{
    // 15 twips per pixel give a factor of 1, and 5 give 3.
    if (type_ == kScreen)
        return screen_.TwipsPerPixel > 0 ? 15 / screen_.TwipsPerPixel : 1;
    // pageWidth_ is set by PreparePrinter. A page 4000 wide against a ScaleWidth of 1000 gives 4.
    if (type_ == kPrinter)
        return screen_.ScaleWidth > 0 ? pageWidth_ / screen_.ScaleWidth : 1;
    return 1;
}

bool DeviceWrapper::PrinterWorking() const
{
    return printerDevice_ != nullptr && printerDevice_->width() > 0 && printerDevice_->height() > 0;
}

void DeviceWrapper::PrintLine()
{
    if (type_ == kScreen || type_ == kPrinter) {
        // The step is the height of "X" in the current font, whatever the line contained.
        y_ += TextHeight("X");
        x_ = 0;
    } else {
        text_ += "\r\n";
    }
}

void DeviceWrapper::PrintString(const std::string& text, int alignment)
{
    // -1 leaves the cursor alone, so pieces of text can follow one another on a line. Other values
    // place it by the width of the whole text, before any trimming.
    if (alignment != -1)
        SetAlignment(alignment, RoundEven(TextWidth(text)));
    if (type_ != kScreen && type_ != kPrinter) {
        text_ += text;
        return;
    }
    // The printer painter gets no clip rectangle, so text too wide for the box is shortened
    // instead; on the screen the painter cuts it.
    const std::string shown = type_ == kPrinter && clip_ != 0 ? TrimToFitBox(text, false) : text;
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    const QString drawn = DeviceText(shown);
    const QFont font = FontForText(*font_, drawn);
    painter->setFont(font);
    const QFontMetricsF metrics(font, painter->device());
    // drawText expects the baseline; adding the ascent makes y_ the top of the text. With y_ 100
    // and ascent 12 the baseline is 112.
    painter->drawText(QPointF(x_, y_ + metrics.ascent()), drawn);
    x_ += metrics.horizontalAdvance(drawn);
    // The font used for this text may differ from font_, which later drawing expects to find.
    painter->setFont(*font_);
}

void DeviceWrapper::SetDrawingBox(int left, int top, int right, int bottom)
{
    boxLeft_ = left;
    boxTop_ = top;
    boxRight_ = right;
    boxBottom_ = bottom;
}

void DeviceWrapper::DrawBox(int left, int top, int right, int bottom, std::int32_t colour,
                            bool filled)
{
    if (type_ != kScreen || screen_.Painter == nullptr)
        return;
    QPainter& painter = *screen_.Painter;
    // The corners may come in any order. This QRect includes both, so 10 to 20 is 11 pixels wide.
    const QRect box(QPoint(std::min(left, right), std::min(top, bottom)),
                    QPoint(std::max(left, right), std::max(top, bottom)));
    painter.save();
    if (filled) {
        painter.fillRect(box, ColourOf(colour & 0xFFFFFF));
    } else {
        painter.setPen(ColourOf(colour & 0xFFFFFF));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond its rectangle, so it is made smaller to
        // cover the same area as a filled box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void DeviceWrapper::PrepareClip()
{
    if (type_ == kScreen) {
        if (applyClipping_ && screen_.Painter != nullptr) {
            // Right and bottom are exclusive here, unlike in DrawBox: a box from 0 to 100 clips to
            // pixels 0 to 99.
            screen_.Painter->setClipRect(
                QRect(QPoint(boxLeft_, boxTop_), QPoint(boxRight_ - 1, boxBottom_ - 1)));
            clip_ = 1;
        }
    } else if (type_ == kPrinter) {
        // Here clip_ is the box width, and any value but 0 makes PrintString trim; applyClipping_
        // is not consulted.
        clip_ = boxRight_ - boxLeft_;
    }
}

void DeviceWrapper::ReleaseClip()
{
    // Without a clip from PrepareClip nothing happens, so clipping set by the painter's owner
    // stays on.
    if (clip_ == 0)
        return;
    // Needs type_ to be the screen still; after a change of target the painter would keep its
    // clip.
    if (type_ == kScreen && applyClipping_ && screen_.Painter != nullptr)
        screen_.Painter->setClipping(false);
    clip_ = 0;
}

std::string DeviceWrapper::TrimToFitBox(const std::string& text, bool addDots) const
{
    const int width = boxRight_ - boxLeft_;
    if (RoundEven(TextWidth(text)) <= width)
        return text;
    const std::vector<size_t> ends = CharacterEnds(text);
    // Counts down to 0 inclusive without the unsigned n wrapping. "ABC" with dots is tried as
    // "ABC..", "AB..", "A.." and "..".
    for (size_t n = ends.size() + 1; n-- > 0;) {
        // Cuts only where a character ends, so no UTF-8 character is split.
        std::string candidate = text.substr(0, n == 0 ? 0 : ends[n - 1]);
        if (addDots)
            candidate += "..";
        if (RoundEven(TextWidth(candidate)) <= width)
            return candidate;
    }
    // Reached when not even the shortest candidate fits, as in a box narrower than the two dots.
    return {};
}

void DeviceWrapper::SetAlignment(int alignment, int textWidth)
{
    switch (alignment) {
    case 0:
        SetCurrentX(boxLeft_);
        break;
    case 1:
        SetCurrentX(boxRight_ - textWidth);
        break;
    case 2:
        // Box 100 to 300 and text 50 wide give (400 - 50) / 2 = 175, which leaves 75 on each side.
        SetCurrentX((boxLeft_ + boxRight_ - textWidth) / 2);
        break;
    default:
        // Unknown codes start at 0, not at the left side of the box.
        SetCurrentX(0);
        break;
    }
}

} // namespace zn
