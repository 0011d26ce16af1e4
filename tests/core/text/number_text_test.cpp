#include "core/text/number_text.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(NumberText, TwoDigits)
{
    EXPECT_EQ(TwoDigitText(5), "05");
    EXPECT_EQ(TwoDigitText(12), "12");
}

} // namespace
} // namespace zn
