// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// Colours are 0x00BBGGRR values. Values handed around may carry the
// palette-relative flag 0x02000000 or be a system colour (high bit set, the
// index of the colour in the low byte); every back end resolves them with
// ResolveColour before use.
using DrawColour = std::int32_t;

inline constexpr DrawColour kPaletteRelative = 0x02000000;
inline constexpr DrawColour kWhite = 0xFFFFFF;
inline constexpr DrawColour kBlack = 0;

// System colour indices used by the program (the high-bit form is
// 0x80000000 | index).
enum SystemColourIndex : std::int32_t {
    scScrollBar = 0,
    scDesktop = 1,
    scWindow = 5,
    scWindowText = 8,
    scButtonFace = 15,
    scButtonShadow = 16,
    scGrayText = 17,
    scButtonText = 18,
    scHighlight = 13,
    scHighlightText = 14,
    scInfoText = 23,
    scInfoBackground = 24,
};

// A system colour value as code holds it: 0x80000000 | index.
constexpr DrawColour SystemColour(std::int32_t index)
{
    return static_cast<DrawColour>(0x80000000u | static_cast<std::uint32_t>(index & 0xFF));
}
bool IsSystemColour(DrawColour colour);
// System colours become their RGB value first; then the value is masked to
// its 24 colour bits (the palette flag and any other high bits go).
DrawColour ResolveColour(DrawColour colour);

} // namespace zn
