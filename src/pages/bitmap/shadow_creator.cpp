// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/bitmap/shadow_creator.h"

#include <algorithm>
#include <cstdlib>

namespace zn {

namespace {

// The colour of the top-left pixel as shown (the last memory row).
DrawColour TopLeftColour(const cAlphaDibSection& dib)
{
    if (!dib.hdc())
        return kWhite;
    const std::uint8_t* p = dib.Pixel(0, dib.Height() - 1);
    // The buffer holds blue first, a DrawColour has red in its low byte: bytes 10, 20, 30 become
    // 0x0A141E.
    return p[2] | (p[1] << 8) | (p[0] << 16);
}

// Limits that keep every sum of the shadow inside 64-bit integers and every
// size inside the bitmap's limits.
constexpr std::int32_t kMaxMatrix = 1024;
constexpr std::int32_t kMaxOffset = 1 << 20;

} // namespace

DrawColour cDIBShadowCreator::KeyColour() const
{
    // Read from the source at each call, so with -1 a new source brings its own key colour.
    if (transparent_ == -1)
        return source_ ? TopLeftColour(*source_) : kWhite;
    return ResolveColour(transparent_);
}

DrawColour cDIBShadowCreator::TransparentColor() const
{
    return KeyColour();
}

void cDIBShadowCreator::SetTransparentColor(DrawColour colour)
{
    transparent_ = colour;
    BuildScaledSource();
}

void cDIBShadowCreator::SetDibSource(const std::shared_ptr<cAlphaDibSection>& source)
{
    source_ = source;
    // CreateShadow works from scaled_, a separate copy. Later changes to the shared picture's
    // pixels reach the shadow only when a setter rebuilds that copy.
    BuildScaledSource();
}

void cDIBShadowCreator::SetSourceScale(std::int32_t scale)
{
    if (scale < 1)
        throw BitmapError(beInvalidArgument, "Scale must be greater than 0");
    scale_ = scale;
    BuildScaledSource();
}

void cDIBShadowCreator::BuildScaledSource()
{
    if (!source_ || !source_->hdc())
        return;
    // The caller shares source_, so the key colour is removed from a copy.
    auto clone = source_->Clone();
    if (!clone)
        return;
    // Key pixels get alpha 0 and the others 255; this alpha is the mask that casts the shadow.
    clone->SetColourTransparent(KeyColour(), 255, true);
    // The division drops the remainder: 100 pixels at scale 3 give 33. A scale above the width
    // still leaves one pixel.
    scaled_ = clone->AlphaResample(std::max(source_->Width() / scale_, 1));
    if (scaled_)
        scaled_->PreMultiplyAlpha();
}

bool cDIBShadowCreator::CreateShadow()
{
    if (!scaled_ || !scaled_->hdc())
        return false;
    // Widened to 64 bits first, because the lowest 32-bit value has no positive counterpart.
    if (matrix_ < 0 || matrix_ > kMaxMatrix || std::abs(std::int64_t{offsetX_}) > kMaxOffset ||
        std::abs(std::int64_t{offsetY_}) > kMaxOffset || opacity_ < 0 || opacity_ > 255)
        throw BitmapError(beOverflow, "Overflow");
    const cAlphaDibSection& s = *scaled_;
    const std::int64_t m = matrix_;
    std::int64_t width = s.Width(), height = s.Height();
    std::int32_t x0 = 0, y0 = 0;
    if (resize_) {
        // Room for the offset and for the blur on both sides: offset 4 and matrix 3 add 4 + 2 x 4
        // = 12 columns.
        width += std::abs(std::int64_t{offsetX_}) + 2 * (m + 1);
        height += std::abs(std::int64_t{offsetY_}) + 2 * (m + 1);
        // A shadow falling to the left needs the source moved right by as much: offset -4 puts it
        // at column 4.
        x0 = offsetX_ < 0 ? -offsetX_ : 0;
        y0 = offsetY_ < 0 ? -offsetY_ : 0;
    }
    auto r = std::make_unique<cAlphaDibSection>();
    if (width > INT32_MAX || height > INT32_MAX ||
        !r->Create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))) {
        // The earlier result is dropped, so DibResult gives null after this failure.
        result_.reset();
        return false;
    }
    const DrawColour colour = ResolveColour(shadowColour_);
    const std::int64_t red = colour & 0xFF, green = (colour >> 8) & 0xFF,
                       blue = (colour >> 16) & 0xFF;
    // The full window divides the sum even where it overlaps the source's edge. What lies outside
    // thus counts as alpha 0, and the shadow fades out.
    const std::int64_t window = (2 * m + 1) * (2 * m + 1);
    const std::int64_t sLast = s.Width() - 1, sTop = s.Height() - 1;
    // Columns and rows in pixels; the window around (cx, cy) in the source.
    for (std::int64_t x = 0; x < r->Width(); ++x) {
        // With offset 4 and matrix 3, result column 10 centres on source column 3 and sums columns
        // 0 to 6.
        const std::int64_t cx = x - std::max<std::int64_t>(offsetX_, 0) - m;
        const std::int64_t fromX = std::max<std::int64_t>(cx - m, 0);
        const std::int64_t toX = std::min(cx + m, sLast);
        for (std::int64_t y = 0; y < r->Height(); ++y) {
            const std::int64_t cy = y + std::min<std::int64_t>(offsetY_, 0) - m;
            const std::int64_t fromY = std::max<std::int64_t>(cy - m, 0);
            const std::int64_t toY = std::min(cy + m, sTop);
            // Stays 0 when the window misses the source, as the start then lies beyond the end.
            std::int64_t sum = 0;
            for (std::int64_t wx = fromX; wx <= toX; ++wx)
                for (std::int64_t wy = fromY; wy <= toY; ++wy)
                    sum += s.Pixel(static_cast<int>(wx), static_cast<int>(wy))[3];
            // With opacity 128 and 24 of 49 pixels opaque, 6120 / 49 = 124 and 128 x 124 / 255 =
            // 62.
            const std::int64_t a = opacity_ * (sum / window) / 255;
            std::uint8_t* out = r->Pixel(static_cast<int>(x), static_cast<int>(y));
            // Premultiplied as blending expects: 128 at alpha 62 gives 31, and no colour byte can
            // pass a.
            out[0] = static_cast<std::uint8_t>(blue * a / 255);
            out[1] = static_cast<std::uint8_t>(green * a / 255);
            out[2] = static_cast<std::uint8_t>(red * a / 255);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    const std::int32_t w = std::min(s.Width(), r->Width() - x0);
    const std::int32_t h = std::min(s.Height(), r->Height() - y0);
    // The source goes on last, so the shadow shows only where the source is not opaque.
    s.AlphaPaintPicture(*r, x0, y0, w, h, 0, 0, 255);
    result_ = std::move(r);
    return true;
}

} // namespace zn
