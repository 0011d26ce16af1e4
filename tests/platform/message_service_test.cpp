// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/message_service.h"

namespace zn {
namespace {

// Checks how message boxes are answered without a user. DefaultResultOf works out the answer from
// the box's flags, and ScopedRecordingMessages puts a recording sink in place of the current one
// until its scope ends. That sink keeps each message shown and uses a scripted answer where the
// box has such a button, otherwise the default one.
TEST(MessageSink, DefaultAnswerFollowsTheDefaultButtonBits)
{
    EXPECT_EQ(DefaultResultOf(msg::OKOnly | msg::Exclamation), msg::OK);
    EXPECT_EQ(DefaultResultOf(msg::YesNoCancel | msg::Question), msg::Yes);
    // The bits pick a button by position: of Yes, No and Cancel the second is No. Without them the
    // first button answers.
    EXPECT_EQ(DefaultResultOf(msg::YesNoCancel | msg::DefaultButton2), msg::No);
    EXPECT_EQ(DefaultResultOf(msg::YesNoCancel | msg::DefaultButton3), msg::Cancel);
    EXPECT_EQ(DefaultResultOf(msg::AbortRetryIgnore | msg::DefaultButton3), msg::Ignore);
    EXPECT_EQ(DefaultResultOf(msg::RetryCancel | msg::DefaultButton2), msg::Cancel);
}

TEST(MessageSink, RecordingSinkAnswersFromItsScriptAndRestoresThePreviousSink)
{
    MessageSink* before = &CurrentMessageSink();
    {
        ScopedRecordingMessages rec;
        rec->Answer(msg::No, true);
        MessageReply notice =
            CurrentMessageSink().Show({"Note", "Zenthra", msg::Exclamation, "", false, {}});
        EXPECT_EQ(notice.result, msg::OK) << "a scripted No waits for a box that has No";
        MessageReply first =
            CurrentMessageSink().Show({"Save?", "Zenthra", msg::YesNo, "Ask again", false, {}});
        MessageReply second =
            CurrentMessageSink().Show({"Done", "Zenthra", msg::OKOnly, "", false, {}});
        EXPECT_EQ(first.result, msg::No);
        EXPECT_TRUE(first.checked);
        EXPECT_EQ(second.result, msg::OK);
        ASSERT_EQ(rec->shown.size(), 3u);
        EXPECT_EQ(rec->shown[1].checkBoxText, "Ask again");
        EXPECT_EQ(rec->Last().text, "Done");
    }
    EXPECT_EQ(&CurrentMessageSink(), before);
}

} // namespace
} // namespace zn
