#include "pages/drawing/metafile_text.h"

#include "pages/drawing/glyph_map.h"
#include "platform/codepage.h"

namespace zn {

std::string EncodeMetafileText(const QString& text, const std::string& face)
{
    if (!IsLogicalGlyphFont(face))
        return Utf8ToCp1252(text.toStdString());
    const GlyphMap& map = TheGlyphMap();
    std::string out;
    int i = 0;
    while (i < text.size()) {
        int found = 0;
        int length = 0;
        for (int code = 127; code <= 255; ++code) {
            const QString drawn = map.Drawn(code);
            if (!drawn.isEmpty() && drawn.size() > length && text.mid(i, drawn.size()) == drawn) {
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
