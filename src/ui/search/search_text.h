// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

class QString;

namespace zn {

// A text of the search windows (UTF-8 with glyph bytes between) as the
// controls show it: each glyph byte as the glyph map draws it.
QString SearchText(const std::string& text);

} // namespace zn
