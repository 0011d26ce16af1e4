// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string_view>

namespace zn {

// Case-insensitive comparison in dictionary order: letters compare without
// regard to case or accents first ("a" = "A", "é" sorts with "e", "æ" as
// "ae"), then accents decide; the result is < 0, 0 or > 0.
int CompareTextNoCase(std::string_view a, std::string_view b);

} // namespace zn
