#include "platform/sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/test_env.h"

namespace zn {
namespace {

class WavePlayerTest : public ::testing::Test {
  protected:
    void TearDown() override { SetWavePlayerCommand({}); }
};

// The player gets the path as one argument, blanks and shell characters
// included, and the call returns before the player has finished.
TEST_F(WavePlayerTest, StartsThePlayerWithThePathAsOneArgument)
{
    std::string dir = test::MakeTempFolder("sound");
    std::string wave = dir + "a b;$(touch x).wav";
    test::WriteFileBytes(wave, "RIFF");
    std::string script = dir + "player.sh";
    std::string out = dir + "args.txt";
    test::WriteFileBytes(script, "#!/bin/sh\nsleep 0.2\nprintf '%s|' \"$@\" > '" + out + "'\n");
    ::chmod(script.c_str(), 0755);
    SetWavePlayerCommand({script, "-q"});

    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StartWavePlayer(wave));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    for (int i = 0; i < 100 && test::ReadFileBytes(out).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(test::ReadFileBytes(out), "-q|" + wave + "|");
    struct stat st {};
    EXPECT_NE(::stat((dir + "x").c_str(), &st), 0);
}

TEST_F(WavePlayerTest, RefusesMissingFilesAndMissingPlayers)
{
    EXPECT_FALSE(StartWavePlayer("/nonexistent/sparkle.wav"));
    std::string dir = test::MakeTempFolder("sound");
    test::WriteFileBytes(dir + "s.wav", "RIFF");
    SetWavePlayerCommand({dir + "no-such-player"});
    EXPECT_FALSE(StartWavePlayer(dir + "s.wav"));
}

} // namespace
} // namespace zn
