// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/process_runner.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how a sound file is handed to an external player, with a recording process runner in
// place of the real launcher. SetWavePlayerCommand sets a command that outlives a test, so the
// fixture clears it after each one.
class WavePlayerTest : public ::testing::Test {
  protected:
    void TearDown() override { SetWavePlayerCommand({}); }
};

// The player is started through the program's process launcher with the
// path as one argument, blanks and shell characters included.
TEST_F(WavePlayerTest, StartsThePlayerWithThePathAsOneArgument)
{
    ScopedRecordingProcessRunner runner;
    std::string dir = test::MakeTempFolder("sound");
    std::string wave = dir + "a b;$(touch x).wav";
    test::WriteFileBytes(wave, "RIFF");
    std::string script = dir + "player.sh";
    // Has to exist and be executable for the player to be accepted; its content plays no part.
    test::WriteFileBytes(script, "#!/bin/sh\n");
    ::chmod(script.c_str(), 0755);
    SetWavePlayerCommand({script, "-q"});

    ASSERT_TRUE(StartWavePlayer(wave));
    ASSERT_EQ(runner->started.size(), 1u);
    EXPECT_EQ(runner->started[0].program, script);
    // The configured options come first and the path last, unsplit and unquoted.
    EXPECT_EQ(runner->started[0].arguments, (std::vector<std::string>{"-q", wave}));
}

TEST_F(WavePlayerTest, RefusesMissingFilesAndMissingPlayers)
{
    ScopedRecordingProcessRunner runner;
    EXPECT_FALSE(StartWavePlayer("/nonexistent/sparkle.wav"));
    std::string dir = test::MakeTempFolder("sound");
    test::WriteFileBytes(dir + "s.wav", "RIFF");
    // The wave file exists this time, so the refusal can only come from the player.
    SetWavePlayerCommand({dir + "no-such-player"});
    EXPECT_FALSE(StartWavePlayer(dir + "s.wav"));
    EXPECT_TRUE(runner->started.empty());
}

} // namespace
} // namespace zn
