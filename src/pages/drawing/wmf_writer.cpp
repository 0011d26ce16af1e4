// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/wmf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pages/drawing/metafile_text.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// Turns drawing calls into Windows metafile records and converts pictures to and from the bitmap
// form those records carry. Drawing methods go through Sync, which compares the wanted state with
// a shadow copy of what the metafile's own context holds and writes records for the differences,
// before Record appends the shape. Pens, brushes and fonts sit in numbered table entries that are
// reused after deletion, and a clip box lies between a save and a restore that also roll the
// shadow copy back. Finish ends the records and puts the header in front, because its sizes are
// known only then.
std::uint16_t Word(std::int32_t v)
{
    // Clamping comes before the cast because a bare cast would wrap: 40000 becomes 32767 and not
    // -25536, while -1 becomes 0xFFFF.
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
}

void PutWord(std::string& out, std::uint16_t w)
{
    // The low byte goes first by arithmetic, so the output does not depend on the byte order of
    // the machine.
    out.push_back(static_cast<char>(w & 0xFF));
    out.push_back(static_cast<char>(w >> 8));
}

void PutDword(std::string& out, std::uint32_t d)
{
    PutWord(out, static_cast<std::uint16_t>(d & 0xFFFF));
    PutWord(out, static_cast<std::uint16_t>(d >> 16));
}

void PutColour(std::vector<std::uint16_t>& p, DrawColour colour)
{
    // A colour takes two parameter words, low word first: 0x00CC8040 is stored as 0x8040 and then
    // 0x00CC.
    const auto c = static_cast<std::uint32_t>(ResolveColour(colour));
    p.push_back(static_cast<std::uint16_t>(c & 0xFFFF));
    p.push_back(static_cast<std::uint16_t>(c >> 16));
}

// Bytes as little-endian words, the last padded with 0.
void PutBytes(std::vector<std::uint16_t>& p, const std::string& bytes)
{
    // Going through uint8_t keeps a negative char from spilling into the high byte. The three
    // bytes of "abc" become 0x6261 and 0x0063.
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(bytes[i]);
        const auto hi = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : 0;
        p.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
}

// Metafile records hold the arguments of a call in reverse order, so a box runs from bottom to
// left.
void PutBox(std::vector<std::uint16_t>& p, const DeviceBox& box)
{
    p.push_back(Word(box.Bottom));
    p.push_back(Word(box.Right));
    p.push_back(Word(box.Top));
    p.push_back(Word(box.Left));
}

} // namespace

std::string EncodeDib(const QImage& source)
{
    // Converting to RGB888 fixes three bytes per pixel with red first, which the copy loop below
    // relies on.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    // Rows are rounded up to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    const int stride = (w * 3 + 3) / 4 * 4;
    std::string out;
    PutDword(out, 40); // header size
    PutDword(out, static_cast<std::uint32_t>(w));
    PutDword(out, static_cast<std::uint32_t>(h)); // positive: bottom-up
    PutWord(out, 1);                              // planes
    PutWord(out, 24);                             // bits per pixel
    PutDword(out, 0);                             // no compression
    PutDword(out, static_cast<std::uint32_t>(stride * h));
    PutDword(out, 3780); // 96 dots per inch, per metre
    PutDword(out, 3780);
    PutDword(out, 0);
    PutDword(out, 0);
    // Rows go out last to first, which is what the positive height in the header promises.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        // The row starts as zeros, so the padding bytes after the last pixel are defined.
        std::string line(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < w; ++x) {
            const auto at = static_cast<size_t>(x) * 3;
            line[at] = static_cast<char>(row[at + 2]); // blue
            line[at + 1] = static_cast<char>(row[at + 1]);
            line[at + 2] = static_cast<char>(row[at]); // red
        }
        out += line;
    }
    return out;
}

