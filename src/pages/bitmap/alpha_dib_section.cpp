// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/bitmap/alpha_dib_section.h"

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

#include "core/basic/vb.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Holds a 32-bit picture in one byte buffer and loads, paints, saves, recolours and shrinks it.
// Rows lie bottom-up, four bytes to a pixel in the order blue, green, red, alpha, and an empty
// buffer means there is no picture. Create must succeed before pixels can be loaded or painted.
// Loading clears alpha, so an alpha step such as SetAlpha belongs between loading and alpha
// painting. The alpha painters read the colours as already multiplied by alpha, and the Qt views
// share the buffer instead of copying it.
constexpr std::uint32_t kBmpHeadersSize = 58; // file header 14, info header 40, one colour 4

} // namespace

bool cAlphaDibSection::CreateDIB(std::int32_t lWidth, std::int32_t lHeight)
{
    // The size is stored before it is checked, so after a failure width_ and height_ hold the
    // refused values beside an empty buffer. Other methods therefore test bits_, not the size.
    width_ = lWidth;
    height_ = lHeight;
    bits_.clear();
    if (lWidth < 1 || lHeight < 1)
        return false;
    // The row size is multiplied in 64 bits because four times a large width overflows 32.
    // Four-byte pixels need no row padding: 3 pixels take 12 bytes.
    const std::int64_t bytes = CheckedBitmapBytes(std::int64_t{4} * lWidth, lHeight);
    if (bytes < 0)
        return false;
    bits_.assign(static_cast<size_t>(bytes), 0);
    return true;
}

bool cAlphaDibSection::Create(std::int32_t lWidth, std::int32_t lHeight)
{
    // ClearUp resets useDrawDib_, so the setting is carried across it by hand. When the new
    // picture cannot be made, the flag stays false.
    const bool drawDib = useDrawDib_;
    ClearUp();
    if (!CreateDIB(lWidth, lHeight))
        return false;
    useDrawDib_ = drawDib;
    return true;
}

void cAlphaDibSection::ClearUp()
{
    // Clearing alone would keep the capacity; shrink_to_fit asks for the memory back. width_ and
    // height_ keep their old values.
    bits_.clear();
    bits_.shrink_to_fit();
    useDrawDib_ = false;
}

