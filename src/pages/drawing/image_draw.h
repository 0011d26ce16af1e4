// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <string>

#include "pages/drawing/draw_context.h"

namespace zn {

// Picture files drawn into a rectangle of a context, and picture files of
// other types turned into Windows bitmap files. Coordinates are the
// context's device units.

// The callers of ConvertImageToBmp, each with its own remembered source.
enum ConvertSlot : int {
    csMainBackground = 1,  // "~ZNBack.bm~" in the local application data folder
    csChartBackground = 2, // "~ZNView.bm~" in the program folder
    csGraphicObject = 3,   // "~ZNTempG.bmp" in the temporary folder
};

// Draws a picture file into `rect`, chosen by its extension (compared in
// upper case): WMF (left out of metafile pages), JPG/JPEG, BMP, any other
// type the image readers know drawn as decoded. A missing file draws
// nothing.
void DrawImageFile(DrawContext& dc, const std::string& path, const DeviceBox& rect);
// A background picture file over a rectangle, stretched or tiled from its
// top left corner, whatever its type (BMP headers are checked first), drawn
// straight from the decoded picture: nothing is written to disk. `slot`
// names the background it is. A missing or unreadable file draws nothing.
void DrawBackgroundPicture(DrawContext& dc, const std::string& path, const DeviceBox& rect,
                           bool tile, int slot);
// A JPEG file stretched into the rectangle, or tiled at its own size.
void DrawJpgFile(const std::string& path, DrawContext& dc, const DeviceBox& rect,
                 std::int32_t tile);
// A Windows bitmap file stretched into the rectangle or tiled. The headers
// are checked before the picture is decoded: a file that is no bitmap, whose
// offsets pass its size or whose picture is too large draws nothing.
void DrawBmpFile(const std::string& path, DrawContext& dc, const DeviceBox& rect, bool tile);
// Writes `source` as a bitmap file at `destination` unless the slot last
// converted the same source (path, modification time and size) and the
// destination still exists. False for a missing or unreadable source or a
// destination that cannot be written (nothing is remembered then).
bool ConvertImageToBmp(const std::string& source, const std::string& destination, int slot);
// Writes the whole picture stretched to width x height pixels (proportions
// not kept) as a bitmap file. False for a missing or unreadable source, a
// size below 1 or above 32767, or a file that cannot be written.
bool ScaleImageToBmp(const std::string& source, const std::string& destination, std::int32_t width,
                     std::int32_t height);

// The destination file of each slot.
std::string ConvertDestination(int slot);

// What a bitmap file's headers say; Valid only when they fit together.
struct BmpHeaderInfo {
    bool Valid = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0; // negative: top-down
    std::uint16_t BitsPerPixel = 0;
    std::uint32_t PixelOffset = 0;
};
BmpHeaderInfo ReadBmpHeaders(const std::string& bytes);

// Forgets the remembered sources (a new run; tests).
void ResetImageDraw();

// The tiles of a picture of tileW x tileH over a rectangle: columns and rows
// = rect side / tile side (floor) + 1; none for an empty tile.
struct TileGrid {
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
};
TileGrid TilesFor(const DeviceBox& rect, std::int32_t tileW, std::int32_t tileH);

} // namespace zn