QImage DecodeDib(const std::string& b)
{
    // Reads a little-endian dword without a bounds check. The size test below has to come before
    // any use of it.
    auto u32 = [&b](size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
    };
    if (b.size() < 40 || u32(0) != 40)
        return {};
    const auto w = static_cast<std::int32_t>(u32(4));
    const auto h = static_cast<std::int32_t>(u32(8));
    const int bits = static_cast<std::uint8_t>(b[14]) | (static_cast<std::uint8_t>(b[15]) << 8);
    // Excluding INT32_MIN keeps the negation below from overflowing, and a positive width keeps
    // the stride from being 0 when it is used as a divisor. Whatever is refused here yields a null
    // image.
    if (w <= 0 || h == 0 || h == INT32_MIN || bits != 24 || u32(16) != 0)
        return {};
    const int rows = h < 0 ? -h : h;
    // Row lengths in 64 bits: a width near 2^31 must not wrap.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    // Dividing the bytes at hand by the stride avoids a product that could overflow. A 2 x 2
    // picture has a stride of 8 and so needs 56 bytes in all.
    if (static_cast<size_t>(rows) > (b.size() - 40) / stride)
        return {};
    QImage image(w, rows, QImage::Format_RGB32);
    for (int r = 0; r < rows; ++r) {
        const size_t at = 40 + stride * static_cast<size_t>(r);
        // A positive height means the first stored row is the bottom one; a negative height means
        // the rows are already top-down.
        const int y = h > 0 ? rows - 1 - r : r;
        for (int x = 0; x < w; ++x) {
            const auto blue = static_cast<std::uint8_t>(b[at + 3 * static_cast<size_t>(x)]);
            const auto green = static_cast<std::uint8_t>(b[at + 3 * static_cast<size_t>(x) + 1]);
            const auto red = static_cast<std::uint8_t>(b[at + 3 * static_cast<size_t>(x) + 2]);
            image.setPixel(x, y, qRgb(red, green, blue));
        }
    }
    return image;
}

std::uint16_t PlaceableChecksum(const std::string& header)
{
    std::uint16_t sum = 0;
    // Stopping at 20 bytes lets the same function take a header still lacking its checksum or a
    // complete one. A shorter header is summed up to its last whole word.
    for (int i = 0; i < 20 && i + 1 < static_cast<int>(header.size()); i += 2)
        sum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(header[i]) |
                                          (static_cast<std::uint8_t>(header[i + 1]) << 8));
    return sum;
}

std::string PlaceableHeader(std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch)
{
    std::string h;
    PutDword(h, kPlaceableKey);
    PutWord(h, 0); // handle
    PutWord(h, 0); // left
    PutWord(h, 0); // top
    PutWord(h, static_cast<std::uint16_t>(right));
    PutWord(h, static_cast<std::uint16_t>(bottom));
    PutWord(h, unitsPerInch);
    PutDword(h, 0); // reserved
    // The checksum must come last: it covers the 20 bytes written so far and brings the header to
    // 22.
    PutWord(h, PlaceableChecksum(h));
    return h;
}

WmfDrawContext::WmfDrawContext(std::int32_t width, std::int32_t height, int unitsPerInch)
    : caps_(CapsForSize(width, height, unitsPerInch, unitsPerInch, 24)), width_(width),
      height_(height)
{
    // The mapping mode comes first because window and viewport extents take effect only in a mode
    // that lets them be set. Both extents are written y before x.
    Record(wmfSetMapMode, {static_cast<std::uint16_t>(kMapModeAnisotropic)});
    Record(wmfSetWindowOrg, {0, 0});
    Record(wmfSetWindowExt, {Word(height), Word(width)});
    // Without a viewport extent readers take their own, and stretch circles
    // to its proportions: one logical unit is one unit of the picture.
    Record(wmfSetViewportOrg, {0, 0});
    Record(wmfSetViewportExt, {Word(height), Word(width)});
    // The metafile's own context starts like a fresh device context.
    align_ = taLeft | taTop;
    Record(wmfSetTextAlign, {static_cast<std::uint16_t>(align_)});
    std::vector<std::uint16_t> p;
    PutColour(p, textColour_);
    Record(wmfSetTextColor, p);
    // The background colour needs no record here: the shadow copy starts as white, the default of
    // a device context, and Sync writes any other colour.
    Record(wmfSetBkMode, {static_cast<std::uint16_t>(backMode_)});
    // Readers fit the extent of what is drawn into the picture's frame, each
    // axis on its own: an invisible rectangle over the whole page keeps a
    // page with margins from being stretched.
    const SelectedPen pen(*this, NullPen());
    const SelectedBrush brush(*this, HollowBrush());
    // This goes through Sync, so the null pen takes table entry 0 and the hollow brush entry 1.
    DoRectangle({0, 0, width, height});
}

