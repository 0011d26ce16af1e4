#pragma once

#include <QString>

#include <string>

namespace zn {

// Texts in metafiles are single bytes: Windows-1252 for text fonts; for the
// program's glyph fonts the glyph codes 127..255 whose drawn form the text
// holds, so that a metafile carries glyphs as the glyph font defines them.
// A character with no byte becomes '?'.
std::string EncodeMetafileText(const QString& text, const std::string& face);
QString DecodeMetafileText(const std::string& bytes, const std::string& face);

} // namespace zn
