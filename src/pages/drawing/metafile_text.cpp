// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/metafile_text.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

#include "pages/drawing/glyph_map.h"
#include "platform/codepage.h"

namespace zn {

bool IsMetafileGlyphRun(const QString& text, const std::string& face)
{
    if (!IsLogicalGlyphFont(face))
        return false;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char('?') && Utf8ToCp1252(text.mid(i, 1).toStdString()) == "?")
            return true;
    return false;
}

std::string MetafileFontFace(const QString& text, const std::string& face)
{
    if (!IsLogicalGlyphFont(face))
        return face;
    const QStringList families = GlyphFontFamilies();
    if (!IsMetafileGlyphRun(text, face))
        return families.first().toStdString();
    const QString named = TheGlyphMap().FamilyFor(text);
    if (!named.isEmpty())
        return named.toStdString();
    // The first installed family that has every symbol of the run; a reader
    // without it falls back as it would for any other face.
    const QList<uint> symbols = text.toUcs4();
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        const QFontMetrics metrics{QFont(family)};
        if (std::all_of(symbols.begin(), symbols.end(),
                        [&metrics](uint c) { return c < 0x80 || metrics.inFontUcs4(c); }))
            return family.toStdString();
    }
    return families.first().toStdString();
}

std::string EncodeMetafileText(const QString& text, const std::string& face)
{
    if (!IsMetafileGlyphRun(text, face))
        return Utf8ToCp1252(text.toStdString());
    // Readers hand text bytes on as they are: UTF-8 reaches an SVG or a
    // screen as the symbols themselves.
    return text.toStdString();
}

QString DecodeMetafileText(const std::string& bytes, const std::string& face)
{
    // Faces of the program's glyph fonts carry glyph codes (metafiles of
    // earlier releases and other programs' files).
    if (IsLogicalGlyphFont(face))
        return TheGlyphMap().ToDrawable(bytes);
    if (GlyphFontFamilies().contains(QString::fromStdString(face)) &&
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
        const QString symbols = QString::fromUtf8(bytes);
        if (!symbols.contains(QChar::ReplacementCharacter))
            return symbols;
    }
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

} // namespace zn
