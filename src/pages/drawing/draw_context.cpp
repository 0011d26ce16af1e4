// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/draw_context.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/basic/numeric.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_font.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// The classic default scheme's system colours (0x00BBGGRR), by index.
constexpr std::array<DrawColour, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

// Extents of texts measured before, by font, width and text: a page
// measures its labels again at every drawing, and measuring shapes the
// text. Past this many all are let go of and measured afresh.
constexpr qsizetype kKeptExtents = 4096;

// One table serves every context, as its key names the font and not the context. Being a local
// static, it is built at the first call, whichever caller comes first.
QHash<QString, QSize>& KeptExtents()
{
    static QHash<QString, QSize> kept;
    return kept;
}

} // namespace

bool IsSystemColour(DrawColour colour)
{
    // The cast makes the high bit an ordinary bit to test, since as a DrawColour it is the sign.
    return (static_cast<std::uint32_t>(colour) & 0x80000000u) != 0;
}

DrawColour ResolveColour(DrawColour colour)
{
    // 0x80000005 has index 5 and becomes 0xFFFFFF; an index past the table, such as 40, becomes
    // black. A plain value with the palette flag, 0x020000FF, only loses its high bits and gives
    // 0x0000FF.
    if (IsSystemColour(colour)) {
        const auto index = static_cast<size_t>(colour & 0xFF);
        colour = index < kSystemColours.size() ? kSystemColours[index] : kBlack;
    }
    return colour & 0xFFFFFF;
}

