// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/aspects/aspect_set.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/tables/vocabulary.h"
#include "pages/fonts/glyph_set.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {

// A glyph set over the shipped sign and point abbreviations, the standard
// aspect set and a private settings file and Points & Colors folder.
class GlyphSetTest : public ::testing::Test {
  protected:
    // The settings file, folders and abbreviation tables are globals, so the reset comes first and
    // the values set after it stand. No glyph set is created here.
    void SetUp() override
    {
        ResetProgramState();
        folder_ = MakeTempFolder("glyphs");
        MainSettingsFile = folder_ + "Zenthra9.ini";
        FolderPaths[fpPointsColors] = folder_;
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        const char* signs[] = {"",   "Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                               "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
        // Slot 0 is only a filler that keeps the numbering from 1, so signs[10] is "Cp".
        for (int s = 1; s <= 12; ++s)
            SignAbbreviations[static_cast<size_t>(s)] = signs[s];
        // Each point gets a distinct text first, such as "P36"; the named points then replace
        // theirs, so this loop has to run before them.
        for (int p = 0; p <= 50; ++p)
            PointAbbreviations[static_cast<size_t>(p)] = "P" + std::to_string(p);
        PointAbbreviations[1] = "Mon";
        PointAbbreviations[3] = "Sun";
        PointAbbreviations[10] = "Ura";
        PointAbbreviations[11] = "Nep";
        PointAbbreviations[12] = "Plu";
        PointAbbreviations[50] = "Eri";
        MakeStandardAspectSet(CurrentAspectSet);
        WriteFileBytes(folder_ + "AstGlyphs2.dat", "# none\r\n");
    }
    void TearDown() override { ResetProgramState(); }

    // Called by the test itself, so that it can first write settings or replace AstGlyphs2.dat,
    // which are read on creation.
    GlyphSet& Init()
    {
        CreateGlyphSet();
        return *TheGlyphSet;
    }

    static std::string C(int code) { return std::string(1, static_cast<char>(code)); }

    std::string folder_;
};

} // namespace zn::test
