// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/settings_access.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "platform/record_io.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Exercises the settings-file layer against real files in a temporary folder, from single keys and
// write batches to numbered lists, declared keys, per-window settings and window placement. A test
// usually seeds a file with raw bytes or through a write call, then checks the values read back or
// the exact bytes on disk. Calls without a path use the global MainSettingsFile, which the fixture
// sets before each of its tests. Because that path and FolderPaths are program-wide, the fixture
// resets program state afterwards.
class SettingsAccessTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // File names are appended directly to folder_, so the returned path has to end in a
        // separator.
        folder_ = test::MakeTempFolder("ini");
        // Only the path is set. The file itself first appears when a test seeds it or writes a
        // key.
        MainSettingsFile = folder_ + "Zenthra9.ini";
    }
    void TearDown() override { test::ResetProgramState(); }
    test::TempHome home_;
    std::string folder_;
};

// A global, because the hook is a plain function pointer and has no object to count in. It must be
// zeroed before each span that is measured.
int g_fileChanges = 0;
void CountFileChange()
{
    ++g_fileChanges;
}

// A batch holds the writes of one save: nothing reaches the disk before it
// commits, reads see the batch's values, and each file changed is then
// rewritten once, whatever the number of keys; a batch inside another joins
// it.
TEST_F(SettingsAccessTest, ABatchRewritesEachFileOnce)
{
    const std::string other = folder_ + "ZNSettings.ini";
    test::WriteFileBytes(MainSettingsFile, "[A]\r\nx=1\r\n");
    SetBeforeFileChangeHook(&CountFileChange);
    g_fileChanges = 0;
    ASSERT_TRUE(WriteIniString("A", "x", "2"));
    // The hook calls of a single write are measured, not assumed. If one rewrite called the hook
    // twice, the two files below would have to give four calls.
    const int oneWrite = g_fileChanges;
    ASSERT_GT(oneWrite, 0);

    g_fileChanges = 0;
    {
        SettingsWriteBatch batch;
        // Ten keys for one file, which must still cost a single rewrite.
        for (int n = 1; n <= 10; ++n)
            EXPECT_TRUE(WriteIniValue("A", "k" + std::to_string(n), n));
        {
            // The inner batch is never committed itself. Leaving its scope must neither write y
            // nor drop it, because the write now belongs to the outer batch.
            const SettingsWriteBatch inner;
            EXPECT_TRUE(WriteIniString("B", "y", "inner", other));
        }
        EXPECT_TRUE(WriteIniString("B", "z", "outer", other));
        EXPECT_EQ(ReadIniValue("A", "k7", 0), 7);
        EXPECT_EQ(ReadIniString("B", "y", "", other), "inner");
        EXPECT_EQ(g_fileChanges, 0) << "nothing is written before the commit";
        // The disk still shows x=2 from the unbatched write, while the read of k7 above already
        // sees the batch.
        EXPECT_EQ(test::ReadFileBytes(MainSettingsFile), "[A]\r\nx=2\r\n");
        EXPECT_FALSE(fs::exists(other));
        EXPECT_TRUE(batch.Commit());
    }
    SetBeforeFileChangeHook(nullptr);
    // Twelve keys were written in the batch, but only two files changed, hence twice the cost of
    // one write.
    EXPECT_EQ(g_fileChanges, 2 * oneWrite);
    EXPECT_EQ(ReadIniValue("A", "k10", 0), 10);
    EXPECT_EQ(ReadIniString("A", "x"), "2");
    EXPECT_EQ(test::ReadFileBytes(other), "[B]\r\ny=inner\r\nz=outer\r\n");
}

