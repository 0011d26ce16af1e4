// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/glyph_map.h"

#include <fstream>

#include "core/files/folder_paths.h"
#include "platform/program_state.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Turns glyph bytes into drawable Unicode text through a table read from a text file, and picks
// the fonts that text is drawn in. Load fills three parallel arrays indexed by code minus 127;
// ToDrawable and FamilyFor read them. One shared map is filled by the first TheGlyphMap call and
// kept until UseGlyphMapFile marks it stale. FontForText goes through that map, so it can trigger
// the read. The arrays hold 255 - 127 + 1 = 129 entries, so these limits and the array sizes must
// change together.
constexpr int kFirstCode = 127;
constexpr int kLastCode = 255;

// A function static is built on its first call, so start-up code can use it whatever order the
// files are initialised in.
std::string& MapFileOverride()
{
    static std::string path;
    return path;
}

GlyphMap& LoadedMap()
{
    static GlyphMap map;
    return map;
}

bool& MapLoaded()
{
    static bool loaded = false;
    return loaded;
}

std::string DefaultMapPath()
{
    return FolderPaths[fpProgram] + "glyphs/GlyphMap.txt";
}

} // namespace

bool GlyphMap::Load(const std::string& path)
{
    // Cleared before the file is opened, so a failed read leaves no entries of an earlier map.
    drawn_.fill({});
    codePoint_.fill(false);
    family_.fill({});
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (ReadTextLine(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t bar = line.find('|');
        if (bar == std::string::npos)
            continue;
        int code = 0;
        // stoi throws on text without a number and on one too large for int; either way just this
        // line is dropped.
        try {
            code = std::stoi(line.substr(0, bar));
        } catch (const std::exception&) {
            continue;
        }
        if (code < kFirstCode || code > kLastCode)
            continue;
        std::string value = line.substr(bar + 1);
        QString family;
        // The first bar after the code ends the value, so a quoted text cannot hold a bar itself.
        if (const size_t second = value.find('|'); second != std::string::npos) {
            family = QString::fromUtf8(value.substr(second + 1)).trimmed();
            value.erase(second);
        }
        const size_t i = static_cast<size_t>(code - kFirstCode);
        if (value.size() > 2 && value.rfind("U+", 0) == 0) {
            // One code point, or a sequence of them separated by blanks.
            QString drawn;
            bool ok = true;
            for (const QString& part :
                 QString::fromStdString(value).split(' ', Qt::SkipEmptyParts)) {
                bool hex = false;
                const uint cp = part.startsWith("U+") ? part.mid(2).toUInt(&hex, 16) : 0;
                if (!hex || cp == 0 || cp > 0x10FFFF) {
                    // One bad part drops the whole line: nothing is stored until every part has
                    // been read.
                    ok = false;
                    break;
                }
                const char32_t c = cp;
                // fromUcs4 makes a surrogate pair of a code point above U+FFFF, which a single
                // QChar could not hold.
                drawn += QString::fromUcs4(&c, 1);
            }
            if (!ok || drawn.isEmpty())
                continue;
            drawn_[i] = drawn;
            codePoint_[i] = true;
            family_[i] = family;
        } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            drawn_[i] = QString::fromUtf8(value.substr(1, value.size() - 2));
            family_[i] = family;
        }
    }
    return true;
}

QString GlyphMap::Drawn(int code) const
{
    if (code < kFirstCode || code > kLastCode)
        return {};
    return drawn_[static_cast<size_t>(code - kFirstCode)];
}

bool GlyphMap::IsCodePoint(int code) const
{
    if (code < kFirstCode || code > kLastCode)
        return false;
    return codePoint_[static_cast<size_t>(code - kFirstCode)];
}

QString GlyphMap::ToDrawable(const std::string& glyphs) const
{
    QString out;
    for (char c : glyphs) {
        // Where char is signed, byte 200 would arrive as -56 and miss the map; the cast keeps it
        // 200.
        const int code = static_cast<unsigned char>(c);
        if (code >= kFirstCode)
            out += Drawn(code);
        else
            out += QChar(code);
    }
    return out;
}

QString GlyphMap::FamilyFor(const QString& drawn) const
{
    // Lower codes win when several match. The test for an empty drawn form matters because every
    // string contains the empty one.
    for (size_t i = 0; i < family_.size(); ++i)
        if (!family_[i].isEmpty() && !drawn_[i].isEmpty() && drawn.contains(drawn_[i]))
            return family_[i];
    return {};
}

const GlyphMap& TheGlyphMap()
{
    if (!MapLoaded()) {
        const std::string& path = MapFileOverride();
        LoadedMap().Load(path.empty() ? DefaultMapPath() : path);
        // Set even when Load failed, so a missing file is not tried again on each call, until
        // UseGlyphMapFile clears the flag.
        MapLoaded() = true;
    }
    return LoadedMap();
}

void UseGlyphMapFile(const std::string& path)
{
    MapFileOverride() = path;
    // Nothing is read here; the next TheGlyphMap call refills the same object, so references to it
    // then show the new contents.
    MapLoaded() = false;
}

QStringList GlyphFontFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola"),
            QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Symbols 2")};
}

bool IsLogicalGlyphFont(const std::string& name)
{
    return name.empty() || name == "Default" || name == "VU Vozade 3" ||
           name.rfind("KV Sans Serif", 0) == 0 || name.rfind("KV Symbol", 0) == 0 ||
           name == "KV Asteroid 1a" || name == "KvForceTrueType";
}

QFont FontForLogicalName(const std::string& name)
{
    QFont font;
    QStringList families = GlyphFontFamilies();
    // A system name such as "Arial" goes in front, and the glyph families stay behind it for
    // characters it lacks.
    if (!IsLogicalGlyphFont(name))
        families.prepend(QString::fromStdString(name));
    font.setFamilies(families);
    return font;
}

QFont FontForText(const QFont& font, const QString& text)
{
    const QString family = TheGlyphMap().FamilyFor(text);
    if (family.isEmpty())
        return font;
    QFont led = font;
    QStringList families = font.families();
    families.prepend(family);
    led.setFamilies(families);
    return led;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 9, GlyphMapFile, [] { UseGlyphMapFile(""); });

} // namespace zn
