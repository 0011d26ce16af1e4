// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/helper_libs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/build_info.h"

#include "platform/paths.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks a set of small helpers: short file names, registry values kept in an ini file, speech and
// download services that can be absent, and the version of an executable. SetRegValue writes to
// the file at RegistryFilePath, which the tests also read or replace directly, so that file is
// shared state. The speech functions pass their calls to the service installed last; the test that
// installs one takes it out again, because another expects none.
TEST(HelperLibs, ShortNameIsThePathItself)
{
    // Starts as 255 NUL characters. The comparison covers the length too, so the call has to
    // shrink the buffer to the path.
    std::string buffer(255, '\0');
    GetShortFileName("/home/a user/Zenthra User Files/Charts/", buffer);
    EXPECT_EQ(buffer, "/home/a user/Zenthra User Files/Charts/");
}

TEST(HelperLibs, RegistryValuesLiveInOurIniFile)
{
    EXPECT_EQ(RegistryFilePath(),
              SpecialFolderPath(SpecialFolder::RoamingAppData) + "Kelvane/Zenthra/v9/Registry.ini");
    ASSERT_TRUE(SetRegValue("Software\\Lumivar", "Start", "Report", "natal.lrp"));
    // Writing the same name again replaces the value, so the file below has one Report line and
    // not two.
    ASSERT_TRUE(SetRegValue("Software\\Lumivar", "Start", "Report", "transits.lrp"));
    EXPECT_EQ(GetRegValue("Software\\Lumivar", "Start", "Report"), "transits.lrp");
    EXPECT_EQ(GetRegValue("Software\\Lumivar", "Start", "Missing", "none"), "none");
    EXPECT_EQ(test::ReadFileBytes(RegistryFilePath()),
              "[Software\\Lumivar\\Start]\r\nReport=transits.lrp\r\n");
}

TEST(HelperLibs, RegistryReaderTrimsCutsAtNulAndIsEmptyOnFailure)
{
    using namespace std::string_literals;
    // The s suffix at the end makes this a std::string of full length; as a plain C string the
    // text would stop at the NUL inside Cut.
    test::WriteFileBytes(RegistryFilePath(), "[Software\\Kelvane\\Zenthra]\r\n"
                                             "Flag=1\r\n"
                                             "Padded=  C:\\Program Files  \r\n"
                                             "Cut=left\0right\r\n"
                                             "Blank=   \r\n"
                                             "[HKEY_LOCAL_MACHINE\\Software\\Lumivar]\r\n"
                                             "Path=/opt/lumivar\r\n"s);
    const Registry64 registry;
    // Keys of the current user are sections under their plain names, while those of the local
    // machine carry the root's name in front. So Path is found under kLocalMachine, and the same
    // key and value under another root give an empty string.
    struct Case {
        std::uint32_t root;
        const char *key, *value, *expected;
    } cases[] = {
        {Registry64::kCurrentUser, "Software\\Kelvane\\Zenthra", "Flag", "1"},
        {Registry64::kCurrentUser, "Software\\Kelvane\\Zenthra", "Padded", "C:\\Program Files"},
        {Registry64::kCurrentUser, "Software\\Kelvane\\Zenthra", "Cut", "left"},
        {Registry64::kCurrentUser, "Software\\Kelvane\\Zenthra", "Blank", ""},
        {Registry64::kCurrentUser, "Software\\Kelvane\\Zenthra", "Missing", ""},
        {Registry64::kCurrentUser, "Software\\Missing", "Flag", ""},
        {Registry64::kLocalMachine, "Software\\Lumivar", "Path", "/opt/lumivar"},
        {Registry64::kCurrentUser, "Software\\Lumivar", "Path", ""},
        {0x80000005, "Software\\Lumivar", "Path", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.GetRegVal(c.root, c.key, c.value), c.expected)
            << c.key << " " << c.value;
        EXPECT_EQ(ReadRegValue(c.root, c.key, c.value), c.expected) << c.key << " " << c.value;
    }
}

TEST(HelperLibs, MissingServicesReportNotAvailable)
{
    EXPECT_EQ(SpeechInit(), 0);
    EXPECT_EQ(SpeakText("hello"), -1);
    std::string error;
    std::string target = test::MakeTempFolder("dl") + "ZN_Ver.ini";
    EXPECT_FALSE(GetInternetFile("https://example.invalid/ZN_Ver.ini", target, {}, &error));
    EXPECT_EQ(error, kServiceNotAvailable);
    EXPECT_TRUE(test::ReadFileBytes(target).empty());
}

// Keeps the last text and counts the stops, so the test can see what the free functions pass on.
class FakeSpeech : public SpeechService {
  public:
    bool Available() override { return true; }
    int16_t Speak(const std::string& text) override
    {
        spoken = text;
        return 0;
    }
    void Stop() override { ++stops; }
    std::string spoken;
    int stops = 0;
};

TEST(HelperLibs, InstalledServiceIsUsed)
{
    auto speech = std::make_shared<FakeSpeech>();
    InstallSpeechService(speech);
    EXPECT_NE(SpeechInit(), 0);
    EXPECT_EQ(SpeakText("Sun trine Moon"), 0);
    EXPECT_EQ(speech->spoken, "Sun trine Moon");
    StopSpeaking();
    EXPECT_EQ(speech->stops, 1);
    InstallSpeechService(nullptr);
    StopSpeaking(); // nothing installed: nothing to stop
    EXPECT_EQ(SpeechInit(), 0);
}

TEST(HelperLibs, OnlyOurOwnExecutableHasAVersion)
{
    int major = 0, minor = 0, revision = 0;
    // The text has three parts and the file version four fields: the third part belongs in the
    // last field and the third field is 0, so 9.1.5 would read as 9, 1, 0, 5.
    ASSERT_EQ(std::sscanf(BuiltVersionText(), "%d.%d.%d", &major, &minor, &revision), 3);
    struct Case {
        std::string path;
        bool ours;
    };
    // /proc/self/exe is a link to the running program; both the link and its target have to be
    // recognised.
    const Case cases[] = {{"/proc/self/exe", true},
                          {std::filesystem::read_symlink("/proc/self/exe").string(), true},
                          {"/bin/sh", false},
                          {"/no/such/program", false},
                          {"", false}};
    for (const Case& c : cases) {
        // Starts at 7, so a refused path has to clear the fields rather than leave them alone.
        int32_t v[4] = {7, 7, 7, 7};
        EXPECT_EQ(GetFileVersion(c.path, v[0], v[1], v[2], v[3]), c.ours) << c.path;
        if (c.ours) {
            EXPECT_EQ(v[0], major) << c.path;
            EXPECT_EQ(v[1], minor) << c.path;
            EXPECT_EQ(v[2], 0) << c.path;
            EXPECT_EQ(v[3], revision) << c.path;
        } else {
            for (int32_t field : v)
                EXPECT_EQ(field, 0) << c.path;
        }
    }
}

} // namespace
} // namespace zn
