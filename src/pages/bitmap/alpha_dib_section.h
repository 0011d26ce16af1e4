// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/bitmap/dib_section.h"
#include "pages/drawing/draw_context.h"

class QPainter;

namespace zn {

// An off-screen picture of 32 bits per pixel with an alpha channel: blue,
// green, red, alpha in each 4-byte pixel, rows bottom-up, no padding. The
// buffer is ours; Qt sees it as a QImage of Format_ARGB32_Premultiplied (the
// same byte order) for blending. Blending expects premultiplied colours (no
// colour byte above its alpha): SetColourTransparent with premultiplying,
// SetAlpha and PreMultiplyAlpha make them.
class cAlphaDibSection {
  public:
    cAlphaDibSection() = default;
    cAlphaDibSection(const cAlphaDibSection&) = delete;
    cAlphaDibSection& operator=(const cAlphaDibSection&) = delete;
    ~cAlphaDibSection() { ClearUp(); }

    // A copy of the colours as shown on a device; the alpha channel is lost
    // (opaque).
    QImage ExtractHBmp() const;
    // Painting goes through the same blending either way here; the switch is
    // kept so that windows can set and read it.
    bool UseDrawDib() const { return useDrawDib_; }
    void SetUseDrawDib(bool on) { useDrawDib_ = on; }

    bool CreateDIB(std::int32_t lWidth, std::int32_t lHeight);
    void CreateFromPicture(const QImage& picThis) { CreateFromHBitmap(picThis); }
    // The picture's colours at its own size, every alpha byte 0.
    void CreateFromHBitmap(const QImage& hBmp);
    bool Create(std::int32_t lWidth, std::int32_t lHeight);
    std::int32_t BytesPerScanLine() const { return 4 * width_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool hdc() const { return !bits_.empty(); }
    std::uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
    const std::uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }

    // Colours of a block of `source` (device coordinates) into this picture
    // at (0, 0); the alpha bytes of the block become 0.
    void LoadPictureBlt(const QImage& source, std::int32_t lSrcLeft, std::int32_t lSrcTop,
                        std::int32_t lSrcWidth, std::int32_t lSrcHeight,
                        std::uint32_t eRop = SRCCOPY);
    // Writes the picture as a 32-bit bottom-up BMP file (58-byte headers,
    // pixels as held), through a temporary file renamed over the target.
    // A file that cannot be written raises error 17.
    bool SavePicture(const std::string& sFileName) const;
    // An unscaled copy of a block (colours and alpha replace the target's).
    void PaintPicture(QPainter& painter, std::int32_t lDestLeft, std::int32_t lDestTop,
                      std::int32_t lDestWidth = -1, std::int32_t lDestHeight = -1,
                      std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                      std::uint32_t eRop = SRCCOPY) const;
    // The source block (lSrcWidth x lSrcHeight) stretched onto the
    // destination rectangle.
    void PaintPictureStretch(QPainter& painter, std::int32_t lDestLeft, std::int32_t lDestTop,
                             std::int32_t lDestWidth, std::int32_t lDestHeight,
                             std::int32_t lSrcLeft, std::int32_t lSrcTop, std::int32_t lSrcWidth,
                             std::int32_t lSrcHeight, std::uint32_t eRop = SRCCOPY) const;
    // Per-pixel alpha blending of a block (source over), scaled by a constant
    // alpha 0..255: target = source x k + target x (1 - source alpha x k).
    void AlphaPaintPicture(QPainter& painter, std::int32_t lDestLeft, std::int32_t lDestTop,
                           std::int32_t lDestWidth = -1, std::int32_t lDestHeight = -1,
                           std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                           std::uint8_t lConstantAlpha = 255) const;
    // The same onto another picture of this class (its memory device).
    void AlphaPaintPicture(cAlphaDibSection& target, std::int32_t lDestLeft, std::int32_t lDestTop,
                           std::int32_t lDestWidth = -1, std::int32_t lDestHeight = -1,
                           std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                           std::uint8_t lConstantAlpha = 255) const;
    void RandomiseBits(bool bGray);
    // Every colour byte becomes value x alpha \ 255.
    void PreMultiplyAlpha();
    bool AreAllAlphaBytesZero() const;
    // Pixels of exactly oColor become transparent (alpha 0, and black when
    // premultiplying); others get alpha lOtherColorAlpha when it is above 0.
    // An alpha above 255 raises error 6 before any pixel changes.
    void SetColourTransparent(DrawColour oColor, std::int32_t lOtherColorAlpha, bool bPreMult);
    // As SetColourTransparent, with each colour byte matching within
    // +/- lTolerance.
    void SetColourTransparentTolerance(DrawColour oColor, std::int32_t lTolerance,
                                       std::int32_t lOtherColorAlpha, bool bPreMult);
    // Every pixel: colours x bAlphaSet \ 255, alpha = bAlphaSet.
    void SetAlpha(std::uint8_t bAlphaSet);
    void ClearUp();
    // A deep copy; null when the copy cannot be made. The DrawDib switch
    // is not copied.
    std::unique_ptr<cAlphaDibSection> Clone() const;
    // A smaller copy of lNewWidth pixels wide, keeping the proportions, by
    // area averaging (alpha-0 pixels add no colour). Null when lNewWidth is
    // below 1 or the copy cannot be made; error 6 when lNewWidth x height
    // passes the 32-bit range.
    std::unique_ptr<cAlphaDibSection> AlphaResample(std::int32_t lNewWidth) const;

    // The picture as shown on a device (top row first), premultiplied.
    QImage ToImage() const;
    // Pixel x of memory row y: blue, green, red, alpha.
    std::uint8_t* Pixel(std::int32_t x, std::int32_t y)
    {
        return bits_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    }
    const std::uint8_t* Pixel(std::int32_t x, std::int32_t y) const
    {
        return bits_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    }

  private:
    QImage MemoryView() const;
    QImage WritableMemoryView();
    void ResampleBlocks(cAlphaDibSection& d) const;
    void ResampleAreas(cAlphaDibSection& d, std::int32_t lNewWidth) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> bits_;
    bool useDrawDib_ = false;
};

} // namespace zn
