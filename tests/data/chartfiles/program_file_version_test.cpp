// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "data/chartfiles/program_file_version.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

std::string U16(std::uint16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string U32(std::uint32_t v)
{
    return U16(static_cast<std::uint16_t>(v & 0xFFFF)) + U16(static_cast<std::uint16_t>(v >> 16));
}

// A program file as far as its version is concerned: "MZ", filler, and a
// version block at `offset` (a multiple of 4, as resources are aligned):
//   +0 wLength, +2 wValueLength (52), +4 wType (0)
//   +6 L"VS_VERSION_INFO\0" (32 bytes), +38 two bytes of padding
//   +40 VS_FIXEDFILEINFO: signature FEEF04BD, structure version,
//       file version MS (major << 16 | minor), LS (build << 16 | revision)
std::string ProgramFile(int major, int minor, int build, int revision, std::size_t offset = 0x400)
{
    std::string bytes = "MZ";
    bytes.resize(offset, '\x90');
    std::string key;
    for (char c : std::string("VS_VERSION_INFO"))
        key += std::string(1, c) + '\0';
    bytes += U16(92) + U16(52) + U16(0) + key + U16(0) + U16(0);
    bytes += U32(0xFEEF04BD) + U32(0x00010000) +
             U32(static_cast<std::uint32_t>(major << 16 | minor)) +
             U32(static_cast<std::uint32_t>(build << 16 | revision));
    bytes.resize(bytes.size() + 36, '\0');
    return bytes;
}

TEST(ProgramFileVersion, ReadsTheFixedFileInformation)
{
    const std::string folder = MakeTempFolder("exe");
    struct Case {
        int major, minor, build, revision;
    };
    for (const Case c : {Case{6, 0, 12, 3}, Case{7, 2, 0, 41}, Case{2, 10, 65535, 1}}) {
        WriteFileBytes(folder + "Zenthra.exe", ProgramFile(c.major, c.minor, c.build, c.revision));
        ProgramFileVersion v;
        ASSERT_TRUE(GetFileVersion(folder + "Zenthra.exe", v)) << c.major;
        EXPECT_EQ(v.Major, c.major);
        EXPECT_EQ(v.Minor, c.minor);
        EXPECT_EQ(v.Build, c.build);
        EXPECT_EQ(v.Revision, c.revision);
    }
}

TEST(ProgramFileVersion, RefusesWhatIsNoVersionedProgram)
{
    const std::string folder = MakeTempFolder("exe");
    ProgramFileVersion v;
    EXPECT_FALSE(GetFileVersion(folder + "missing.exe", v));
    std::string notExe = ProgramFile(6, 0, 0, 0);
    notExe[0] = 'X';
    WriteFileBytes(folder + "a.exe", notExe);
    EXPECT_FALSE(GetFileVersion(folder + "a.exe", v));
    // The key without the fixed information's signature after it.
    std::string unsigned_ = ProgramFile(6, 0, 0, 0);
    unsigned_[0x400 + 40] = 0;
    WriteFileBytes(folder + "b.exe", unsigned_);
    EXPECT_FALSE(GetFileVersion(folder + "b.exe", v));
    // Cut off inside the fixed information.
    WriteFileBytes(folder + "c.exe", ProgramFile(6, 0, 0, 0).substr(0, 0x400 + 48));
    EXPECT_FALSE(GetFileVersion(folder + "c.exe", v));
    WriteFileBytes(folder + "d.exe", "MZ");
    EXPECT_FALSE(GetFileVersion(folder + "d.exe", v));
}

} // namespace
} // namespace zn::test
