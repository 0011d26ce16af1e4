// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ui/places/atlas_hand_back.h"

namespace zn {
namespace {

TEST(AtlasHandBackRules, CallerNamesChooseWhoTakesTheResult)
{
    struct Row {
        std::string caller;
        AtlasHandBack handBack;
    };
    const Row rows[] = {
        {"ChartEntry", AtlasHandBack::EntryWindow},
        {"SubsidEntry   ", AtlasHandBack::EntryWindow}, // as a fixed-width field holds it
        {" EventEntry", AtlasHandBack::Nobody},
        {"chartentry", AtlasHandBack::Nobody},
        {"frmCalOptions", AtlasHandBack::PlaceBoxes},
        {"DynamicEntry", AtlasHandBack::PlaceBoxes},
        {"frmPrefs", AtlasHandBack::Favourite},
        {"MainMenu ", AtlasHandBack::DefaultPlace},
        {"", AtlasHandBack::Nobody},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AtlasHandBackFor(row.caller), row.handBack) << '"' << row.caller << '"';
    }
}

// The main window keeps nothing from a look-up that found no place, and
// the dialog stays open; the other callers' results are always taken.
TEST(AtlasHandBackRules, AnEmptyResultIsNoDefaultPlace)
{
    const AcsDataModel empty;
    EXPECT_FALSE(KeepAtlasPlace(AtlasHandBack::DefaultPlace, empty));
    EXPECT_TRUE(KeepAtlasPlace(AtlasHandBack::Nobody, empty));
}

} // namespace
} // namespace zn
