// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_state.h"

namespace zn {
namespace {

std::vector<std::string> g_ran;

// Registered out of order, from the lowest layer up, as files may register.
ZN_PROGRAM_STATE_RESET(kResetCore + 1, TestCoreSecond, [] { g_ran.push_back("core 1"); });
ZN_PROGRAM_STATE_RESET(kResetCore + 0, TestCoreFirst, [] { g_ran.push_back("core 0"); });
ZN_PROGRAM_STATE_RESET(kResetCalc + 0, TestCalc, [] { g_ran.push_back("calc"); });
ZN_PROGRAM_STATE_RESET(kResetUi + 0, TestUi, [] { g_ran.push_back("ui"); });

// The windows' state goes first and core last; within a layer, by step.
TEST(ProgramState, ResetsRunFromTheWindowsDownAndByStep)
{
    g_ran.clear();
    ResetProgramState();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"ui", "calc", "core 0", "core 1"}));
    g_ran.clear();
    ResetProgramState();
    EXPECT_EQ(g_ran.size(), 4u) << "each reset once a call";
}

} // namespace
} // namespace zn