TEST_F(SettingsAccessTest, EmptyKeyDeletesSectionEmptyValueDeletesKey)
{
    test::WriteFileBytes(MainSettingsFile, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(WriteIniString("A", "x", ""));
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
    // Lower-case "a" has to find [A], so section names match without regard to case.
    EXPECT_TRUE(WriteIniString("a", "", ""));
    // The fallback comes back because y went with its section, although y itself was never
    // deleted.
    EXPECT_EQ(ReadIniString("A", "y", "gone"), "gone");
    EXPECT_EQ(ReadIniString("B", "z"), "3");
}

TEST_F(SettingsAccessTest, LongValuesComeBackWhole)
{
    // Long enough to expose a reader that cuts values off at a fixed buffer size.
    std::string value(5000, 'v');
    ASSERT_TRUE(WriteIniString("S", "Long", value));
    EXPECT_EQ(ReadIniString("S", "Long"), value);
    // A default is trimmed just as a stored value is, so callers cannot pass significant outer
    // spaces.
    EXPECT_EQ(ReadIniString("S", "Missing", "  padded default  "), "padded default");
}

// One row of the number-reading table. The fallback is text, not a number, so that a default which
// doesn't parse can be tested too.
struct ValueCase {
    const char* name;
    const char* stored; // nullptr: key missing
    const char* fallback;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadIniValueTest : public SettingsAccessTest,
                         public testing::WithParamInterface<ValueCase> {};

TEST_P(ReadIniValueTest, ReadsNumbers)
{
    const ValueCase& c = GetParam();
    // A null pointer leaves the file absent, while "" writes "k=" with nothing after it. The two
    // differ: the first yields the fallback, the second yields 0.
    if (c.stored)
        test::WriteFileBytes(MainSettingsFile, std::string("[S]\r\nk=") + c.stored + "\r\n");
    EXPECT_DOUBLE_EQ(ReadIniValue("S", "k", c.fallback), c.expected);
}

// The fallback counts only when the key is missing. A stored "12abc" with fallback "7" gives 0,
// neither 12 nor 7, because the whole text must be a number once outer spaces are trimmed.
INSTANTIATE_TEST_SUITE_P(Cases, ReadIniValueTest,
                         testing::Values(ValueCase{"MissingKeyGivesDefault", nullptr, "-999", -999},
                                         ValueCase{"TextDefaultGivesZero", nullptr, "x", 0},
                                         ValueCase{"NotANumberGivesZero", "abc", "-999", 0},
                                         ValueCase{"EmptyValueGivesZero", "", "5", 0},
                                         ValueCase{"LeadingZeros", "0012.5", "0", 12.5},
                                         ValueCase{"DecimalComma", "1,5", "0", 1.5},
                                         ValueCase{"Negative", " -3.25 ", "0", -3.25},
                                         ValueCase{"TrailingJunk", "12abc", "7", 0}),
                         test::NameOfCase{});

TEST_F(SettingsAccessTest, NumbersAreWrittenWithAPointWhateverTheLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the query returned.
    std::string saved = old ? old : "C";
    // German uses a decimal comma, which would turn 0.5 into "0,5" if numbers were formatted by
    // locale. A null result means the locale is not installed and the old one stays in force.
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    WriteIniValue("S", "a", 0.5);
    WriteIniValue("S", "b", -1234.0625);
    WriteIniValue("S", "c", 0.002737909);
    // Restored before the first check, so the reads below run under the original locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(ReadIniString("S", "a"), "0.5");
    EXPECT_EQ(ReadIniString("S", "b"), "-1234.0625");
    EXPECT_DOUBLE_EQ(ReadIniValue("S", "c", 0), 0.002737909);
    // Widened to double, 0.01f is about 0.00999999978, so the text must be made from the digits of
    // the float.
    EXPECT_EQ(IniNumberText(0.01f), "0.01") << "a single keeps its own digits";
    EXPECT_EQ(IniNumberText(-0.4f), "-0.4");
    // The skip comes last so that all the checks above have run even without the locale.
    if (!german)
        GTEST_SKIP() << "no German locale installed; checked under the C locale only";
}

TEST_F(SettingsAccessTest, DamagedFileLoadsWhatItCan)
{
    // The length is given because the first byte is zero. Built from the bare literal, the string
    // would be empty.
    std::string garbage("\x00\x01\xff\xfe[\x80]\r\n", 9);
    test::WriteFileBytes(MainSettingsFile,
                         garbage + "no equals sign\r\n[]\r\nlost=1\r\n[Good]\r\n" +
                             "key=value\r\nhuge=" + std::string(100000, '9') + "\r\n");
    EXPECT_EQ(ReadIniString("Good", "key"), "value");
    EXPECT_EQ(ReadIniString("Good", "huge").size(), 100000u);
    EXPECT_EQ(ReadIniString("Good", "missing", "d"), "d");
    int count = 0;
    std::vector<std::string> names;
    // Only success is checked. How many of the damaged headings count as sections is left open.
    EXPECT_TRUE(ReadIniSections("", count, names));
    // A write rewrites the file, so this shows that the good entries survive a rewrite of damaged
    // content.
    EXPECT_TRUE(WriteIniString("Good", "added", "1"));
    EXPECT_EQ(ReadIniString("Good", "key"), "value");
}

TEST_F(SettingsAccessTest, UnwritableFolderLeavesNoFile)
{
    // The parent folder does not exist, and the writer must fail instead of creating it.
    std::string path = folder_ + "missing/x.ini";
    EXPECT_FALSE(WriteIniString("S", "k", "v", path));
    EXPECT_FALSE(WriteIniValue("S", "k", 1, path));
    EXPECT_FALSE(fs::exists(folder_ + "missing"));
    MainSettingsFile.clear();
    EXPECT_FALSE(WriteIniString("S", "k", "v")) << "no main settings file chosen yet";
}

TEST_F(SettingsAccessTest, SectionNamesInFileOrder)
{
    // Both outputs start with odd values to show what a failed call does: the count is zeroed, the
    // names are left alone.
    int count = 7;
    std::vector<std::string> names{"untouched"};
    EXPECT_FALSE(ReadIniSections(folder_ + "none.ini", count, names));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, std::vector<std::string>{"untouched"});

    std::string many;
    // The names add up to 7090 characters: 400 times the 15 of "Section number " plus 1090 digits.
    for (int i = 0; i < 400; ++i) // section names of well over 4096 characters
        many += "[Section number " + std::to_string(i) + "]\r\n";
    test::WriteFileBytes(MainSettingsFile, many);
    // An empty path stands for the main settings file. The earlier "untouched" entry must be
    // replaced, not appended to.
    ASSERT_TRUE(ReadIniSections("", count, names));
    EXPECT_EQ(count, 400);
    EXPECT_EQ(names.front(), "Section number 0");
    EXPECT_EQ(names.back(), "Section number 399");
}

TEST_F(SettingsAccessTest, NumberedListsSkipEmptyEntries)
{
    test::WriteFileBytes(MainSettingsFile, "[Progressions]\r\nUserRate3=77\r\n");
    // The third entry is the empty marker, so the 77 already stored under UserRate3 stays.
    SaveIniValueList("Progressions", "UserRate", {1.5, 2, kEmptyListValue});
    EXPECT_EQ(ReadIniString("Progressions", "UserRate1"), "1.5");
    EXPECT_EQ(ReadIniString("Progressions", "UserRate3"), "77") << "-999 keeps the stored key";
    // Four slots for three stored keys: the fourth must turn from 0 into the empty marker.
    std::vector<double> values(4, 0);
    LoadIniValueList("Progressions", "UserRate", values);
    EXPECT_EQ(values, (std::vector<double>{1.5, 2, 77, kEmptyListValue}));

    SaveIniTextList("SearchStrings", "Item", {"a", "", "c"});
    // Filled with "x" so that the empty middle entry proves its slot was overwritten.
    std::vector<std::string> texts(3, "x");
    LoadIniTextList("SearchStrings", "Item", texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "c"}));
}

