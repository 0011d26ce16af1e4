#include "pages/drawing/metafile_text.h"

#include "pages/drawing/glyph_map.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// A drawn form that starts with a character outside Windows-1252: a symbol
// that only the glyph code can carry. Drawn forms of plain letters ("Sp",
// "d") are text and stay text.
bool IsSymbolForm(const QString& drawn)
{
    return !drawn.isEmpty() && Utf8ToCp1252(drawn.left(1).toStdString()) == "?" &&
           drawn.at(0) != QLatin1Char('?');
}

} // namespace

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
    if (!IsLogicalGlyphFont(face) || IsMetafileGlyphRun(text, face))
        return face;
    return GlyphFontFamilies().first().toStdString();
}

std::string EncodeMetafileText(const QString& text, const std::string& face)
{
    if (!IsMetafileGlyphRun(text, face))
        return Utf8ToCp1252(text.toStdString());
    const GlyphMap& map = TheGlyphMap();
    std::string out;
    int i = 0;
    while (i < text.size()) {
        int found = 0;
        int length = 0;
        for (int code = 127; code <= 255; ++code) {
            const QString drawn = map.Drawn(code);
            if (IsSymbolForm(drawn) && drawn.size() > length &&
                text.mid(i, drawn.size()) == drawn) {
                found = code;
                length = static_cast<int>(drawn.size());
            }
        }
        if (found != 0) {
            out.push_back(static_cast<char>(found));
            i += length;
        } else {
            out += Utf8ToCp1252(text.mid(i, 1).toStdString());
            ++i;
        }
    }
    return out;
}

QString DecodeMetafileText(const std::string& bytes, const std::string& face)
{
    if (IsLogicalGlyphFont(face))
        return TheGlyphMap().ToDrawable(bytes);
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

} // namespace zn
