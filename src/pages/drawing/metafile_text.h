#pragma once

#include <QString>

#include <string>

namespace zn {

// Texts in metafiles are single bytes. A run drawn in one of the program's
// glyph fonts that holds a symbol (a character outside Windows-1252) is a
// glyph run: its symbols become the glyph codes 127..255 whose drawn form it
// holds, its letters and digits stay as they are, and its font record names
// the glyph font. Every other run is text: Windows-1252, in a font record that
// names a family other programs have (for the glyph fonts, the text family
// they draw letters with). A character with no byte becomes '?'.
bool IsMetafileGlyphRun(const QString& text, const std::string& face);
std::string MetafileFontFace(const QString& text, const std::string& face);
std::string EncodeMetafileText(const QString& text, const std::string& face);
QString DecodeMetafileText(const std::string& bytes, const std::string& face);

} // namespace zn