TEST_F(SettingsAccessTest, DeclaredListEntriesAreNumberedFromOne)
{
    constexpr SettingKeyList pages{"Zenthra", "UserPage"};
    test::WriteFileBytes(MainSettingsFile, "[Zenthra]\r\nUserPage2=  /p/b.pag \r\n");
    EXPECT_EQ(SettingListKey(pages, 12), "UserPage12");
    EXPECT_EQ(ReadSetting(pages, 2), "/p/b.pag");
    EXPECT_EQ(ReadSetting(pages, 1), "") << "a missing entry";
    ASSERT_TRUE(WriteSetting(pages, 1, "/p/a.pag"));
    // An empty value deletes the key, so the UserPage2 line vanishes from the file.
    ASSERT_TRUE(WriteSetting(pages, 2, ""));
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile), "[Zenthra]\r\nUserPage1=/p/a.pag\r\n");
}

TEST_F(SettingsAccessTest, DeclaredKeyDefaultWhereItRuns)
{
    // Static, because a lambda without captures can only reach variables of static storage.
    static std::string where = "first";
    // When a key carries a function, its result is the default and the text before it is ignored.
    constexpr SettingKey key{"Zenthra", "Somewhere", "unused", [] { return where; }};
    EXPECT_EQ(SettingDefault(key), "first");
    where = "second";
    EXPECT_EQ(ReadSetting(key), "second") << "asked again on every read";
    ASSERT_TRUE(WriteSetting(key, "mine"));
    EXPECT_EQ(ReadSetting(key), "mine");
}

