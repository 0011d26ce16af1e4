// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/message_box_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/message_service.h"

namespace zn {
namespace {

// The box on screen and the sinks without a window must agree: the buttons
// a style shows are the ones it offers, and the default button it asks for
// answers what a console run answers.
TEST(MessageBoxRulesTest, TheBoxAgreesWithTheSinksWithoutAWindow)
{
    for (int set = 0; set <= 7; ++set)
        for (int defaultBits : {0, msg::DefaultButton2, msg::DefaultButton3}) {
            const int style = set | msg::Question | defaultBits;
            const std::vector<int> buttons = MessageButtonsOf(style);
            for (int result = msg::OK; result <= msg::No; ++result) {
                const bool shown =
                    std::find(buttons.begin(), buttons.end(), result) != buttons.end();
                EXPECT_EQ(shown, StyleOffers(style, result)) << style << " " << result;
            }
            const std::size_t asked = defaultBits == 0                     ? 0
                                      : defaultBits == msg::DefaultButton2 ? 1
                                                                           : 2;
            if (asked < buttons.size()) {
                EXPECT_EQ(buttons[DefaultButtonIndexOf(style, buttons.size())],
                          DefaultResultOf(style))
                    << style;
            } else {
                EXPECT_EQ(DefaultButtonIndexOf(style, buttons.size()), 0U) << style;
            }
        }
}

TEST(MessageBoxRulesTest, EscapeAnswersCancelOrALoneOK)
{
    struct Case {
        int style;
        int escape;
    };
    const Case cases[] = {
        {msg::OKOnly, msg::OK},
        {msg::OKCancel, msg::Cancel},
        {msg::AbortRetryIgnore, 0},
        {msg::YesNoCancel, msg::Cancel},
        {msg::YesNo, 0},
        {msg::RetryCancel, msg::Cancel},
        {7, msg::OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeResultOf(MessageButtonsOf(c.style)), c.escape) << c.style;
    }
}

} // namespace
} // namespace zn