void WmfDrawContext::Record(std::uint16_t function, const std::vector<std::uint16_t>& params)
{
    if (finished_)
        return;
    // A record's size counts its own three leading words, two for the size and one for the
    // function. A rectangle with four parameters is therefore 7 words long.
    const auto words = static_cast<std::uint32_t>(3 + params.size());
    maxRecordWords_ = std::max(maxRecordWords_, words);
    PutDword(records_, words);
    PutWord(records_, function);
    for (std::uint16_t w : params)
        PutWord(records_, w);
}

// Create records carry no index: a reader puts each new object into the lowest free entry. This
// search has to make the same choice, or later select and delete records would name the wrong
// object.
int WmfDrawContext::FreeIndex()
{
    for (size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            return static_cast<int>(i);
        }
    used_.push_back(true);
    return static_cast<int>(used_.size() - 1);
}

void WmfDrawContext::Unused(int index)
{
    // An index of -1 stands for a stock object, which has no table entry to delete. The search
    // keeps an index from being listed, and so deleted, twice.
    if (index >= 0 && std::find(unused_.begin(), unused_.end(), index) == unused_.end())
        unused_.push_back(index);
}

void WmfDrawContext::DeleteUnused()
{
    std::vector<int> keep;
    for (int index : unused_) {
        const bool pinned = std::find(pinned_.begin(), pinned_.end(), index) != pinned_.end();
        const bool selected =
            std::find(std::begin(selected_), std::end(selected_), index) != std::end(selected_);
        // An entry that is still selected, or that the saved context will select again, stays on
        // the list and is tried at the next call.
        if (pinned || selected) {
            keep.push_back(index);
            continue;
        }
        Record(wmfDeleteObject, {static_cast<std::uint16_t>(index)});
        // Freeing the entry together with the delete record keeps the table in step with the
        // reader's, so FreeIndex may hand it out again.
        used_[static_cast<size_t>(index)] = false;
    }
    unused_ = keep;
}

void WmfDrawContext::SelectObjectOf(Slot slot, std::uint16_t function,
                                    const std::vector<std::uint16_t>& params)
{
    // The new object is created and selected before the old one is deleted, since an object in use
    // must not be deleted. With pen 0 and brush 1 in place, a second pen gets entry 2, entry 0 is
    // freed, and a third pen gets entry 0.
    const int index = FreeIndex();
    Record(function, params);
    Record(wmfSelectObject, {static_cast<std::uint16_t>(index)});
    Unused(selected_[slot]);
    selected_[slot] = index;
    DeleteUnused();
}

