// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/aspect_edit_model.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

// Which boxes act on the model when left: the orb boxes by their number,
// the angle and the ratio; never the abbreviation or the description, nor
// a name that only looks like an orb box's.
TEST(AspectEditLeaveBox, OnlyTheBoxesWithARuleAct)
{
    const AspectEditModel model;
    const struct {
        const char* box;
        bool acts;
    } cases[] = {
        {"AspOrb0", true},    {"AspOrb11", true},  {"AspOrb12", false}, {"AspOrb", false},
        {"AspOrb1x", false},  {"AspOrb-1", false}, {"AspectAng", true}, {"txtRatio", true},
        {"AspectAbb", false}, {"FileDesc", false}, {"FileName", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.LeavingBoxActs(c.box), c.acts) << c.box;
    }
}

} // namespace
} // namespace zn
