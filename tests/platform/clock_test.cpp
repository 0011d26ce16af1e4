// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/clock.h"

namespace zn {
namespace {

// The process's age runs with the clock: it is positive, no more than the
// time since the machine booted, and grows by the time slept, as a steady
// clock measures it (the kernel keeps the start to a hundredth of a second).
TEST(ProcessStart, AgeGrowsWithTheTimeSlept)
{
    const auto from = std::chrono::steady_clock::now();
    const double before = SecondsSinceProcessStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double after = SecondsSinceProcessStart();
    const double slept =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    timespec boot{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &boot), 0);
    EXPECT_GT(before, 0);
    EXPECT_LE(after, static_cast<double>(boot.tv_sec) + 1);
    EXPECT_NEAR(after - before, slept, 0.03);
}

} // namespace
} // namespace zn