void WmfDrawContext::SyncClip()
{
    const std::optional<DeviceBox>& wanted = State().Clip;
    if (wanted == clip_)
        return;
    // An intersection can only shrink a clip, so going from one box to another means restoring
    // first and then saving anew.
    if (clip_) {
        Record(wmfRestoreDC, {Word(-1)});
        clip_.reset();
        // The saved context's objects are selected again: nothing else is
        // known to be selected any more.
        penKnown_ = brushKnown_ = fontKnown_ = false;
        for (int slot = 0; slot < 3; ++slot)
            if (selected_[slot] != pinnedSelection_[slot])
                Unused(selected_[slot]);
        // The saved selection is copied back before DeleteUnused runs, so objects made inside the
        // clip no longer count as selected and can go.
        std::copy(std::begin(pinnedSelection_), std::end(pinnedSelection_), std::begin(selected_));
        pinned_.clear();
        DeleteUnused();
        // Colours, alignment and mode went back too.
        align_ = savedAlign_;
        textColour_ = savedTextColour_;
        backColour_ = savedBackColour_;
        backMode_ = savedBackMode_;
    }
    if (wanted) {
        Record(wmfSaveDC, {});
        pinned_.assign(std::begin(selected_), std::end(selected_));
        std::copy(std::begin(selected_), std::end(selected_), std::begin(pinnedSelection_));
        // These copies mirror what SaveDC stores. Without them Sync would compare against values
        // that RestoreDC has undone and leave out records that are needed.
        savedAlign_ = align_;
        savedTextColour_ = textColour_;
        savedBackColour_ = backColour_;
        savedBackMode_ = backMode_;
        std::vector<std::uint16_t> p;
        PutBox(p, *wanted);
        Record(wmfIntersectClipRect, p);
        clip_ = wanted;
    }
}

void WmfDrawContext::Sync(bool forText, const std::string& face)
{
    // The clip comes first because a RestoreDC changes the pen, brush, font and colours the
    // comparisons below rely on.
    SyncClip();
    const DrawState& s = State();
    if (!penKnown_ || !(s.Pen == pen_)) {
        std::vector<std::uint16_t> p;
        p.push_back(static_cast<std::uint16_t>(s.Pen.Style == psNull ? 5 : s.Pen.Style) |
                    (s.Pen.FlatEnds ? 0x0200 : 0));
        // The width is stored as a point, so a second word of 0 follows it.
        p.push_back(Word(s.Pen.Width));
        p.push_back(0);
        PutColour(p, s.Pen.Colour);
        SelectObjectOf(kPen, wmfCreatePenIndirect, p);
        pen_ = s.Pen;
        penKnown_ = true;
    }
    if (!brushKnown_ || !(s.Brush == brush_)) {
        std::vector<std::uint16_t> p;
        // Any style other than hollow is written as a solid brush.
        p.push_back(s.Brush.Style == bsHollow ? 1 : 0);
        PutColour(p, s.Brush.Colour);
        p.push_back(0);
        SelectObjectOf(kBrush, wmfCreateBrushIndirect, p);
        brush_ = s.Brush;
        brushKnown_ = true;
    }
    if (s.BackMode != backMode_) {
        Record(wmfSetBkMode, {static_cast<std::uint16_t>(s.BackMode)});
        backMode_ = s.BackMode;
    }
    if (s.BackColour != backColour_) {
        std::vector<std::uint16_t> p;
        PutColour(p, s.BackColour);
        Record(wmfSetBkColor, p);
        backColour_ = s.BackColour;
    }
    if (!forText)
        return;
    // The comparison uses the face chosen for this text, so two texts with the same requested font
    // still get separate font records when their faces differ.
    FontRequest f = s.Font;
    f.Face = face;
    if (!fontKnown_ || !(f == font_)) {
        std::vector<std::uint16_t> p;
        // A negative height asks for the character height and not the cell height. A height of 0
        // is written as -16.
        p.push_back(Word(-(f.Height == 0 ? 16 : f.Height))); // character height
        p.push_back(Word(f.Width));
        p.push_back(Word(f.Escapement));
        p.push_back(Word(f.Escapement)); // orientation
        p.push_back(Word(f.Weight));
        p.push_back(static_cast<std::uint16_t>(f.Italic ? 1 : 0)); // italic, underline 0
        p.push_back(static_cast<std::uint16_t>((f.CharSet == 2 ? 2 : 0)
                                               << 8)); // strike-out 0, character set
        p.push_back(
            static_cast<std::uint16_t>((f.OutPrecision & 0xFF) | ((f.ClipPrecision & 0xFF) << 8)));
        p.push_back(static_cast<std::uint16_t>((f.PitchAndFamily & 0xFF) << 8)); // quality 0
        // The cut follows the conversion to one byte per character, so it cannot split a UTF-8
        // sequence. At most 31 bytes leave room for the closing zero in the 32-byte field, and the
        // whole record has 25 parameter words.
        std::string face = Utf8ToCp1252(f.Face).substr(0, 31);
        face.resize(32, '\0');
        PutBytes(p, face);
        SelectObjectOf(kFont, wmfCreateFontIndirect, p);
        font_ = f;
        fontKnown_ = true;
    }
    if (s.TextAlign != align_) {
        Record(wmfSetTextAlign, {static_cast<std::uint16_t>(s.TextAlign)});
        align_ = s.TextAlign;
    }
    if (s.TextColour != textColour_) {
        std::vector<std::uint16_t> p;
        PutColour(p, s.TextColour);
        Record(wmfSetTextColor, p);
        textColour_ = s.TextColour;
    }
}

