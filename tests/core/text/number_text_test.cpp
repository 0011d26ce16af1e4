// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/number_text.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Checks the two-digit and general number texts.
TEST(NumberText, TwoDigits)
{
    EXPECT_EQ(TwoDigitText(5), "05");
    EXPECT_EQ(TwoDigitText(12), "12");
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(NumberText, GeneralNumbersHaveALeadingZeroAndAPoint)
{
    EXPECT_EQ(GeneralNumberText(0.05), "0.05");
    EXPECT_EQ(GeneralNumberText(-0.5), "-0.5");
    EXPECT_EQ(GeneralNumberText(12.0), "12");
    // Widened to a double, 0.4f is about 0.400000006, so the text has to be made with single
    // precision to come out as "0.4".
    EXPECT_EQ(GeneralNumberText(0.4f), "0.4");
    EXPECT_EQ(GeneralNumberText(0.05f * 100.0f), "5");
    EXPECT_EQ(GeneralNumberText(0.002737909), "0.002737909");
}

} // namespace
} // namespace zn