TEST(PushRecent, FrontFirstLists)
{
    std::vector<double> list{1, 2, 3};
    EXPECT_FALSE(PushRecentNumber(1, list));
    EXPECT_EQ(list, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(PushRecentNumber(4, list));
    EXPECT_EQ(list, (std::vector<double>{4, 1, 2})) << "the last entry falls off";
    // Moving 2 forward closes the gap it leaves: 4 and 1 shift back by one and nothing falls off.
    EXPECT_TRUE(PushRecentNumber(2, list));
    EXPECT_EQ(list, (std::vector<double>{2, 4, 1})) << "an earlier copy moves to the front";

    std::vector<std::string> texts{"a", "b"};
    EXPECT_TRUE(PushRecentText("A", texts)) << "comparison is case-sensitive";
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "a"}));
}

TEST_F(SettingsAccessTest, MissingEntriesAreAddedWithoutTouchingTheUsers)
{
    std::string install = folder_ + "install.ini";
    test::WriteFileBytes(install,
                         "[Zenthra]\r\nSound=-1\r\nRounding=0\r\n[Email]\r\nEmailAs0=-1\r\n");
    test::WriteFileBytes(MainSettingsFile, "[Zenthra]\r\nSound=0\r\nMine=1\r\n");
    // Sound exists in both files and keeps the user's 0. Rounding and the whole [Email] section
    // are missing and get added.
    ASSERT_TRUE(CopyMissingIniEntries(install, MainSettingsFile));
    EXPECT_EQ(ReadIniString("Zenthra", "Sound"), "0");
    EXPECT_EQ(ReadIniString("Zenthra", "Mine"), "1");
    EXPECT_EQ(ReadIniString("Zenthra", "Rounding"), "0");
    EXPECT_EQ(ReadIniString("Email", "EmailAs0"), "-1");
}

