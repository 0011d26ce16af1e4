// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPainter;

namespace zn {

// Run-time error codes of the bitmap layer.
enum BitmapErrorCode : int {
    beInvalidArgument = 5,
    beOverflow = 6,
    beFile = 17,
};

// An error of the bitmap layer: a run-time error number and its text. The
// windows that use the bitmaps catch it and report it.
class BitmapError : public std::runtime_error {
  public:
    BitmapError(int number, const std::string& description, std::string source = {})
        : std::runtime_error(description), Number(number), Source(std::move(source))
    {
    }
    int Number;
    std::string Source;
};

// Raster operations the callers pass; every caller passes SRCCOPY.
enum RasterOperation : std::uint32_t {
    SRCCOPY = 0x00CC0020,
};

// Pictures larger than this many bytes of pixel memory are refused before
// anything is made (1 GiB; a 16384 x 16384 picture at 4 bytes a pixel).
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t{1} << 30;

// An off-screen picture of 24 bits per pixel whose pixel memory the program
// reads and writes directly. Memory is bottom-up: row 0 is the bottom row as
// the picture shows on a device; 3 bytes per pixel, blue, green, red; each
// row padded to a multiple of 4 bytes. The buffer is ours; Qt sees it through
// a QImage of Format_BGR888 laid over it (no copy) for transfers.
class cDIBSection {
  public:
    cDIBSection() = default;
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;
    ~cDIBSection() { ClearUp(); }

    // Fills the header for lWidth x lHeight and makes the pixel memory, all
    // bytes 0. False, with no memory, for a size below 1 or above the limit.
    bool CreateDIB(std::int32_t lWidth, std::int32_t lHeight);
    // An empty picture of that size (ClearUp first); true on success.
    bool Create(std::int32_t lWidth, std::int32_t lHeight);
    // A copy of the picture's colours at its own size; an empty object when
    // the picture is null or too large.
    void CreateFromPicture(const QImage& picThis);

    // (3 x width + 3) with the two lowest bits cleared.
    std::int32_t BytesPerScanLine() const;
    // The size last written into the header, also after ClearUp.
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // True while pixel memory exists (the memory DC of the picture).
    bool hdc() const { return !bits_.empty(); }
    std::uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
    const std::uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }

    // Copies a block of `source` (device coordinates, top-left origin) into
    // this picture at (0, 0). A negative width or height means this
    // picture's whole size. Only SRCCOPY is known.
    void LoadPictureBlt(const QImage& source, std::int32_t lSrcLeft, std::int32_t lSrcTop,
                        std::int32_t lSrcWidth, std::int32_t lSrcHeight,
                        std::uint32_t eRop = SRCCOPY);
    // Copies a block of this picture, unscaled, to the painter's device.
    void PaintPicture(QPainter& painter, std::int32_t lDestLeft, std::int32_t lDestTop,
                      std::int32_t lDestWidth = -1, std::int32_t lDestHeight = -1,
                      std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                      std::uint32_t eRop = SRCCOPY) const;
    // Puts a copy on the system clipboard as a picture. As a DIB the copy is
    // refused; false then, and the clipboard is left alone.
    bool CopyToClipboard(bool bAsDIB) const;
    // Fills with random pixels (grey or green-red), a test fill.
    void RandomiseBits(bool bGray);
    void ClearUp();
    // A new picture of lNewWidth x lNewHeight (height first), bilinear;
    // null when the new picture cannot be made.
    std::unique_ptr<cDIBSection> Resample(std::int32_t lNewHeight, std::int32_t lNewWidth) const;

    // The picture as shown on a device (top row first): a copy.
    QImage ToImage() const;
    // Pixel x of memory row y: blue, green, red.
    std::uint8_t* Pixel(std::int32_t x, std::int32_t y)
    {
        return bits_.data() + static_cast<size_t>(y) * BytesPerScanLine() + 3 * x;
    }
    const std::uint8_t* Pixel(std::int32_t x, std::int32_t y) const
    {
        return bits_.data() + static_cast<size_t>(y) * BytesPerScanLine() + 3 * x;
    }

  private:
    // The pixel memory as Qt sees it, in memory order (row 0 first).
    QImage MemoryView() const;
    void InterpolateInto(cDIBSection& d) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> bits_;
};

// Whole size: a negative size argument stands for the picture's own.
inline std::int32_t WholeSize(std::int32_t requested, std::int32_t own)
{
    return requested < 0 ? own : requested;
}

// Bytes of pixel memory of a picture, or -1 when a side is below 1 or the
// total passes kMaxBitmapBytes.
std::int64_t CheckedBitmapBytes(std::int64_t rowBytes, std::int64_t height);

} // namespace zn
