// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_text.h"

#include "pages/drawing/glyph_map.h"
#include "ui/search/electional_results_model.h"

namespace zn {

// Sends each glyph byte through the glyph map and decodes the joined result as UTF-8 for Qt.
QString SearchText(const std::string& text)
{
    return QString::fromStdString(MapGlyphBytes(
        text, [](std::uint8_t code) { return TheGlyphMap().Drawn(code).toStdString(); }));
}

} // namespace zn
