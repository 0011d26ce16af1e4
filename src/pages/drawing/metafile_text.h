// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace zn {

// Texts in metafiles are single bytes. A run drawn in one of the program's
// glyph fonts that holds a symbol (a character outside Windows-1252) is a
// glyph run: it is written as UTF-8 in a family that has its symbols (DejaVu
// Sans, Symbola, ...), which readers pass on as the symbols themselves. Every
// other run is text: Windows-1252, in a font record that names a family other
// programs have (for the glyph fonts, the text family they draw letters with).
// A character with no byte becomes '?'. Reading back, a glyph font's face
// means glyph codes 127..255 (files of earlier releases), a glyph family's
// face with valid multi-byte UTF-8 means symbols.
bool IsMetafileGlyphRun(const QString& text, const std::string& face);
std::string MetafileFontFace(const QString& text, const std::string& face);
std::string EncodeMetafileText(const QString& text, const std::string& face);
QString DecodeMetafileText(const std::string& bytes, const std::string& face);

} // namespace zn
