// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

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

} // namespace zn