void WmfDrawContext::DoLine(QPoint from, QPoint to)
{
    Sync(false);
    // The start is written for every line, so no line depends on a position left by an earlier
    // record.
    Record(wmfMoveTo, {Word(from.y()), Word(from.x())});
    Record(wmfLineTo, {Word(to.y()), Word(to.x())});
}

void WmfDrawContext::DoPolyline(const QPolygon& points)
{
    Sync(false);
    std::vector<std::uint16_t> p{static_cast<std::uint16_t>(points.size())};
    for (const QPoint& q : points) {
        // Points in a list are stored x before y, unlike single coordinates, because the list is
        // an array copied as it stands.
        p.push_back(Word(q.x()));
        p.push_back(Word(q.y()));
    }
    Record(wmfPolyline, p);
}

void WmfDrawContext::DoPolygon(const QPolygon& points)
{
    Sync(false);
    std::vector<std::uint16_t> p{static_cast<std::uint16_t>(points.size())};
    for (const QPoint& q : points) {
        p.push_back(Word(q.x()));
        p.push_back(Word(q.y()));
    }
    Record(wmfPolygon, p);
}

void WmfDrawContext::DoRectangle(const DeviceBox& box)
{
    Sync(false);
    std::vector<std::uint16_t> p;
    PutBox(p, box);
    Record(wmfRectangle, p);
}

void WmfDrawContext::DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                                      std::int32_t ellipseHeight)
{
    Sync(false);
    std::vector<std::uint16_t> p{Word(ellipseHeight), Word(ellipseWidth)};
    PutBox(p, box);
    Record(wmfRoundRect, p);
}

void WmfDrawContext::DoEllipse(const DeviceBox& box)
{
    Sync(false);
    std::vector<std::uint16_t> p;
    PutBox(p, box);
    Record(wmfEllipse, p);
}

void WmfDrawContext::DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie)
{
    Sync(false);
    // The reversed argument order puts the end point before the start point, and the box after
    // both.
    std::vector<std::uint16_t> p{Word(end.y()), Word(end.x()), Word(start.y()), Word(start.x())};
    PutBox(p, box);
    Record(pie ? wmfPie : wmfArc, p);
}

void WmfDrawContext::DoFillRectangle(const DeviceBox& box, DrawColour colour)
{
    // A filled rectangle without outline: the shape with a null pen and a
    // solid brush, the context's own pen and brush selected again after.
    const SelectedPen pen(*this, NullPen());
    const SelectedBrush brush(*this, SolidBrush(colour));
    DoRectangle(box);
}

