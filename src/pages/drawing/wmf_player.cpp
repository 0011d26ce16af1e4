// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/wmf_player.h"

#include <QDebug>

#include <map>
#include <variant>
#include <vector>

#include "pages/drawing/metafile_text.h"
#include "pages/drawing/wmf_writer.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// Reads a Windows metafile from a byte string and replays its records as calls on a draw context.
// ReadWmfInfo walks the records up to the end record, checks their lengths and collects the window
// size. PlayWmf runs it first, so a file with a bad record length draws nothing, then maps the
// window onto the target box and walks the records again. Pens, brushes and fonts the file creates
// go into numbered slots, which later select and delete records refer to.
std::uint16_t U16(const std::string& b, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}
// Low word first: bytes 04 03 02 01 give 0x01020304. The size of b is not checked here, so callers
// first make sure that all four bytes exist.
std::uint32_t U32(const std::string& b, size_t at)
{
    return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// Offset of the standard header: behind the placeable header if there is one, else 0. The size is
// tested before the key is read, so short input is simply not placeable.
size_t BodyStart(const std::string& bytes, bool& placeable)
{
    placeable = bytes.size() >= kPlaceableHeaderSize && U32(bytes, 0) == kPlaceableKey;
    return placeable ? kPlaceableHeaderSize : 0;
}

using MetaObject = std::variant<PenSpec, BrushSpec, FontRequest>;

} // namespace

// Starts from a cleared info; after a false return it still holds whatever was read up to that
// point.
bool ReadWmfInfo(const std::string& bytes, WmfInfo& info)
{
    info = WmfInfo{};
    const size_t start = BodyStart(bytes, info.Placeable);
    if (info.Placeable) {
        // Coordinates are signed 16-bit: 0xFFF6 is -10, not 65526.
        info.Bounds = {
            static_cast<std::int16_t>(U16(bytes, 6)), static_cast<std::int16_t>(U16(bytes, 8)),
            static_cast<std::int16_t>(U16(bytes, 10)), static_cast<std::int16_t>(U16(bytes, 12))};
        info.UnitsPerInch = U16(bytes, 14);
        // The sum covers the 20 bytes before the stored checksum. A mismatch is only noted in
        // ChecksumOk and does not stop the reading.
        info.ChecksumOk = PlaceableChecksum(bytes.substr(0, 20)) == U16(bytes, 20);
    }
    // The standard header gives its own length in words: 9 words are the 18 bytes skipped below.
    if (bytes.size() < start + 18 || U16(bytes, start + 2) != 9)
        return false;
    info.SizeWords = U32(bytes, start + 6);
    info.ObjectCount = U16(bytes, start + 10);
    for (size_t at = start + 18; at + 6 <= bytes.size();) {
        // A record's size in words, as 64-bit bytes: 0x80000000 words never
        // wraps to a record of no length.
        const std::size_t length = 2 * static_cast<std::size_t>(U32(bytes, at));
        const std::uint16_t function = U16(bytes, at + 4);
        // A record has at least its 6-byte head; a length of 0 would keep the loop in place for
        // ever. The loop condition keeps at below the size, so the subtraction cannot wrap.
        if (length < 6 || length > bytes.size() - at)
            return false;
        const std::size_t words = length / 2;
        // Three words of head and two of parameters make 5. Height is stored before width, and the
        // last such record wins.
        if (function == wmfSetWindowExt && words >= 5)
            info.WindowExtent = QSize(static_cast<std::int16_t>(U16(bytes, at + 8)),
                                      static_cast<std::int16_t>(U16(bytes, at + 6)));
        if (function == wmfEof)
            break;
        at += length;
    }
    return true;
}

