// SPDX-License-Identifier: AGPL-3.0-or-later
// The glyph definition file (glyphs/GlyphMap.txt: code|U+XXXX or code|"text")
// loaded, every code drawn as text and every drawn text written into a
// metafile and read back.
#include <QGuiApplication>

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/metafile_text.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Metafile glyph runs choose an installed font that has every symbol,
    // and the font database wants an application.
    static int argc = 1;
    static char name[] = "fuzz_glyph_map";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    const std::string path = fuzz::WriteScratchFile("GlyphMap.txt", fuzz::Bytes(data, size));
    UseGlyphMapFile(path);
    const GlyphMap& map = TheGlyphMap();
    std::string all;
    for (int code = 127; code <= 255; ++code) {
        (void)map.Drawn(code);
        all.push_back(static_cast<char>(code));
    }
    const QString drawn = map.ToDrawable(all);
    const std::string bytes = EncodeMetafileText(drawn, "KV Symbol");
    (void)DecodeMetafileText(bytes, MetafileFontFace(drawn, "KV Symbol"));
    UseGlyphMapFile("");
    return 0;
}
