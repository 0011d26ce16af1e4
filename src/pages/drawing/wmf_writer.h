// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/drawing/draw_context.h"

namespace zn {

// Windows metafile record functions written and played here.
enum WmfFunction : std::uint16_t {
    wmfEof = 0x0000,
    wmfSaveDC = 0x001E,
    wmfSetBkColor = 0x0201,
    wmfSetBkMode = 0x0102,
    wmfSetMapMode = 0x0103,
    wmfSetTextColor = 0x0209,
    wmfSetWindowOrg = 0x020B,
    wmfSetWindowExt = 0x020C,
    wmfSetViewportOrg = 0x020D,
    wmfSetViewportExt = 0x020E,
    wmfLineTo = 0x0213,
    wmfMoveTo = 0x0214,
    wmfRestoreDC = 0x0127,
    wmfSelectObject = 0x012D,
    wmfSetTextAlign = 0x012E,
    wmfDeleteObject = 0x01F0,
    wmfCreatePenIndirect = 0x02FA,
    wmfCreateFontIndirect = 0x02FB,
    wmfCreateBrushIndirect = 0x02FC,
    wmfPolygon = 0x0324,
    wmfPolyline = 0x0325,
    wmfIntersectClipRect = 0x0416,
    wmfEllipse = 0x0418,
    wmfFloodFill = 0x0419,
    wmfRectangle = 0x041B,
    wmfRoundRect = 0x061C,
    wmfTextOut = 0x0521,
    wmfArc = 0x0817,
    wmfPie = 0x081A,
    wmfStretchDib = 0x0F43,
};

inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// A picture as a device-independent bitmap: the 40-byte header, then 24-bit
// rows from the bottom up, each padded to four bytes.
std::string EncodeDib(const QImage& image);
QImage DecodeDib(const std::string& bytes);

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr int kPlaceableHeaderSize = 22;
inline constexpr std::int16_t kMapModeAnisotropic = 8;

// The 22-byte placeable header: key, handle 0, the bounding box in logical
// units, the logical units per inch, reserved 0 and the checksum (the XOR of
// the ten words before it).
std::string PlaceableHeader(std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch);
std::uint16_t PlaceableChecksum(const std::string& header);

// Records what is drawn as a Windows metafile of the calls the pages make:
// pens, brushes and fonts are created when a shape first needs them and the
// one they replace is deleted only once nothing selects it; clipping is
// bracketed by SaveDC and RestoreDC. Coordinates are logical units of the
// window the page is drawn in; metafile coordinates are 16-bit, so values
// beyond that range are held at its ends rather than wrapped; the viewport
// extent is the window extent. Texts are written as metafile_text.h says. Images
// are stretched device-independent bitmaps of 24 bits (alpha is dropped).
class WmfDrawContext final : public DrawContext {
  public:
    // A page of window extent width x height logical units at a resolution.
    WmfDrawContext(std::int32_t width, std::int32_t height, int unitsPerInch);
    DeviceCaps Caps() const override { return caps_; }

    // The metafile (header and records, ending with the end record); the
    // context takes no more calls afterwards.
    std::string Finish();
    // The placeable form: the header (bounding box = the window extent, an
    // inch = the units per inch) followed by the metafile.
    std::string FinishPlaceable();

  protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoPolyline(const QPolygon& points) override;
    void DoPolygon(const QPolygon& points) override;
    void DoRectangle(const DeviceBox& box) override;
    void DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                          std::int32_t ellipseHeight) override;
    void DoEllipse(const DeviceBox& box) override;
    void DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie) override;
    void DoFillRectangle(const DeviceBox& box, DrawColour colour) override;
    bool DoFloodFill(QPoint seed, DrawColour border) override;
    void DoText(QPoint at, const QString& text) override;
    void DoImage(const DeviceBox& box, const QImage& image) override;

  private:
    enum Slot { kPen, kBrush, kFont };
    void Record(std::uint16_t function, const std::vector<std::uint16_t>& params);
    // `face` is the font record's face for a text call (see MetafileFontFace).
    void Sync(bool forText, const std::string& face = {});
    void SyncClip();
    void SelectObjectOf(Slot slot, std::uint16_t function,
                        const std::vector<std::uint16_t>& params);
    int FreeIndex();
    void Unused(int index);
    void DeleteUnused();

    DeviceCaps caps_;
    std::int32_t width_;
    std::int32_t height_;
    std::string records_;
    std::uint32_t maxRecordWords_ = 0;
    bool finished_ = false;

    // What the metafile's context holds now.
    std::vector<bool> used_;         // object table
    int selected_[3] = {-1, -1, -1}; // object index per slot, -1 stock
    PenSpec pen_;
    BrushSpec brush_;
    FontRequest font_;
    bool penKnown_ = false, brushKnown_ = false, fontKnown_ = false;
    std::uint32_t align_ = 0;
    DrawColour textColour_ = 0, backColour_ = 0xFFFFFF;
    std::int16_t backMode_ = bkOpaque;
    std::optional<DeviceBox> clip_;
    // Objects selected when the clip's SaveDC was written: the saved state
    // refers to them, so they are deleted only after the RestoreDC.
    std::vector<int> pinned_;
    int pinnedSelection_[3] = {-1, -1, -1};
    std::uint32_t savedAlign_ = 0;
    DrawColour savedTextColour_ = 0, savedBackColour_ = 0xFFFFFF;
    std::int16_t savedBackMode_ = bkOpaque;
    std::vector<int> unused_;
};

} // namespace zn
