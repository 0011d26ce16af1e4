// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/text_input_rules.h"

#include <gtest/gtest.h>

#include "ui/common/user_input_model.h"

namespace zn {
namespace {

// Only the purposes whose values the dialog reads and remembers reach it;
// the margins (asked by their own window) and unknown numbers are plain
// texts.
TEST(TextInputRulesTest, TheDialogRunsOnlyThePurposesItKnows)
{
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {kInputText, kInputText},
        {kInputSearch, kInputSearch},
        {2, kInputText},
        {kInputProgRate, kInputProgRate},
        {kInputDirRate, kInputDirRate},
        {kInputDirArc, kInputDirArc},
        {kInputMargins, kInputText},
        {kInputLongBase, kInputLongBase},
        {kInputMidpointOrb, kInputMidpointOrb},
        {9, kInputText},
        {-1, kInputText},
    };
    for (const auto& [requested, run] : cases) {
        EXPECT_EQ(TextInputDialogPurpose(requested), run) << requested;
    }
}

TEST(TextInputRulesTest, PlainAndSearchTextsComeBackAsTyped)
{
    UserInputResult = "as typed";
    EXPECT_EQ(TextInputAnswer(kInputText, "rewritten"), "as typed");
    EXPECT_EQ(TextInputAnswer(kInputSearch, "rewritten"), "as typed");
    EXPECT_EQ(TextInputAnswer(kInputDirArc, "1.5"), "1.5");
    UserInputResult.clear();
    EXPECT_EQ(TextInputCaption({"", "Name?", "", 0}), "User Input");
    EXPECT_EQ(TextInputCaption({"Rename", "Name?", "", 0}), "Rename");
}

} // namespace
} // namespace zn
