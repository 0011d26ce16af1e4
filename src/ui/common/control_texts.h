// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/common/window_placement_rules.h"

namespace zn {

// The texts the control helpers (control_helpers.h) put in their controls.

// One text per value that is not -999: style 0 the general number, 1 signed
// degrees with marks, 2 a zodiac position.
std::vector<std::string> ValueListTexts(const std::vector<double>& values, int style);

// The text cut to fit with "..." after the characters kept, where `tooWide`
// tells whether a text is wider than the room; at least one character stays,
// so a text that never fits comes back as its first character and "..." (a
// one-character text unchanged).
std::string ElidedToFit(const std::string& text,
                        const std::function<bool(const std::u32string&)>& tooWide);

// Where a control's label is printed beside it: position 0 left of it, 1
// right of it (led by a space), 2 above and 3 below it, centred; nothing for
// another position. `textWidth` is the label's width, `spacedWidth` its
// width with a space after it, `lineHeight` the font's height.
struct PrintedLabelSpot {
    bool drawn = false;
    int x = 0, y = 0;
    bool spaceBefore = false;
};
PrintedLabelSpot PrintedLabelPlace(int position, const PixelArea& control, int textWidth,
                                   int spacedWidth, int lineHeight);

} // namespace zn
