// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/messages/text_input.h"

namespace zn {
namespace {

// Checks that a question to the user goes through the installed text input: AskUserText returns
// true and replaces the caller's text on a confirmed answer, and otherwise leaves it alone.
// ScopedRecordingTextInput plays back the scripted answers and keeps the questions asked.
TEST(TextInputTest, ConfirmedTextReplacesTheProposedOne)
{
    ScopedRecordingTextInput input;
    input->Confirm("Wheels");
    std::string text = "New Category";
    EXPECT_TRUE(AskUserText("New Page Category", "Enter a new Page Category name", text));
    EXPECT_EQ(text, "Wheels");
    ASSERT_EQ(input->asked.size(), 1u);
    EXPECT_EQ(input->asked[0].title, "New Page Category");
    EXPECT_EQ(input->asked[0].prompt, "Enter a new Page Category name");
    EXPECT_EQ(input->asked[0].proposed, "New Category");
}

TEST(TextInputTest, CancelLeavesTheTextAlone)
{
    ScopedRecordingTextInput input;
    input->Cancel();
    std::string text = "Old";
    EXPECT_FALSE(AskUserText("Rename Category", "Rename this Category", text));
    EXPECT_EQ(text, "Old");
    EXPECT_FALSE(AskUserText("Rename Category", "Rename this Category", text)); // script empty
    EXPECT_EQ(text, "Old");
}

TEST(TextInputTest, WithoutAnInstalledDialogEveryQuestionIsCancelled)
{
    // Set explicitly, so the result does not depend on what was installed before this test ran.
    InstallTextInput(nullptr);
    std::string text = "Kept";
    EXPECT_FALSE(AskUserText("New Page", "Enter the new page name", text));
    EXPECT_EQ(text, "Kept");
}

} // namespace
} // namespace zn