QColor QColorOf(DrawColour colour)
{
    const DrawColour c = ResolveColour(colour);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Unlike QColorOf this looks up no system colour: 0x80000005 comes out as red 5, green 0, blue 0
// instead of white. Callers must pass a value that is already plain RGB.
QColor QColorOfRgb(DrawColour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The alpha is dropped. The result has no high bits set, so ResolveColour returns it unchanged.
DrawColour DrawColourOf(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

std::int64_t DeviceColourCount(const DeviceCaps& caps)
{
    // An unknown depth counts as 0 colours. The cap at 32 keeps the shift in range, and the count
    // needs 64 bits there: 24 bits give 16777216, 32 give 4294967296.
    if (caps.BitsPerPixel <= 0)
        return 0;
    return std::int64_t{1} << std::min(caps.BitsPerPixel, 32);
}

DeviceCaps CapsForSize(int width, int height, int dpiX, int dpiY, int bitsPerPixel)
{
    DeviceCaps caps;
    caps.PixelsPerInchX = dpiX;
    caps.PixelsPerInchY = dpiY;
    caps.HorzRes = width;
    caps.VertRes = height;
    // Pixels to millimetres through the resolution: 1920 pixels at 96 per inch are 508 mm. A
    // resolution of 0 or less gives size 0 instead of a division by zero.
    caps.HorzSizeMm = dpiX > 0 ? static_cast<int>(std::nearbyint(width * 25.4 / dpiX)) : 0;
    caps.VertSizeMm = dpiY > 0 ? static_cast<int>(std::nearbyint(height * 25.4 / dpiY)) : 0;
    caps.BitsPerPixel = bitsPerPixel;
    return caps;
}

DeviceBox CircleBox(QPoint centre, std::int32_t radius)
{
    return {centre.x() - radius, centre.y() - radius, centre.x() + radius, centre.y() + radius};
}

QFont ContextFont(const FontRequest& request)
{
    // The device default request is swapped for a concrete one here, so TextExtent and FontAscent
    // measure it with the same font.
    if (request == DeviceDefaultFont()) {
        FontRequest standard;
        standard.Face = "Default";
        standard.Height = 16;
        return ToQFont(standard);
    }
    return ToQFont(request);
}

double RayAngle(const DeviceBox& box, QPoint p)
{
    // Halving as doubles keeps a centre that falls on half a pixel. In a box from 0,0 to 100,100
    // the point (50, 0) gives 90 degrees; (0, 50) gives -180, as the negated zero keeps its sign.
    const double cx = (box.Left + box.Right) / 2.0;
    const double cy = (box.Top + box.Bottom) / 2.0;
    // Screen y grows downwards; Qt's angles grow counter-clockwise.
    return std::atan2(-(p.y() - cy), p.x() - cx) * 180.0 / Pi;
}

double CounterClockwiseSpan(double startDeg, double endDeg)
{
    // fmod keeps the sign of its first argument, so the result is brought into (0, 360]: from 350
    // to 10 gives -340, then 20. Equal angles give a full turn, not an empty one.
    double span = std::fmod(endDeg - startDeg, 360.0);
    if (span <= 0)
        span += 360.0;
    return span;
}

DrawContext::~DrawContext()
{
    // Any derived part is already destroyed when this runs, so the hook can use the pointer to
    // identify the context but must not count on overridden methods.
    if (closedHook_)
        closedHook_(this);
}

PenSpec DrawContext::SelectPen(const PenSpec& pen)
{
    // Like the other setters, this hands back the old value so the caller can put it back, and
    // calls StateChanged only once the new value is in place.
    const PenSpec previous = state_.Pen;
    state_.Pen = pen;
    StateChanged("SelectPen");
    return previous;
}

BrushSpec DrawContext::SelectBrush(const BrushSpec& brush)
{
    const BrushSpec previous = state_.Brush;
    state_.Brush = brush;
    StateChanged("SelectBrush");
    return previous;
}

FontRequest DrawContext::SelectFont(const FontRequest& font)
{
    FontRequest previous = state_.Font;
    state_.Font = font;
    StateChanged("SelectFont");
    return previous;
}

std::uint32_t DrawContext::SetTextAlign(std::uint32_t align)
{
    const std::uint32_t previous = state_.TextAlign;
    state_.TextAlign = align;
    StateChanged("SetTextAlign");
    return previous;
}

DrawColour DrawContext::SetTextColour(DrawColour colour)
{
    // The colour is kept as given, palette flag or system index included; nothing is resolved at
    // this point.
    const DrawColour previous = state_.TextColour;
    state_.TextColour = colour;
    StateChanged("SetTextColour");
    return previous;
}

DrawColour DrawContext::SetBackColour(DrawColour colour)
{
    const DrawColour previous = state_.BackColour;
    state_.BackColour = colour;
    StateChanged("SetBackColour");
    return previous;
}

std::int16_t DrawContext::SetBackMode(std::int16_t mode)
{
    const std::int16_t previous = state_.BackMode;
    state_.BackMode = mode;
    StateChanged("SetBackMode");
    return previous;
}

QPoint DrawContext::MoveTo(QPoint to)
{
    const QPoint previous = state_.Position;
    state_.Position = to;
    StateChanged("MoveTo");
    return previous;
}

int DrawContext::Save()
{
    // The whole state is copied: pen, brush, font, colours, position, clip and mapping. RestoreTo
    // with the returned depth keeps this copy on the stack; one less goes back to it.
    saved_.push_back(state_);
    StateChanged("Save");
    return SaveDepth();
}

void DrawContext::Restore()
{
    // A Restore without a matching Save changes nothing and reports no change.
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
    StateChanged("Restore");
}

void DrawContext::RestoreTo(int depth)
{
    // A negative depth counts as 0. Without that the loop would never end, since Restore does
    // nothing on an empty stack.
    while (SaveDepth() > std::max(0, depth))
        Restore();
}

void DrawContext::IntersectClip(const DeviceBox& box)
{
    DeviceBox clip = box;
    if (state_.Clip) {
        clip.Left = std::max(clip.Left, state_.Clip->Left);
        clip.Top = std::max(clip.Top, state_.Clip->Top);
        clip.Right = std::min(clip.Right, state_.Clip->Right);
        clip.Bottom = std::min(clip.Bottom, state_.Clip->Bottom);
        // Boxes that do not meet would leave the right edge before the left one: 0..10 with 20..30
        // gives left 20, right 10. Raising right to 20 makes the clip empty instead of inverted.
        clip.Right = std::max(clip.Right, clip.Left);
        clip.Bottom = std::max(clip.Bottom, clip.Top);
    }
    state_.Clip = clip;
    StateChanged("IntersectClip");
}

void DrawContext::ResetClip()
{
    // No clip differs from an empty one. IntersectClip can only narrow an existing clip, so
    // widening it takes this call or a Restore.
    state_.Clip.reset();
    StateChanged("ResetClip");
}

void DrawContext::SetMapping(const DeviceMapping& mapping)
{
    state_.Mapping = mapping;
    StateChanged("SetMapping");
}

void DrawContext::LineTo(QPoint to)
{
    // The start is copied before the position moves on, so that DoLine gets both ends while the
    // state already holds the new position.
    const QPoint from = state_.Position;
    state_.Position = to;
    DoLine(from, to);
}

void DrawContext::Line(QPoint from, QPoint to)
{
    // The current position moves here too, so a LineTo that follows continues from this line's
    // end.
    state_.Position = to;
    DoLine(from, to);
}

void DrawContext::Polyline(const QPolygon& points)
{
    if (points.size() >= 2)
        DoPolyline(points);
}

void DrawContext::Polygon(const QPolygon& points)
{
    if (points.size() >= 2)
        DoPolygon(points);
}

void DrawContext::Rectangle(const DeviceBox& box)
{
    DoRectangle(box);
}

void DrawContext::RoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                                 std::int32_t ellipseHeight)
{
    // Negative corner sizes are taken as 0.
    DoRoundRectangle(box, std::max(0, ellipseWidth), std::max(0, ellipseHeight));
}

void DrawContext::Ellipse(const DeviceBox& box)
{
    DoEllipse(box);
}

void DrawContext::Ellipse(const DeviceBox& box, const DeviceBox& covered)
{
    DoCoveredEllipse(box, covered);
}

void DrawContext::DoCoveredEllipse(const DeviceBox& box, const DeviceBox& /*covered*/)
{
    // The covered box only allows an implementation to skip pixels. Ignoring it, as here, draws
    // the whole ellipse.
    DoEllipse(box);
}

void DrawContext::Pie(const DeviceBox& box, QPoint start, QPoint end, const DeviceBox& covered)
{
    DoCoveredPie(box, start, end, covered);
}

void DrawContext::DoCoveredPie(const DeviceBox& box, QPoint start, QPoint end,
                               const DeviceBox& /*covered*/)
{
    // The last argument tells a pie (true) from an open arc (false).
    DoArc(box, start, end, true);
}

void DrawContext::Arc(const DeviceBox& box, QPoint start, QPoint end)
{
    DoArc(box, start, end, false);
}

void DrawContext::Pie(const DeviceBox& box, QPoint start, QPoint end)
{
    DoArc(box, start, end, true);
}

void DrawContext::FillRectangle(const DeviceBox& box, DrawColour colour)
{
    DoFillRectangle(box, colour);
}

bool DrawContext::FloodFill(QPoint seed, DrawColour border)
{
    return DoFloodFill(seed, border);
}

void DrawContext::TextOut(QPoint at, const QString& text)
{
    // With taUpdateCP the `at` argument is ignored and the text starts from the current position.
    const bool fromCurrent = (state_.TextAlign & taUpdateCP) != 0;
    const QPoint reference = fromCurrent ? state_.Position : at;
    DoText(reference, text);
    if (fromCurrent) {
        // The position moves only after drawing. From x = 100, a text 30 wide leaves it at 130
        // when left aligned and at 70 when right aligned; centred text leaves it alone.
        const int w = TextExtent(text).width();
        const std::uint32_t h = state_.TextAlign & kTaHorizontalMask;
        if (h == taLeft)
            state_.Position.rx() += w;
        else if (h == taRight)
            state_.Position.rx() -= w;
    }
}

int DrawContext::DrawWrappedText(const DeviceBox& box, const QString& text, std::uint32_t align)
{
    const int width = box.Width();
    // At least 1, as it divides the box height next. Only whole lines count: a height of 50 with
    // lines of 16 allows 3.
    const int lineHeight = std::max(1, TextExtent(QStringLiteral("Ag")).height());
    const int maxLines = box.Height() / lineHeight;
    if (width <= 0 || maxLines < 1 || text.isEmpty())
        return 0;
    auto fits = [&](const QString& s) { return TextExtent(s).width() <= width; };
    // Break into lines: words joined while they fit; a word too wide alone is
    // cut where it no longer fits. Line breaks in the text end a line.
    std::vector<QString> lines;
    const QStringList paragraphs = QString(text)
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                       .split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QString line;
        // Skipping empty parts folds runs of spaces into one and drops leading ones.
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString word : words) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines.push_back(line);
            line.clear();
            while (!word.isEmpty() && !fits(word)) {
                int n = static_cast<int>(word.size()) - 1;
                while (n > 1 && !fits(word.left(n)))
                    --n;
                lines.push_back(word.left(n));
                word = word.mid(n);
            }
            line = word;
        }
        // Pushed even when empty, so a blank line in the text keeps its height.
        lines.push_back(line);
    }
    const bool cut = static_cast<int>(lines.size()) > maxLines;
    if (cut) {
        lines.resize(static_cast<size_t>(maxLines));
        QString& last = lines.back();
        const QString ellipsis = QStringLiteral("...");
        // Characters give way until the ellipsis fits; if it does not fit even alone, it is still
        // written.
        while (!last.isEmpty() && !fits(last + ellipsis))
            last.chop(1);
        last += ellipsis;
    }
    const std::uint32_t h = align & kTaHorizontalMask;
    int x = box.Left;
    if (h == taRight)
        x = box.Right;
    else if (h == taCenter)
        x = box.Left + width / 2;
    // Only the horizontal bits of `align` are taken over. A taUpdateCP left set would make TextOut
    // ignore the point given for each line.
    const std::uint32_t previous = SetTextAlign(h | taTop);
    int y = box.Top;
    for (const QString& line : lines) {
        TextOut(QPoint(x, y), line);
        y += lineHeight;
    }
    SetTextAlign(previous);
    return static_cast<int>(lines.size());
}

