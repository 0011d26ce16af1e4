// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// A font as the font manager decides it, before it becomes a QFont: the face
// (a logical name of the program or a system family), the character height
// and average width in device pixels, weight, italic and the turn. Sizes are
// pixels of the device the font is made for.
struct FontRequest {
    std::string Face;
    int Height = 0; // character height, pixels (> 0)
    int Width = 0;  // average character width, pixels; 0 = natural
    int Weight = 0; // 0 default, 700 bold, 100 thin (CSS scale)
    bool Italic = false;
    int Escapement = 0; // tenths of a degree, counter-clockwise
    int CharSet = 1;    // 1 text, 2 symbol (the bitmap twin's)
    int PitchAndFamily = 0;
    int OutPrecision = 0; // 7: outline fonts only
    int ClipPrecision = 0;

    bool operator==(const FontRequest&) const = default;
};

} // namespace zn