// Wraps the buffer without copying, so the view must not outlive bits_ or be used after it is
// resized. Row 0 is the bottom row of the picture. Qt's ARGB32 matches the stored byte order on a
// little-endian machine.
QImage cAlphaDibSection::MemoryView() const
{
    if (bits_.empty())
        return {};
    return QImage(bits_.data(), width_, height_, BytesPerScanLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

// The non-const data pointer is what lets a QPainter on this image write straight into bits_; the
// const overload of the QImage constructor would make it detach into a copy on the first write.
QImage cAlphaDibSection::WritableMemoryView()
{
    if (bits_.empty())
        return {};
    return QImage(bits_.data(), width_, height_, BytesPerScanLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

QImage cAlphaDibSection::ToImage() const
{
    return MemoryView().mirrored(false, true);
}

QImage cAlphaDibSection::ExtractHBmp() const
{
    if (bits_.empty())
        return {};
    // This conversion divides the colours by alpha, which would alter them, so the loop overwrites
    // each pixel with the stored bytes. qRgb sets alpha to 255, which keeps pixels with stored
    // alpha 0 visible in the result.
    QImage shown = ToImage().convertToFormat(QImage::Format_ARGB32);
    // The colours as held, alpha dropped (a device bitmap has none).
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* from = Pixel(0, height_ - 1 - y);
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < width_; ++x, from += 4)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return shown.convertToFormat(QImage::Format_RGB32);
}

void cAlphaDibSection::CreateFromHBitmap(const QImage& hBmp)
{
    // A null image leaves the present picture untouched; otherwise Create discards it before the
    // new one is loaded.
    if (hBmp.isNull() || !Create(hBmp.width(), hBmp.height()))
        return;
    LoadPictureBlt(hBmp, 0, 0, -1, -1, SRCCOPY);
}

void cAlphaDibSection::LoadPictureBlt(const QImage& source, std::int32_t lSrcLeft,
                                      std::int32_t lSrcTop, std::int32_t lSrcWidth,
                                      std::int32_t lSrcHeight, std::uint32_t eRop)
{
    if (bits_.empty() || source.isNull() || eRop != SRCCOPY)
        return;
    // Clamping to this picture's size keeps the writes below inside each row and inside the
    // buffer.
    const int w = std::min(WholeSize(lSrcWidth, width_), width_);
    const int h = std::min(WholeSize(lSrcHeight, height_), height_);
    if (w <= 0 || h <= 0)
        return;
    // QImage::copy returns the full w x h even where the rectangle leaves the source, filling that
    // part with zero pixels, so the scan lines can be read without further bounds checks.
    const QImage block = source.copy(lSrcLeft, lSrcTop, w, h).convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < h; ++r) {
        const auto* from = reinterpret_cast<const QRgb*>(block.constScanLine(r));
        // Block rows run top-down and memory rows bottom-up: in a picture 10 high, block row 0
        // goes to memory row 9. The block lands at the top left, and its alpha bytes are set to 0.
        std::uint8_t* to = Pixel(0, height_ - 1 - r);
        for (int x = 0; x < w; ++x, to += 4) {
            to[0] = static_cast<std::uint8_t>(qBlue(from[x]));
            to[1] = static_cast<std::uint8_t>(qGreen(from[x]));
            to[2] = static_cast<std::uint8_t>(qRed(from[x]));
            to[3] = 0;
        }
    }
}

bool cAlphaDibSection::SavePicture(const std::string& sFileName) const
{
    const std::uint32_t imageSize = static_cast<std::uint32_t>(bits_.size());
    RecordWriter header(std::string(kBmpHeadersSize, '\0'));
    // File header.
    header.RawBytes("BM");
    // The size field counts headers and pixels: a 2 x 2 picture has 16 pixel bytes, so 74 is
    // written. Seek then passes the reserved bytes 6 to 9, which stay 0 from the prefilled string.
    header.UInt32(imageSize + kBmpHeadersSize);
    header.Seek(10);
    header.UInt32(kBmpHeadersSize);
    // Information header; resolutions and colour counts stay 0, and so does
    // the one colour-table entry at 54.
    header.UInt32(40);
    header.Int32(width_);
    // A positive height tells BMP readers that the rows are bottom-up, which is why the buffer can
    // be appended unchanged.
    header.Int32(height_);
    header.UInt16(1);
    header.UInt16(32);
    header.UInt32(0);
    header.UInt32(imageSize);
    std::string file = header.Take();
    file.append(reinterpret_cast<const char*>(bits_.data()), bits_.size());
    std::string error;
    // A write failure leaves by exception, so callers must catch BitmapError; the return value is
    // never false.
    if (!WriteFileAtomically(sFileName, file, &error))
        throw BitmapError(beFile, error, "zenthra.cDIBSection");
    return true;
}

void cAlphaDibSection::PaintPicture(QPainter& painter, std::int32_t lDestLeft,
                                    std::int32_t lDestTop, std::int32_t lDestWidth,
                                    std::int32_t lDestHeight, std::int32_t lSrcLeft,
                                    std::int32_t lSrcTop, std::uint32_t eRop) const
{
    if (bits_.empty() || eRop != SRCCOPY)
        return;
    const int w = WholeSize(lDestWidth, width_);
    const int h = WholeSize(lDestHeight, height_);
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    // Source mode replaces the target pixels, alpha included, instead of blending. Where the block
    // reaches past the picture, copy() supplies transparent pixels and these are written as well.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(lDestLeft, lDestTop), ToImage().copy(lSrcLeft, lSrcTop, w, h));
    painter.restore();
}

void cAlphaDibSection::PaintPictureStretch(QPainter& painter, std::int32_t lDestLeft,
                                           std::int32_t lDestTop, std::int32_t lDestWidth,
                                           std::int32_t lDestHeight, std::int32_t lSrcLeft,
                                           std::int32_t lSrcTop, std::int32_t lSrcWidth,
                                           std::int32_t lSrcHeight, std::uint32_t eRop) const
{
    if (bits_.empty() || eRop != SRCCOPY)
        return;
    const int dw = WholeSize(lDestWidth, width_);
    const int dh = WholeSize(lDestHeight, height_);
    const int sw = WholeSize(lSrcWidth, width_);
    const int sh = WholeSize(lSrcHeight, height_);
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Qt scales the source rectangle to the destination one. Its coordinates are top-down, hence
    // the flipped ToImage rather than MemoryView.
    painter.drawImage(QRect(lDestLeft, lDestTop, dw, dh), ToImage(),
                      QRect(lSrcLeft, lSrcTop, sw, sh));
    painter.restore();
}

void cAlphaDibSection::AlphaPaintPicture(QPainter& painter, std::int32_t lDestLeft,
                                         std::int32_t lDestTop, std::int32_t lDestWidth,
                                         std::int32_t lDestHeight, std::int32_t lSrcLeft,
                                         std::int32_t lSrcTop, std::uint8_t lConstantAlpha) const
{
    if (bits_.empty())
        return;
    const int w = WholeSize(lDestWidth, width_);
    const int h = WholeSize(lDestHeight, height_);
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The constant multiplies each pixel's own alpha: 128 gives an opacity of about 0.5, so a
    // pixel with alpha 128 ends near 64. The painter's former opacity and mode come back with
    // restore().
    painter.setOpacity(lConstantAlpha / 255.0);
    painter.drawImage(QPoint(lDestLeft, lDestTop), ToImage().copy(lSrcLeft, lSrcTop, w, h));
    painter.restore();
}

void cAlphaDibSection::AlphaPaintPicture(cAlphaDibSection& target, std::int32_t lDestLeft,
                                         std::int32_t lDestTop, std::int32_t lDestWidth,
                                         std::int32_t lDestHeight, std::int32_t lSrcLeft,
                                         std::int32_t lSrcTop, std::uint8_t lConstantAlpha) const
{
    if (bits_.empty() || target.bits_.empty())
        return;
    const int w = WholeSize(lDestWidth, width_);
    const int h = WholeSize(lDestHeight, height_);
    if (w <= 0 || h <= 0)
        return;
    // Both pictures are bottom-up: the block is taken and placed in memory
    // rows, so no flip is needed.
    const QImage block = MemoryView().copy(lSrcLeft, height_ - lSrcTop - h, w, h);
    QImage canvas = target.WritableMemoryView();
    // The painter is declared after the canvas so that it is destroyed first; a QPainter must end
    // before its device goes.
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(lConstantAlpha / 255.0);
    painter.drawImage(QPoint(lDestLeft, target.height_ - lDestTop - h), block);
}

void cAlphaDibSection::RandomiseBits(bool bGray)
{
    if (bits_.empty())
        return;
    std::mt19937 generator(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint8_t* p = Pixel(x, y);
            const double alpha = RoundHalfEven(uniform(generator) * 255);
            p[3] = static_cast<std::uint8_t>(alpha);
            if (bGray) {
                const double g = RoundHalfEven(uniform(generator) * 255);
                // Colours are scaled by the pixel's alpha so that none exceeds it, as the
                // premultiplied format demands: alpha 128 with grey 200 stores 100. Grey uses one
                // draw for all three channels, colour one draw each.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(RoundHalfEven(alpha * g / 255));
            } else {
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(
                        RoundHalfEven(uniform(generator) * 255 * alpha / 255));
            }
        }
}

// Scales colours in place, rounding down: 200 at alpha 128 becomes 100. Nothing records that it
// ran, so a second call would scale again, to 50. Where alpha is 0 the colour is lost.
void cAlphaDibSection::PreMultiplyAlpha()
{
    for (size_t i = 0; i < bits_.size(); i += 4) {
        const unsigned a = bits_[i + 3];
        for (size_t c = 0; c < 3; ++c)
            bits_[i + c] = static_cast<std::uint8_t>(bits_[i + c] * a / 255);
    }
}

// An empty picture also gives true, as there is no byte to contradict it.
bool cAlphaDibSection::AreAllAlphaBytesZero() const
{
    for (size_t i = 3; i < bits_.size(); i += 4)
        if (bits_[i] != 0)
            return false;
    return true;
}

void cAlphaDibSection::SetColourTransparent(DrawColour oColor, std::int32_t lOtherColorAlpha,
                                            bool bPreMult)
{
    SetColourTransparentTolerance(oColor, 0, lOtherColorAlpha, bPreMult);
}

void cAlphaDibSection::SetColourTransparentTolerance(DrawColour oColor, std::int32_t lTolerance,
                                                     std::int32_t lOtherColorAlpha, bool bPreMult)
{
    // Checked before the loop, so a refused alpha leaves the pixels unchanged. Zero or a negative
    // value is accepted and means that pixels not matching the colour keep their bytes.
    if (lOtherColorAlpha > 255)
        throw BitmapError(beOverflow, "Overflow");
    const DrawColour rgb = ResolveColour(oColor);
    // The resolved colour has red in its lowest byte while pixels start with blue, so the key is
    // built in pixel order.
    const int key[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}; // blue, green, red
    const std::int64_t tolerance = lTolerance;
    std::int64_t low[3], high[3];
    for (int c = 0; c < 3; ++c) {
        // 64-bit bounds hold even for an extreme tolerance. Key 250 with tolerance 10 gives 240 to
        // 260, and bytes up to 255 match. A negative tolerance puts low above high, so nothing
        // matches.
        low[c] = key[c] - tolerance;
        high[c] = key[c] + tolerance;
    }
    for (size_t i = 0; i < bits_.size(); i += 4) {
        std::uint8_t* p = bits_.data() + i;
        bool match = true;
        // All three channels must lie in range. The stored bytes are compared, so on a
        // premultiplied picture the key meets colours already scaled by alpha.
        for (int c = 0; c < 3 && match; ++c)
            match = p[c] >= low[c] && p[c] <= high[c];
        if (match) {
            p[3] = 0;
            if (bPreMult)
                p[0] = p[1] = p[2] = 0;
        } else if (lOtherColorAlpha > 0) {
            p[3] = static_cast<std::uint8_t>(lOtherColorAlpha);
            if (bPreMult)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(
                        RoundHalfEven(p[c] * static_cast<double>(lOtherColorAlpha) / 255));
        }
    }
}

// Gives the whole picture one alpha and scales the colours to fit, whatever alpha they had before.
// 255 leaves colours as they are, 0 blackens them for good, and repeated calls scale the already
// scaled values.
void cAlphaDibSection::SetAlpha(std::uint8_t bAlphaSet)
{
    for (size_t i = 0; i < bits_.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c)
            bits_[i + c] = static_cast<std::uint8_t>(bits_[i + c] * unsigned{bAlphaSet} / 255);
        bits_[i + 3] = bAlphaSet;
    }
}

std::unique_ptr<cAlphaDibSection> cAlphaDibSection::Clone() const
{
    auto copy = std::make_unique<cAlphaDibSection>();
    // Create sizes the copy and gives null for a size it refuses. Only size and pixels are taken
    // over; useDrawDib_ keeps the new object's own value.
    if (!copy->Create(width_, height_))
        return nullptr;
    copy->bits_ = bits_;
    return copy;
}

std::unique_ptr<cAlphaDibSection> cAlphaDibSection::AlphaResample(std::int32_t lNewWidth) const
{
    if (lNewWidth < 1 || bits_.empty())
        return nullptr;
    const std::int64_t product = std::int64_t{lNewWidth} * height_;
    if (product > INT32_MAX)
        throw BitmapError(beOverflow, "Overflow");
    // The height follows the width's ratio and is rounded up: 100 x 50 at new width 33 gives 1650
    // / 100 = 16 remainder 50, so 17. Rounding up also keeps a very flat picture at least one row
    // high.
    std::int64_t newHeight = product / width_;
    if (product % width_ != 0)
        ++newHeight;
    auto d = std::make_unique<cAlphaDibSection>();
    if (!d->Create(lNewWidth, static_cast<std::int32_t>(newHeight)))
        return nullptr;
    // Block averaging needs both sides to divide evenly. 100 x 50 to width 50 gives 50 x 25 and
    // blocks of 2 x 2; to width 25 the height becomes 13, which does not divide 50, so areas are
    // used.
    if (height_ % d->height_ == 0 && width_ % d->width_ == 0)
        ResampleBlocks(*d);
    else
        ResampleAreas(*d, lNewWidth);
    return d;
}

// Whole blocks of fx x fy source pixels: colour = mean over the visible
// pixels of colour x alpha \ 255, alpha = mean over the block.
void cAlphaDibSection::ResampleBlocks(cAlphaDibSection& d) const
{
    const int fx = width_ / d.width_;
    const int fy = height_ / d.height_;
    const std::int64_t area = std::int64_t{fx} * fy;
    for (int dx = 0; dx < d.width_; ++dx)
        for (int dy = 0; dy < d.height_; ++dy) {
            std::int64_t sum[4] = {0, 0, 0, 0};
            std::int64_t n = 0;
            for (int bx = 0; bx < fx; ++bx)
                for (int r = 0; r < fy; ++r) {
                    const std::uint8_t* p = Pixel(dx * fx + bx, dy * fy + r);
                    const unsigned a = p[3];
                    // Invisible pixels are left out of the colour mean but count in the alpha
                    // mean. One opaque pixel of colour 200 among three transparent ones gives
                    // colour 200 / 1 = 200 and alpha 255 / 4 = 63.
                    if (a > 0) {
                        for (int c = 0; c < 3; ++c)
                            sum[c] += p[c] * a / 255;
                        ++n;
                    }
                    sum[3] += a;
                }
            std::uint8_t* out = d.Pixel(dx, dy);
            // A block without visible pixels would divide by zero; its colour stays at the 0 that
            // Create filled in.
            if (n > 0)
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>(sum[c] / n);
            out[3] = static_cast<std::uint8_t>(sum[3] / area);
        }
}

// Each source pixel covers a square of side s = new width / width in
// destination pixels and is split over the (at most 2 x 2) destination
// pixels it touches by the share of its area in each. The accumulator has
// one spare column and row for what spills past the edges.
void cAlphaDibSection::ResampleAreas(cAlphaDibSection& d, std::int32_t lNewWidth) const
{
    // One scale serves both directions, as the new height was derived from the same ratio. From 3
    // pixels to 2, s is about 0.667.
    const auto s = static_cast<float>(static_cast<double>(lNewWidth) / width_);
    const size_t accW = static_cast<size_t>(d.width_) + 1;
    const size_t accH = static_cast<size_t>(d.height_) + 1;
    std::vector<std::int64_t> acc(accW * accH * 4, 0);
    auto cell = [&](std::int64_t cx, std::int64_t cy) {
        return acc.data() + (static_cast<size_t>(cy) * accW + static_cast<size_t>(cx)) * 4;
    };
    // Adds a weighted share and rounds to a whole number after each addition, so the sums depend
    // on the order in which pixels arrive; changing the loop order or the float and double steps
    // can shift results. Colour is skipped for invisible pixels, alpha is not.
    auto add = [&](std::int64_t* to, const std::uint8_t* p, float w) {
        if (p[3] > 0)
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::int64_t>(
                    RoundHalfEven(static_cast<double>(static_cast<float>(p[c]) * w) +
                                  static_cast<double>(to[c])));
        to[3] = static_cast<std::int64_t>(RoundHalfEven(
            static_cast<double>(static_cast<float>(p[3]) * w) + static_cast<double>(to[3])));
    };
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* p = Pixel(x, y);
            // The position is computed afresh from x in 64 bits instead of adding s repeatedly, so
            // neither overflow nor a growing rounding error creeps in.
            const auto fx =
                static_cast<float>(static_cast<double>(std::int64_t{x} * lNewWidth) / width_);
            const auto fy =
                static_cast<float>(static_cast<double>(std::int64_t{y} * lNewWidth) / width_);
            const auto dx = static_cast<std::int64_t>(std::floor(fx));
            const auto dy = static_cast<std::int64_t>(std::floor(fy));
            // The comparison is strict: a pixel that ends exactly on a cell border belongs to one
            // cell only.
            const bool crossX = static_cast<double>(fx + s) > static_cast<double>(dx + 1);
            const bool crossY = static_cast<double>(s + fy) > static_cast<double>(dy + 1);
            // The share left in the first cell. From 3 to 2, pixel x = 1 runs from 0.667 to 1.333,
            // so half of its width lies past the border and wx is 0.5. The value is used only when
            // the border is crossed.
            const auto wx = static_cast<float>(1 - ((fx + s) - static_cast<float>(dx + 1)) / s);
            const auto wy = static_cast<float>(1 - ((s + fy) - static_cast<float>(dy + 1)) / s);
            // A pixel wholly inside one cell is added as integers, without weight or rounding.
            if (!crossX && !crossY) {
                std::int64_t* to = cell(dx, dy);
                for (int c = 0; c < 4; ++c)
                    if (c == 3 || p[3] > 0)
                        to[c] += p[c];
            } else if (crossX && !crossY) {
                add(cell(dx, dy), p, wx);
                add(cell(dx + 1, dy), p, 1 - wx);
            } else if (!crossX && crossY) {
                add(cell(dx, dy), p, wy);
                add(cell(dx, dy + 1), p, 1 - wy);
            } else {
                // The four weights add up to 1, so the pixel is neither gained nor lost: with wx
                // and wy at 0.5 each cell receives a quarter.
                add(cell(dx, dy), p, wx * wy);
                add(cell(dx + 1, dy), p, (1 - wx) * wy);
                add(cell(dx, dy + 1), p, wx * (1 - wy));
                add(cell(dx + 1, dy + 1), p, (1 - wx) * (1 - wy));
            }
        }
    const std::int64_t nw = lNewWidth;
    for (int x = 0; x < d.width_; ++x)
        for (int y = 0; y < d.height_; ++y) {
            // Only real destination cells are read; what went into the spare column and row is
            // dropped.
            const std::int64_t* from = cell(x, y);
            std::uint8_t* out = d.Pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                // A cell gathers about (width / new width) squared source pixels, so the sum is
                // scaled back once per direction, rounding down each time: from 3 to 2, a sum of
                // 574 gives 382 and then 254. The clamp below stops a value above 255 from
                // wrapping in the byte cast.
                const std::int64_t v = ((from[c] * nw) / width_ * nw) / width_;
                out[c] = static_cast<std::uint8_t>(std::min<std::int64_t>(v, 255));
            }
        }
}

} // namespace zn
