// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/drawing/draw_context.h"

namespace zn {

// What a metafile says about itself.
struct WmfInfo {
    bool Placeable = false;
    DeviceBox Bounds; // placeable header's box (logical units)
    std::uint16_t UnitsPerInch = 0;
    bool ChecksumOk = false;
    QSize WindowExtent;          // from the records; empty when none
    std::uint32_t SizeWords = 0; // the metafile header's size
    std::uint16_t ObjectCount = 0;
};

// Reads the headers of a Windows metafile (with or without the placeable
// header); false when the bytes are not one.
bool ReadWmfInfo(const std::string& bytes, WmfInfo& info);

// Plays a Windows metafile of the records the metafile writer writes onto a
// context, its window extent mapped onto the box. Records of other kinds are
// skipped. The context's state is saved and restored around the playing, and
// every object the metafile created is freed at its end. False when the
// bytes are not a metafile or a record runs past the end.
bool PlayWmf(const std::string& bytes, DrawContext& dc, const DeviceBox& target);

} // namespace zn