bool PlayWmf(const std::string& bytes, DrawContext& dc, const DeviceBox& target)
{
    WmfInfo info;
    if (!ReadWmfInfo(bytes, info))
        return false;
    bool placeable = false;
    const size_t start = BodyStart(bytes, placeable);
    const DrawStateGuard state(dc);
    // QSize counts as empty when either side is 0 or less, so a negative extent also falls back to
    // the placeable bounds. With neither, the context keeps the mapping it has.
    QSize window = info.WindowExtent;
    if (window.isEmpty() && info.Placeable)
        window = QSize(info.Bounds.Width(), info.Bounds.Height());
    if (!window.isEmpty())
        dc.SetMapping(
            {window, QSize(target.Width(), target.Height()), QPoint(target.Left, target.Top)});
    std::map<int, MetaObject> objects;
    // The file names objects by slot number only, so a new one must take the lowest free slot:
    // with 0, 1 and 2 in use and 1 deleted, the next object becomes 1.
    auto freeIndex = [&objects]() {
        int i = 0;
        while (objects.count(i))
            ++i;
        return i;
    };
    int saved = 0;
    bool ok = true;
    for (size_t at = start + 18; at + 6 <= bytes.size();) {
        const std::size_t length = 2 * static_cast<std::size_t>(U32(bytes, at));
        const std::uint16_t function = U16(bytes, at + 4);
        if (length < 6 || length > bytes.size() - at) {
            ok = false;
            break;
        }
        const std::size_t words = length / 2;
        const size_t n = words - 3;
        // Parameter words count from behind the head. One past the record's end reads as 0, so a
        // short record does not pick up words of the next.
        auto w = [&](size_t i) -> std::uint16_t { return i < n ? U16(bytes, at + 6 + 2 * i) : 0; };
        auto s = [&](size_t i) -> std::int32_t { return static_cast<std::int16_t>(w(i)); };
        auto colour = [&](size_t i) -> DrawColour {
            return static_cast<DrawColour>(w(i) | (static_cast<std::uint32_t>(w(i + 1)) << 16));
        };
        // Boxes are stored backwards: words 40 30 20 10 mean left 10, top 20, right 30, bottom 40.
        auto box = [&](size_t i) -> DeviceBox { return {s(i + 3), s(i + 2), s(i + 1), s(i)}; };
        switch (function) {
        case wmfEof:
            // Ends the loop; continue passes over the step by length below.
            at = bytes.size();
            continue;
        case wmfSaveDC:
            dc.Save();
            ++saved;
            break;
        case wmfRestoreDC:
            // A restore without a save of the file's own is ignored, as it would undo state that
            // was saved outside this loop.
            if (saved > 0) {
                dc.Restore();
                --saved;
            }
            break;
        case wmfSetBkColor:
            dc.SetBackColour(colour(0));
            break;
        case wmfSetBkMode:
            dc.SetBackMode(static_cast<std::int16_t>(w(0)));
            break;
        case wmfSetTextColor:
            dc.SetTextColour(colour(0));
            break;
        case wmfSetTextAlign:
            dc.SetTextAlign(w(0));
            break;
        case wmfMoveTo:
            dc.MoveTo(QPoint(s(1), s(0)));
            break;
        case wmfLineTo:
            dc.LineTo(QPoint(s(1), s(0)));
            break;
        case wmfCreatePenIndirect: {
            PenSpec pen;
            // The low byte is the line style, and bit 0x0200 asks for flat ends. Word 2, the
            // unused second half of the width, is passed over.
            pen.Style = static_cast<std::int16_t>(w(0) & 0xFF);
            pen.FlatEnds = (w(0) & 0x0200) != 0;
            pen.Width = s(1);
            pen.Colour = colour(3);
            objects[freeIndex()] = pen;
            break;
        }
        case wmfCreateBrushIndirect: {
            BrushSpec brush;
            // Style 1 is the hollow brush; the others, hatched ones included, are painted solid.
            brush.Style = w(0) == 1 ? bsHollow : bsSolid;
            brush.Colour = colour(1);
            objects[freeIndex()] = brush;
            break;
        }
        case wmfCreateFontIndirect: {
            FontRequest font;
            // Character heights are stored negative: -16 becomes 16.
            font.Height = -s(0);
            font.Width = s(1);
            font.Escapement = s(2);
            font.Weight = s(4);
            font.Italic = (w(5) & 0xFF) != 0;
            // The charset is the high byte; 2, the symbol set, is kept and the rest become 1, the
            // default.
            font.CharSet = (w(6) >> 8) == 2 ? 2 : 1;
            font.OutPrecision = w(7) & 0xFF;
            font.ClipPrecision = w(7) >> 8;
            font.PitchAndFamily = w(8) >> 8;
            std::string face;
            // The face name is packed two characters to a word, low byte first, and ends at the
            // first null or at the record's end.
            for (size_t i = 9; i < n; ++i) {
                face.push_back(static_cast<char>(w(i) & 0xFF));
                face.push_back(static_cast<char>(w(i) >> 8));
            }
            face = face.substr(0, face.find('\0'));
            font.Face = Cp1252ToUtf8(face);
            // A nameless font 16 high stands for the device's default font, which replaces the
            // whole request.
            if (font.Face.empty() && font.Height == 16)
                font = DeviceDefaultFont();
            objects[freeIndex()] = font;
            break;
        }
        case wmfSelectObject: {
            // Selecting an empty slot leaves the current pen, brush and font as they are.
            const auto it = objects.find(w(0));
            if (it == objects.end())
                break;
            if (const auto* pen = std::get_if<PenSpec>(&it->second))
                dc.SelectPen(*pen);
            else if (const auto* brush = std::get_if<BrushSpec>(&it->second))
                dc.SelectBrush(*brush);
            else
                dc.SelectFont(std::get<FontRequest>(it->second));
            break;
        }
        case wmfDeleteObject:
            objects.erase(w(0));
            break;
        case wmfPolygon:
        case wmfPolyline: {
            QPolygon points;
            // Word 0 is the number of points. Here x comes before y, unlike in the move and line
            // records: point 0 is words 1 and 2, point 1 words 3 and 4.
            for (size_t i = 0; i < w(0); ++i)
                points << QPoint(s(1 + 2 * i), s(2 + 2 * i));
            if (function == wmfPolygon)
                dc.Polygon(points);
            else
                dc.Polyline(points);
            break;
        }
        case wmfIntersectClipRect:
            dc.IntersectClip(box(0));
            break;
        case wmfRectangle:
            dc.Rectangle(box(0));
            break;
        case wmfRoundRect:
            // The corner ellipse comes first, height then width, so the box starts at word 2.
            dc.RoundRectangle(box(2), s(1), s(0));
            break;
        case wmfEllipse:
            dc.Ellipse(box(0));
            break;
        case wmfFloodFill:
            dc.FloodFill(QPoint(s(3), s(2)), colour(0));
            break;
        case wmfArc:
        case wmfPie: {
            // The end point is stored before the start point, each y first, and the box follows
            // from word 4.
            const QPoint end(s(1), s(0));
            const QPoint begin(s(3), s(2));
            if (function == wmfPie)
                dc.Pie(box(4), begin, end);
            else
                dc.Arc(box(4), begin, end);
            break;
        }
        case wmfTextOut: {
            const size_t count = w(0);
            std::string text;
            for (size_t i = 0; i < count; ++i) {
                const std::uint16_t word = w(1 + i / 2);
                text.push_back(static_cast<char>(i % 2 == 0 ? word & 0xFF : word >> 8));
            }
            // The text is padded to whole words: 5 characters fill (5 + 1) / 2 = 3 words, so y is
            // word 4 and x word 5.
            const size_t after = 1 + (count + 1) / 2;
            // The face selected at this moment takes part in decoding the bytes, so font records
            // must have been played in order.
            dc.TextOut(QPoint(s(after + 1), s(after)), DecodeMetafileText(text, dc.Font().Face));
            break;
        }
        case wmfStretchDib: {
            // The record gives a corner and a size, the box needs two corners: x 10 and width 30
            // give right 40.
            const DeviceBox to{s(10), s(9), s(10) + s(8), s(9) + s(7)};
            std::string dib;
            for (size_t i = 11; i < n; ++i) {
                dib.push_back(static_cast<char>(w(i) & 0xFF));
                dib.push_back(static_cast<char>(w(i) >> 8));
            }
            const QImage picture = DecodeDib(dib);
            // Only the part of the source rectangle that lies on the picture:
            // a rectangle of 32767 x 32767 would ask for gigabytes.
            const QRect source = QRect(s(6), s(5), s(4), s(3)).intersected(picture.rect());
            if (!picture.isNull() && !source.isEmpty())
                dc.DrawImage(to, picture.copy(source));
            break;
        }
        case wmfSetViewportOrg:
        case wmfSetViewportExt:
            // The picture is mapped onto the target box from its window.
            break;
        // Other records are logged and stepped over by their length; they do not make the result
        // false.
        default:
            qDebug() << "metafile: record" << Qt::hex << function << "skipped";
            break;
        }
        at += length;
    }
    // Undoes the saves the file left open, so that saves and restores on dc balance before the
    // guard ends.
    while (saved-- > 0)
        dc.Restore();
    return ok;
}

} // namespace zn
