// SPDX-License-Identifier: AGPL-3.0-or-later
// The extra-body glyph list AstGlyphs2.dat as every start reads it, then
// each entry looked up the ways the wheels and reports look it up.
#include <cstdint>
#include <string>

#include "core/files/folder_paths.h"
#include "fuzz_support.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    FolderPaths[fpPointsColors] = fuzz::ScratchFolder();
    fuzz::WriteScratchFile("AstGlyphs2.dat", fuzz::Bytes(data, size));
    CreateGlyphSet();
    const GlyphSet& set = *TheGlyphSet;
    for (std::int16_t e = 1; e <= set.NumExtraPoints() && e <= 64; ++e) {
        (void)set.ExtraAbbr(e);
        (void)set.ExtraIndex(e);
        std::string glyph = set.ExtraChar(e);
        (void)set.GlyphsToText(glyph);
        if (!glyph.empty() && static_cast<unsigned char>(glyph[0]) >= 127)
            (void)set.GlyphToText(glyph);
        (void)set.ExtraCharUpdate(glyph);
    }
    for (int code = 128; code <= 255; ++code) {
        std::string glyph(1, static_cast<char>(code));
        (void)set.ExtraCharUpdate(glyph);
    }
    ResetGlyphSet();
    return 0;
}