bool WmfDrawContext::DoFloodFill(QPoint seed, DrawColour border)
{
    Sync(false);
    std::vector<std::uint16_t> p;
    PutColour(p, border);
    p.push_back(Word(seed.y()));
    p.push_back(Word(seed.x()));
    Record(wmfFloodFill, p);
    // The fill is only recorded, so true says nothing about whether an area will be filled when
    // the metafile is played.
    return true;
}

void WmfDrawContext::DoText(QPoint at, const QString& text)
{
    const std::string face = MetafileFontFace(text, State().Font.Face);
    Sync(true, face);
    // The metafile's own current position is not kept in step: the text is
    // written at the point the context resolved.
    const std::uint32_t align = State().TextAlign;
    if (align & taUpdateCP) {
        // With the update flag set, a reader would ignore the point in the record and write at its
        // own current position.
        Record(wmfSetTextAlign, {static_cast<std::uint16_t>(align & ~taUpdateCP)});
        align_ = align & ~taUpdateCP;
    }
    const std::string bytes = EncodeMetafileText(text, State().Font.Face);
    // The count is that of the encoded bytes, without the padding byte. Five bytes give a count of
    // 5 and three words of text, and the record is 9 words long.
    std::vector<std::uint16_t> p{static_cast<std::uint16_t>(bytes.size())};
    PutBytes(p, bytes);
    p.push_back(Word(at.y()));
    p.push_back(Word(at.x()));
    Record(wmfTextOut, p);
}

void WmfDrawContext::DoImage(const DeviceBox& box, const QImage& image)
{
    Sync(false);
    const std::string dib = EncodeDib(image);
    std::vector<std::uint16_t> p;
    p.push_back(static_cast<std::uint16_t>(kSrcCopy & 0xFFFF));
    p.push_back(static_cast<std::uint16_t>(kSrcCopy >> 16));
    p.push_back(0); // colours are RGB values
    p.push_back(Word(image.height()));
    p.push_back(Word(image.width()));
    p.push_back(0); // source y
    p.push_back(0); // source x
    // The destination size is in logical units, while the source size above is in pixels; the
    // reader stretches one to the other.
    p.push_back(Word(box.Height()));
    p.push_back(Word(box.Width()));
    p.push_back(Word(box.Top));
    p.push_back(Word(box.Left));
    PutBytes(p, dib);
    Record(wmfStretchDib, p);
}

std::string WmfDrawContext::Finish()
{
    if (!finished_) {
        // A clip still open here would leave a SaveDC without its RestoreDC.
        if (clip_) {
            Record(wmfRestoreDC, {Word(-1)});
            clip_.reset();
            pinned_.clear();
        }
        // Objects still selected stay: nothing selected is ever deleted, and
        // playing the metafile ends by freeing its whole object table.
        DeleteUnused();
        // The end record has to be written before the flag is set, because Record ignores calls
        // once it is.
        Record(wmfEof, {});
        finished_ = true;
    }
    std::string out;
    PutWord(out, 1);      // in memory / on disk: 1
    PutWord(out, 9);      // header words
    PutWord(out, 0x0300); // version
    // The size is in words and includes the 18 header bytes: 100 bytes of records give 59.
    PutDword(out, static_cast<std::uint32_t>((18 + records_.size()) / 2));
    // The table never shrinks, so its length is the largest number of entries in use at one time.
    PutWord(out, static_cast<std::uint16_t>(used_.size()));
    PutDword(out, maxRecordWords_);
    PutWord(out, 0);
    return out + records_;
}

std::string WmfDrawContext::FinishPlaceable()
{
    const std::string body = Finish();
    // The signed 16-bit box fields limit the page to 32767 units each way, and a negative size is
    // written as 0.
    return PlaceableHeader(static_cast<std::int16_t>(std::clamp(width_, 0, 32767)),
                           static_cast<std::int16_t>(std::clamp(height_, 0, 32767)),
                           static_cast<std::uint16_t>(caps_.PixelsPerInchX)) +
           body;
}

} // namespace zn
