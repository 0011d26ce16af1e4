// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/bitmap/dib_section.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "core/basic/vb.h"

namespace zn {

// Holds a 24-bit picture in a bottom-up buffer and moves it between that buffer and Qt. Create and
// CreateDIB fix the size and give zeroed memory, and loading then converts a Qt image to
// blue-green-red rows and turns it upside down. Painting and the clipboard take the way back
// through ToImage, which turns the rows again. An empty bits_ means that there is no picture even
// though width_ and height_ may still hold a size, so pixel access has to be preceded by a test of
// bits_, not of the size.
std::int64_t CheckedBitmapBytes(std::int64_t rowBytes, std::int64_t height)
{
    if (rowBytes < 1 || height < 1)
        return -1;
    // Dividing the limit avoids a product that could overflow. At height 16384 a row may have
    // 65536 bytes, so 16384 pixels of 4 bytes just pass.
    if (rowBytes > kMaxBitmapBytes / height)
        return -1;
    return rowBytes * height;
}

std::int32_t cDIBSection::BytesPerScanLine() const
{
    // Width 5 gives 15 + 3 = 18, cut to 16; width 4 gives 15, cut to 12. The sum is made in 64
    // bits, as 3 x width can pass the 32-bit range.
    return static_cast<std::int32_t>((std::int64_t{3} * width_ + 3) & ~std::int64_t{3});
}

bool cDIBSection::CreateDIB(std::int32_t lWidth, std::int32_t lHeight)
{
    // The header keeps the size asked for, also when no memory comes of it.
    width_ = lWidth;
    height_ = lHeight;
    // Dropped before the size is tested, so a refused size leaves no old pixels behind under the
    // new width and height.
    bits_.clear();
    if (lWidth < 1 || lHeight < 1)
        return false;
    const std::int64_t bytes =
        CheckedBitmapBytes((std::int64_t{3} * lWidth + 3) & ~std::int64_t{3}, lHeight);
    if (bytes < 0)
        return false;
    bits_.assign(static_cast<size_t>(bytes), 0);
    return true;
}

bool cDIBSection::Create(std::int32_t lWidth, std::int32_t lHeight)
{
    ClearUp();
    return CreateDIB(lWidth, lHeight);
}

void cDIBSection::ClearUp()
{
    bits_.clear();
    // clear() alone keeps the allocation; this asks for the memory to be given back.
    bits_.shrink_to_fit();
}

QImage cDIBSection::MemoryView() const
{
    if (bits_.empty())
        return {};
    // The image borrows bits_ without owning it, so it must not be used after bits_ is resized or
    // cleared.
    return QImage(bits_.data(), width_, height_, BytesPerScanLine(), QImage::Format_BGR888);
}

QImage cDIBSection::ToImage() const
{
    return MemoryView().mirrored(false, true);
}

void cDIBSection::CreateFromPicture(const QImage& picThis)
{
    if (picThis.isNull() || !Create(picThis.width(), picThis.height()))
        return;
    LoadPictureBlt(picThis, 0, 0, -1, -1, SRCCOPY);
}

void cDIBSection::LoadPictureBlt(const QImage& source, std::int32_t lSrcLeft, std::int32_t lSrcTop,
                                 std::int32_t lSrcWidth, std::int32_t lSrcHeight,
                                 std::uint32_t eRop)
{
    if (bits_.empty() || source.isNull() || eRop != SRCCOPY)
        return;
    // Cut to this picture's width, since the row copy below would otherwise run past the end of a
    // row.
    const int w = std::min(WholeSize(lSrcWidth, width_), width_);
    const int h = std::min(WholeSize(lSrcHeight, height_), height_);
    if (w <= 0 || h <= 0)
        return;
    // copy() fills parts of the block outside the source with pixel value 0, so the block has h
    // full rows wherever it starts.
    const QImage block =
        source.copy(lSrcLeft, lSrcTop, w, h).convertToFormat(QImage::Format_BGR888);
    // Device row r of the block lands in memory row height - 1 - r.
    for (int r = 0; r < h; ++r) {
        const uchar* from = block.constScanLine(r);
        std::copy(from, from + 3 * w, Pixel(0, height_ - 1 - r));
    }
}

void cDIBSection::PaintPicture(QPainter& painter, std::int32_t lDestLeft, std::int32_t lDestTop,
                               std::int32_t lDestWidth, std::int32_t lDestHeight,
                               std::int32_t lSrcLeft, std::int32_t lSrcTop,
                               std::uint32_t eRop) const
{
    if (bits_.empty() || eRop != SRCCOPY)
        return;
    const int w = WholeSize(lDestWidth, width_);
    const int h = WholeSize(lDestHeight, height_);
    if (w <= 0 || h <= 0)
        return;
    // The block is cut after the flip, so lSrcTop counts from the top as shown. A size beyond the
    // picture is not reduced: the excess is drawn black.
    const QImage shown = ToImage().copy(lSrcLeft, lSrcTop, w, h);
    painter.save();
    // Source mode replaces the target's pixels; save and restore give the caller's own mode back.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(lDestLeft, lDestTop), shown);
    painter.restore();
}

bool cDIBSection::CopyToClipboard(bool) const
{
    // Either form is handed over as a picture; the clipboard offers it to
    // other programs in the formats they ask for.
    if (bits_.empty() || !QGuiApplication::instance())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setImage(ToImage());
    return true;
}

void cDIBSection::RandomiseBits(bool bGray)
{
    if (bits_.empty())
        return;
    std::mt19937 generator(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint8_t* p = Pixel(x, y);
            if (bGray) {
                const auto g = static_cast<std::uint8_t>(RoundHalfEven(uniform(generator) * 255));
                p[0] = p[1] = p[2] = g;
            } else {
                // Blue stays 0, and green and red are drawn independently.
                p[0] = 0;
                p[1] = static_cast<std::uint8_t>(RoundHalfEven(uniform(generator) * 255));
                p[2] = static_cast<std::uint8_t>(RoundHalfEven(uniform(generator) * 255));
            }
        }
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(std::int32_t lNewHeight,
                                                   std::int32_t lNewWidth) const
{
    auto d = std::make_unique<cDIBSection>();
    if (!d->Create(lNewWidth, lNewHeight))
        return nullptr;
    // Without source pixels the result is a zeroed picture of the new size, not null.
    if (bits_.empty())
        return d;
    // Needed for an exact copy, not just for speed: interpolating 4 columns to 4 would step by 3 /
    // 4 and blur them.
    if (lNewWidth == width_ && lNewHeight == height_)
        d->bits_ = bits_;
    else
        InterpolateInto(*d);
    return d;
}

void cDIBSection::InterpolateInto(cDIBSection& d) const
{
    // Going from 5 columns to 10 the step is 4 / 10 = 0.4, so the last column, 9, reads at 3.6:
    // 0.4 of column 3 and 0.6 of column 4.
    const auto xStep = static_cast<float>(static_cast<double>(width_ - 1) / d.width_);
    const auto yStep = static_cast<float>(static_cast<double>(height_ - 1) / d.height_);
    // A source one pixel wide or high has no second neighbour: the last
    // column or row stands in for it, so nothing outside is read.
    const int lastX = width_ - 1;
    const int lastY = height_ - 1;
    for (int y = 0; y < d.height_; ++y) {
        const float fy = yStep * static_cast<float>(y);
        const int iy = static_cast<int>(std::floor(fy));
        const float ty = fy - static_cast<float>(iy);
        const int iy1 = std::min(iy + 1, lastY);
        for (int x = 0; x < d.width_; ++x) {
            const float fx = xStep * static_cast<float>(x);
            const int ix = static_cast<int>(std::floor(fx));
            const float tx = fx - static_cast<float>(ix);
            const int ix1 = std::min(ix + 1, lastX);
            std::uint8_t* out = d.Pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // Each column is rounded before the two are mixed, and this shows in the result.
                // With ty and tx 0.4, left values 0 and 1 and right values 1 and 1, left becomes 0
                // and the mix 0.4 gives 0; unrounded it would be 0.64 and give 1.
                const double left =
                    RoundHalfEven((1 - ty) * Pixel(ix, iy)[c] + ty * Pixel(ix, iy1)[c]);
                const double right =
                    RoundHalfEven((1 - ty) * Pixel(ix1, iy)[c] + ty * Pixel(ix1, iy1)[c]);
                const double value = RoundHalfEven((1 - tx) * left + tx * right);
                out[c] = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
}

} // namespace zn
