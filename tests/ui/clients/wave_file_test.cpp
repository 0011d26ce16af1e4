// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/wave_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zn {
namespace {

struct PcmBytesCase {
    int sampleRate;
    int channels;
    std::int32_t ms;
    std::int64_t bytes; // cut to a whole frame
};

TEST(PcmShapeTest, BytesForCutsToWholeFrames)
{
    const PcmBytesCase cases[] = {
        {44100, 1, 1000, 88200},
        {44100, 1, 1, 88},
        {44100, 2, 3, 528}, // 529.2 bytes, frames of 4
        {48000, 2, 0, 0},
        // Eight hours of stereo at 48 kHz: past what 32 bits hold.
        {48000, 2, 8 * 3600 * 1000, std::int64_t{5529600000}},
    };
    for (const PcmBytesCase& c : cases) {
        const PcmShape shape{c.sampleRate, c.channels};
        EXPECT_EQ(shape.BytesFor(c.ms), c.bytes)
            << c.sampleRate << " Hz, " << c.channels << " ch, " << c.ms << " ms";
    }
}

TEST(PcmShapeTest, MsForKeepsLongRecordingsAndStopsAtTheLargestLength)
{
    const PcmShape stereo{48000, 2};
    EXPECT_EQ(stereo.MsFor(192000), 1000);
    EXPECT_EQ(stereo.MsFor(std::int64_t{3221225472}), 16777216); // 3 GB
    EXPECT_EQ(stereo.MsFor(stereo.BytesFor(8 * 3600 * 1000)), 8 * 3600 * 1000);
    // A shape of no rate still divides by one byte a second.
    const PcmShape empty{0, 0};
    EXPECT_EQ(empty.BytesPerSecond(), 1);
    EXPECT_EQ(empty.MsFor(std::int64_t{3000000000}), INT32_MAX);
}

// Samples written as a WAV file come back as they were, in a file only the
// user reads; a build without sound support writes nothing.
TEST(WaveFileTest, SamplesComeBackFromTheFileTheyWereWrittenTo)
{
    const std::string path = std::string(std::getenv("HOME")) + "/take.wav";
    std::string samples;
    for (int i = 0; i < 3000; ++i) { // 1500 stereo frames, more than one chunk of 4096 bytes
        const auto value = static_cast<std::uint16_t>(i * 37);
        samples += static_cast<char>(value & 0xFF);
        samples += static_cast<char>(value >> 8);
    }
    std::size_t given = 0;
    std::string error;
    const bool written = WriteWaveFile(
        path, PcmShape{22050, 2},
        [&](std::size_t maxBytes) {
            const std::string chunk = samples.substr(given, std::min<std::size_t>(maxBytes, 1000));
            given += chunk.size();
            return chunk;
        },
        error);
    if (!written && error.find("no sound support") != std::string::npos) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(written) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    PcmShape shape;
    std::string read;
    ASSERT_TRUE(ReadWaveFile(path, shape, [&](const char* bytes, std::int64_t size) {
        read.append(bytes, static_cast<std::size_t>(size));
    }));
    EXPECT_EQ(shape.sampleRate, 22050);
    EXPECT_EQ(shape.channels, 2);
    EXPECT_EQ(read, samples);
    EXPECT_FALSE(ReadWaveFile(path + ".missing", shape, [](const char*, std::int64_t) {}));
}

} // namespace
} // namespace zn
