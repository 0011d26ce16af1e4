// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/time/duration_text.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks how DurationText words a length given in days, with or without a sign. Each table row
// goes through one parameterised test, and the unit shown shrinks with the length, from days to
// seconds.
struct DurationCase {
    const char* name;
    double days;
    bool withSign;
    const char* text;
};
void PrintTo(const DurationCase& c, std::ostream* os)
{
    *os << c.name;
}

class Duration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Duration, Text)
{
    EXPECT_EQ(DurationText(GetParam().days, GetParam().withSign), GetParam().text);
}

// 9.96 is below ten, so it keeps one decimal and reads 10.0, while 12.7 loses its fraction.
// 0.015625 days are 22.5 minutes, hence 22m 30s. Zero is not positive, so it gets the minus.
INSTANTIATE_TEST_SUITE_P(
    Cases, Duration,
    ::testing::Values(DurationCase{"twelve point seven days", 12.7, false, "12 days"},
                      DurationCase{"nine point nine six rounds up", 9.96, false, "10.0 days"},
                      DurationCase{"half a day", 0.5, false, "12h 00m"},
                      DurationCase{"twenty two and a half minutes", 0.015625, false, "22m 30s"},
                      DurationCase{"forty two seconds", 0.00048828125, false, "42 seconds"},
                      DurationCase{"signed positive", 2.5, true, "+2.5 days"},
                      DurationCase{"signed negative", -2.5, true, "-2.5 days"},
                      DurationCase{"signed zero", 0, true, "-0 seconds"}),
    test::NameOfCase{});

} // namespace
} // namespace zn
