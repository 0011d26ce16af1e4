// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "ui/main/search_window_actions.h"

namespace zn {
namespace {

// The multi-wheel preview of a found chart: the rings come from the last
// character of the design's extension, at least two.
TEST(SearchWindowActions, PreviewRingsFollowTheDesignExtension)
{
    struct Case {
        const char* design;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"", {4, 9}},           {"Bi.wh2", {4, 9}},
        {"Tri.wh3", {4, 9, 9}}, {"Quinqui.wh5", {4, 9, 9, 9, 9}},
        {"Uni.wh1", {4, 9}},    {"Odd.wh9", {4, 9}},
        {"Plain.whl", {4, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewRingSlots(c.design, 4, 9), c.slots) << c.design;
}

TEST(SearchWindowActions, PreviewDesignNameDropsFolderAndExtension)
{
    EXPECT_EQ(PreviewDesignName("/home/u/Wheels/Standard.wh1"), "Standard");
    EXPECT_EQ(PreviewDesignName("Standard"), "Standard");
}

} // namespace
} // namespace zn
