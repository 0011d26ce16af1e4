// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/glyph_picker_grid.h"

namespace zn {

// Keeps the picker's shared font name and maps grid pixels to byte codes.
std::string GlyphPickerFont;

int GlyphCodeAt(int x, int y)
{
    const int column = x / kGlyphCell, row = y / kGlyphCell;
    // Division truncates toward zero, so x = -5 gives column 0; only the sign test rejects it.
    if (x < 0 || y < 0 || column >= kGlyphColumns || row >= kGlyphRows)
        return 0;
    return kGlyphFirstCode + row * kGlyphColumns + column;
}

} // namespace zn