TEST_F(SettingsAccessTest, PerWindowSettingsLiveInTheSettingsFolder)
{
    // Made first because a settings write fails when its folder is missing.
    MakeFolderPath(FolderPaths[fpSettings]);
    // The suffix is joined to the window name, giving the section "Form ChartView_2".
    ASSERT_TRUE(WriteFormSettingValue("ChartView", "Zoom", 1.25, "_2"));
    ASSERT_TRUE(WriteFormSettingString("ChartView", "Placename", "Adelaide"));
    EXPECT_EQ(
        ReadIniString("Form ChartView_2", "Zoom", "", FolderPaths[fpSettings] + "ZNSettings.ini"),
        "1.25");
    EXPECT_DOUBLE_EQ(ReadFormSettingValue("ChartView", "Zoom", "_2", 0), 1.25);
    EXPECT_EQ(ReadFormSettingString("ChartView", "Placename"), "Adelaide");
    // Without the suffix another section is read, one that holds Placename but no Zoom.
    EXPECT_DOUBLE_EQ(ReadFormSettingValue("ChartView", "Zoom", "", -1), -1);
}

class PlacementTest : public SettingsAccessTest {
  protected:
    void SetUp() override
    {
        SettingsAccessTest::SetUp();
        MakeFolderPath(FolderPaths[fpAppDataLocal]);
    }
    FormPlacement Restore(int monitors = 1, int defaultState = 0)
    {
        // The flag after the size says whether the window can be resized. Where it is false,
        // stored size and state are ignored.
        return RestoreFormPlacement("MainMenu", "", defaultState, size_, true, 19200, 14400,
                                    monitors);
    }
    // The order is state, left, top, width, height. The odd width leaves a remainder when centred:
    // 19200 - 6001 = 13199, whose half is 6599.5.
    FormPlacement size_{0, 0, 0, 6001, 4000};
};

TEST_F(PlacementTest, NothingStoredIsCentred)
{
    FormPlacement p = Restore();
    EXPECT_EQ(p.left, 6599) << "(19200 - 6001) rounded, then halved towards zero";
    EXPECT_EQ(p.top, 5200);
    EXPECT_EQ(p.width, 6001);
    // With nothing stored, the caller's default state is used.
    EXPECT_EQ(Restore(1, 2).state, 2);
}

TEST_F(PlacementTest, MaximisedKeepsTheLastNormalRectangle)
{
    ASSERT_TRUE(SaveFormPlacement("MainMenu", {0, 300, 450, 9000, 7000}, true));
    // State 2 is maximised. Saving it records the state but must not overwrite the rectangle saved
    // just before, or the window would have no normal size to return to.
    ASSERT_TRUE(SaveFormPlacement("MainMenu", {2, 0, 0, 19200, 14400}, true));
    ASSERT_TRUE(SaveFormPlacement("MainMenu", {1, 5, 5, 5, 5}, true)) << "minimised stores nothing";
    FormPlacement p = Restore();
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.left, 300);
    EXPECT_EQ(p.top, 450);
    EXPECT_EQ(p.width, 9000);
    EXPECT_EQ(p.height, 7000);
}

TEST_F(PlacementTest, OffScreenLeftIsCentredOnOneMonitorOnly)
{
    // The left edge is at -2000. With one monitor that is off the screen, with two it may lie on
    // the other one and is kept.
    ASSERT_TRUE(SaveFormPlacement("MainMenu", {0, -2000, 20000, 6001, 4000}, true));
    FormPlacement one = Restore(1);
    EXPECT_EQ(one.left, 6599);
    EXPECT_EQ(one.top, 20000) << "top is kept";
    FormPlacement two = Restore(2);
    EXPECT_EQ(two.left, -2000);
    EXPECT_EQ(two.top, 20000);
}

TEST_F(PlacementTest, FixedSizeWindowsIgnoreStoredSizeAndState)
{
    ASSERT_TRUE(SaveFormPlacement("Dialog", {0, 100, 200, 9999, 9999}, true));
    // Only the position comes from the store. The size is the one passed in, and the state is 0
    // despite the default of 2.
    FormPlacement p =
        RestoreFormPlacement("Dialog", "", 2, {0, 0, 0, 3000, 2000}, false, 19200, 14400, 1);
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(p.left, 100);
    EXPECT_EQ(p.width, 3000);
}

} // namespace
} // namespace zn
