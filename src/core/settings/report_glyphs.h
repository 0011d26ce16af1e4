// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace zn {

// What the report writers take from the glyph set and the font manager. The
// command that makes a report hands it in with the report's settings; the
// program's answers read the managers at every call, so a changed glyph
// shows in the next report. An empty one answers nothing: with the report
// glyph switch off symbols are written as their abbreviations, and the
// report fonts have no names.
struct ReportGlyphs {
    // The report font of kind 1 (printer font), 2 (standard glyph font) or
    // 3 (standard astrological font).
    std::function<std::string(int kind)> font;
    std::function<std::string(int point)> point; // 0..50
    std::function<std::string(int sign)> sign;   // 1..12
    // The plain text of a glyph code (127..255).
    std::function<std::string(int code)> glyphText;
    // An extra point of the current point selection (point number - 50):
    // its glyph characters, abbreviation and glyph font name; false when the
    // number is outside the table.
    std::function<bool(int record, std::string& glyph, std::string& abbreviation,
                       std::string& glyphFont)>
        extraPoint;
};

} // namespace zn
