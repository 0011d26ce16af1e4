// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/profile.h"
#include "support/test_env.h"

namespace zn {
namespace {

// A hand-written settings file: comments, mixed case, a duplicate key and a
// duplicate section, quotes, LF-only line ends and a line without '='.
const char* kSettings = "; settings written by hand\n"
                        "[Zenthra]\n"
                        "UserFolder = C:\\Users\\Ann\\Zenthra \n"
                        "sound=-1\n"
                        "SOUND=0\n"
                        "Title=\"  quoted  \"\n"
                        "not a key line\n"
                        "\n"
                        "[Colours]\n"
                        "Back=16777215\n"
                        "[zenthra]\n"
                        "Extra=1\n";

TEST(Profile, ReadsWithWindowsSemantics)
{
    ProfileFile ini;
    ini.Parse(kSettings);
    EXPECT_EQ(ini.Get("ZENTHRA", "userfolder"), "C:\\Users\\Ann\\Zenthra");
    EXPECT_EQ(ini.Get("Zenthra", "Sound"), "-1");           // first match wins
    EXPECT_EQ(ini.Get("Zenthra", "Title"), "  quoted  ");   // one pair of quotes dropped
    EXPECT_EQ(ini.Get("Zenthra", "Extra", "none"), "none"); // only the first section counts
    EXPECT_EQ(ini.Get("Nowhere", "x", "dflt"), "dflt");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Zenthra", "Colours", "zenthra"}));
    EXPECT_EQ(ini.KeyNames("zenthra"),
              (std::vector<std::string>{"UserFolder", "sound", "SOUND", "Title"}));
}

TEST(Profile, EditsInPlaceKeepingCommentsAndOrder)
{
    std::string path = test::MakeTempFolder() + "Zenthra9.ini";
    test::WriteFileBytes(path, kSettings);

    ProfileFile ini(path);
    ini.Set("zenthra", "SOUND", "0");             // replaces the first in place, keeps its spelling
    ini.Set("Zenthra", "NewKey", "M\u00FCnchen"); // appended after the section's last line
    ini.Set("Colours", "Fore", "255");
    ini.Set("Brand New", "A", "1"); // a new section at the end
    ini.DeleteKey("Zenthra", "Title");
    ASSERT_TRUE(ini.Save());

    const std::string expected = "; settings written by hand\r\n"
                                 "[Zenthra]\r\n"
                                 "UserFolder = C:\\Users\\Ann\\Zenthra \r\n"
                                 "sound=0\r\n"
                                 "SOUND=0\r\n"
                                 "not a key line\r\n"
                                 "NewKey=M\xFCnchen\r\n"
                                 "\r\n"
                                 "[Colours]\r\n"
                                 "Back=16777215\r\n"
                                 "Fore=255\r\n"
                                 "[zenthra]\r\n"
                                 "Extra=1\r\n"
                                 "[Brand New]\r\n"
                                 "A=1\r\n";
    EXPECT_EQ(test::ReadFileBytes(path), expected);

    ProfileFile again(path);
    EXPECT_EQ(again.Get("ZENTHRA", "newkey"), "M\u00FCnchen");
    again.DeleteSection("Colours");
    EXPECT_FALSE(again.HasSection("colours"));
    EXPECT_TRUE(again.HasSection("Brand New"));
    EXPECT_FALSE(again.Has("Zenthra", "Title"));
}

TEST(Profile, DamagedFileLoadsWhatItCan)
{
    ProfileFile ini;
    const char raw[] = "\x00\x01\xFF[]\n[=x]\n=novalue\n[ Good ]\nk = v\n\xFE\xFE\n[unclosed\nz=1";
    std::string garbage(raw, sizeof raw - 1);
    ini.Parse(garbage);
    EXPECT_EQ(ini.Get("good", "K"), "v");
    // An unclosed header opens no section: its keys stay with the section before.
    EXPECT_FALSE(ini.HasSection("unclosed"));
    EXPECT_EQ(ini.Get("good", "z"), "1");
    EXPECT_TRUE(ini.KeyNames("").empty());
    std::string huge(100000, 'x');
    ini.Set("good", "big", huge);
    EXPECT_EQ(ini.Get("good", "big").size(), huge.size());
}

TEST(Profile, MissingFileIsEmptyAndOneShotHelpersWork)
{
    std::string path = test::MakeTempFolder() + "none.ini";
    EXPECT_EQ(ReadProfileString(path, "A", "B", "fallback"), "fallback");
    ASSERT_TRUE(WriteProfileString(path, "A", "B", "1.5"));
    EXPECT_EQ(ReadProfileString(path, "a", "b"), "1.5");
    EXPECT_EQ(test::ReadFileBytes(path), "[A]\r\nB=1.5\r\n");
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(Profile, WrittenValuesReadAsTheyWillAfterReloadAndAddNoLines)
{
    std::string path = test::MakeTempFolder() + "z.ini";
    ProfileFile ini(path);
    ini.Set("A", "Quoted", "\"abc\"");
    ini.Set("A", "Broken", "one\r\n[Injected]\nkey=1");
    EXPECT_EQ(ini.Get("A", "Quoted"), "abc");
    ASSERT_TRUE(ini.Save());
    ProfileFile again(path);
    EXPECT_EQ(again.Get("A", "Quoted"), "abc");
    EXPECT_EQ(again.Get("A", "Broken"), "one  [Injected] key=1");
    EXPECT_EQ(again.SectionNames(), std::vector<std::string>{"A"});
}

TEST(Profile, OnlySemicolonStartsAComment)
{
    ProfileFile ini;
    ini.Parse("[S]\n;a=1\n#b=2\n");
    EXPECT_FALSE(ini.Has("S", "a"));
    EXPECT_EQ(ini.Get("S", "#b"), "2");
}

TEST(Profile, UnreadableFileIsNeverReplaced)
{
    std::string folder = test::MakeTempFolder();
    // A folder where the settings file should be: reading fails, nothing crashes,
    // and a write refuses instead of replacing what it could not read.
    ProfileFile ini(folder);
    EXPECT_TRUE(ini.LoadFailed());
    EXPECT_FALSE(WriteProfileString(folder, "A", "B", "1"));
    EXPECT_EQ(ReadProfileString(folder, "A", "B", "none"), "none");
}

} // namespace
} // namespace zn