void DrawContext::DrawImage(const DeviceBox& box, const QImage& image)
{
    if (!image.isNull() && box.Width() > 0 && box.Height() > 0)
        DoImage(box, image);
}

QSize DrawContext::TextExtent(const QString& text) const
{
    const QFont font = FontForText(ContextFont(state_.Font), text);
    // The requested width is part of the key because FontWidthScale applies it outside the QFont.
    // The control characters keep neighbouring fields from running together.
    const QString key = font.toString() + QChar(0x1F) + font.families().join(QChar(0x1E)) +
                        QChar(0x1D) + QString::number(state_.Font.Width) + QChar(0x1D) + text;
    QHash<QString, QSize>& kept = KeptExtents();
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text) * FontWidthScale(state_.Font);
    // The height is ascent plus descent, without the font's leading; the width scale affects the
    // advance only.
    const QSize extent(static_cast<int>(std::nearbyint(w)),
                       static_cast<int>(std::nearbyint(metrics.ascent() + metrics.descent())));
    // Emptied before the insert, so the table never holds more than kKeptExtents entries.
    if (kept.size() >= kKeptExtents)
        kept.clear();
    kept.insert(key, extent);
    return extent;
}

int DrawContext::FontAscent() const
{
    // No text is at hand, so this measures the context's font itself, whereas TextExtent goes
    // through FontForText and may measure another.
    return static_cast<int>(std::nearbyint(QFontMetricsF(ContextFont(state_.Font)).ascent()));
}

bool DrawContext::DoFloodFill(QPoint, DrawColour)
{
    // False tells the caller of FloodFill that nothing was filled.
    return false;
}

void DrawContext::StateChanged(const char*) {}

// Clearing loses no state: later calls measure again and refill the table.
ZN_PROGRAM_STATE_RESET(kResetPages + 12, TextExtents, [] { KeptExtents().clear(); });

} // namespace zn
