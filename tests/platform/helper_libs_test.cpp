#include "platform/helper_libs.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "support/test_env.h"

namespace zn {
namespace {

TEST(HelperLibs, ShortNameIsThePathItself)
{
    std::string buffer(255, '\0');
    GetShortFileName("/home/a user/Zenthra User Files/Charts/", buffer);
    EXPECT_EQ(buffer, "/home/a user/Zenthra User Files/Charts/");
}

TEST(HelperLibs, RegistryValuesLiveInOurIniFile)
{
    EXPECT_EQ(RegistryFilePath(),
              SpecialFolderPath(SpecialFolder::RoamingAppData) + "Kelvane/Zenthra/v9/Registry.ini");
    ASSERT_TRUE(SetRegValue("Software\\Lumivar", "Start", "Report", "natal.lrp"));
    ASSERT_TRUE(SetRegValue("Software\\Lumivar", "Start", "Report", "transits.lrp"));
    EXPECT_EQ(GetRegValue("Software\\Lumivar", "Start", "Report"), "transits.lrp");
    EXPECT_EQ(GetRegValue("Software\\Lumivar", "Start", "Missing", "none"), "none");
    EXPECT_EQ(test::ReadFileBytes(RegistryFilePath()),
              "[Software\\Lumivar\\Start]\r\nReport=transits.lrp\r\n");
}

TEST(HelperLibs, RegistryReaderTrimsCutsAtNulAndIsEmptyOnFailure)
{
    using namespace std::string_literals;
    test::WriteFileBytes(RegistryFilePath(), "[Software\\Kelvane\\Zenthra]\r\n"
                                             "Flag=1\r\n"
                                             "Padded=  C:\\Program Files  \r\n"
                                             "Cut=left\0right\r\n"
                                             "Blank=   \r\n"
                                             "[HKEY_LOCAL_MACHINE\\Software\\Lumivar]\r\n"
                                             "Path=/opt/lumivar\r\n"s);
    const Registry64 registry;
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
    error.clear();
    EXPECT_FALSE(SendMail({"a@b.c", "subject", "body", {}}, &error));
    EXPECT_EQ(error, kServiceNotAvailable);
}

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

} // namespace
} // namespace zn
