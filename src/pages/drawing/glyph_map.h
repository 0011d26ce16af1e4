// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

namespace zn {

// What is drawn for each glyph code 127..255: a Unicode character, or a short
// text where Unicode has no symbol, read from the map file
// (resources/glyphs/GlyphMap.txt: "code|U+2648" or "code|\"SE\""). A code
// may name the typeface it is drawn in ("code|U+2651 U+FE0E|Symbola"): where
// Unicode has one character for two forms of a symbol, the second form is
// that character in another typeface, marked by a sequence of its own.
class GlyphMap {
  public:
    // Reads a map file; false (and an empty map) when it cannot be read.
    bool Load(const std::string& path);
    // The drawn form of one code; empty when the code is not mapped.
    QString Drawn(int code) const;
    // True when the code maps to a Unicode symbol rather than a text.
    bool IsCodePoint(int code) const;
    // Glyph bytes to drawable text: codes 127..255 through the map, other
    // bytes as the Windows-1252 characters they are.
    QString ToDrawable(const std::string& glyphs) const;
    // The typeface a drawn text asks for: that of the first code with a
    // typeface of its own whose drawn form the text holds; empty: none.
    QString FamilyFor(const QString& drawn) const;

  private:
    std::array<QString, 129> drawn_{};
    std::array<bool, 129> codePoint_{};
    std::array<QString, 129> family_{};
};

// The map of the program folder's glyph map file, read on first use.
const GlyphMap& TheGlyphMap();
// Reads the map from another file (tests); "" returns to the program's file.
void UseGlyphMapFile(const std::string& path);

// The families that draw text and glyphs, in order: DejaVu Sans for text,
// Symbola, then Noto Sans Symbols 2 for what the first lacks.
QStringList GlyphFontFamilies();
// The logical names of the program's own fonts ("VU Vozade 3", "KV Sans
// Serif 3", "KV Asteroid 1a", "Default") map to the family list; any other
// name is used as the system names it, then the list.
QFont FontForLogicalName(const std::string& name);
bool IsLogicalGlyphFont(const std::string& name);
// The font a text is drawn and measured in: `font`, led by the typeface the
// glyph map names for a symbol the text holds.
QFont FontForText(const QFont& font, const QString& text);

} // namespace zn
