// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "pages/bitmap/alpha_dib_section.h"

namespace zn {

// Makes a picture with a soft drop shadow: the pixels of one colour of the
// source (its background) become transparent, the rest casts a blurred,
// offset shadow of a colour and opacity, and the source is blended over the
// shadow into a new premultiplied picture. Offsets are pixels; a positive
// y offset moves the shadow up on a device (the pictures are bottom-up).
class cDIBShadowCreator {
  public:
    bool ResizeToHoldShadow() const { return resize_; }
    void SetResizeToHoldShadow(bool on) { resize_ = on; }
    // -1 (the default) stands for the colour of the source's top-left pixel;
    // read back as that colour, or white while there is no source.
    DrawColour TransparentColor() const;
    void SetTransparentColor(DrawColour colour);
    DrawColour ShadowColor() const { return shadowColour_; }
    void SetShadowColor(DrawColour colour) { shadowColour_ = colour; }
    std::int32_t MatrixSize() const { return matrix_; }
    void SetMatrixSize(std::int32_t m) { matrix_ = m; }
    std::int32_t OffsetX() const { return offsetX_; }
    void SetOffsetX(std::int32_t x) { offsetX_ = x; }
    std::int32_t OffsetY() const { return offsetY_; }
    void SetOffsetY(std::int32_t y) { offsetY_ = y; }
    std::int32_t Opacity() const { return opacity_; }
    void SetOpacity(std::int32_t opacity) { opacity_ = opacity; }
    const cAlphaDibSection* ScaledSourceDib() const { return scaled_.get(); }
    // The picture is shared with the caller, who keeps it alive.
    void SetDibSource(const std::shared_ptr<cAlphaDibSection>& source);
    const cAlphaDibSection* DibResult() const { return result_.get(); }
    std::int32_t SourceScale() const { return scale_; }
    // A value below 1 raises error 5 "Scale must be greater than 0" and
    // leaves the scale as it was.
    void SetSourceScale(std::int32_t scale);
    // A new result picture. False, with no result, before a source is given
    // or when the result cannot be made; error 6 for a matrix size, offset
    // or opacity outside the range the sums can hold.
    bool CreateShadow();

  private:
    void BuildScaledSource();
    DrawColour KeyColour() const;

    std::shared_ptr<cAlphaDibSection> source_;
    std::unique_ptr<cAlphaDibSection> scaled_;
    std::unique_ptr<cAlphaDibSection> result_;
    std::int32_t matrix_ = 3;
    std::int32_t offsetX_ = 4;
    std::int32_t offsetY_ = -4;
    DrawColour shadowColour_ = 0x808080;
    DrawColour transparent_ = -1;
    std::int32_t scale_ = 1;
    std::int32_t opacity_ = 128;
    bool resize_ = true;
};

} // namespace zn
