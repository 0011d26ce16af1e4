// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_first_run.h"
#include "core/files/user_files_update.h"
#include "core/shell/sabian_popup.h"
#include "core/shell/startup_command_line.h"
#include "core/shell/startup_messages.h"
#include "core/shell/startup_task.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks the steps of program start one at a time: reading the command line, taking over and
// completing settings files, and building the version, date, failure and path texts. Command line
// cases run as a table through one parameterised test. The settings tests share a fixture that
// gives each a fresh folder, whose path ends in a separator because file names are appended to it
// directly. Some tests change process-wide state, such as an environment variable or
// MainSettingsFile, and put it back at the end.
struct CommandLineCase {
    const char* name;
    const char* line;
    bool debug;
    const char* settings;
    bool loadIcon;
    const char* chart;
};

// GoogleTest finds this overload by argument type and uses it to show a parameter; without it a
// failing case would be printed as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(StartupCommandLineTest, Parses)
{
    const auto& c = GetParam();
    const StartupCommandLine r = ParseStartupCommandLine(c.line);
    EXPECT_EQ(r.debugMode, c.debug);
    EXPECT_EQ(r.settingsFileName, c.settings);
    EXPECT_EQ(r.loadIcon, c.loadIcon);
    EXPECT_EQ(r.chartCommand, c.chart);
}

// The trimmed line is kept twice. chartCommand is in capitals, so keywords can be compared without
// regard to case, while chartLine keeps the spelling that a case-sensitive file system needs to
// find the file.
TEST(StartupCommandLine, ChartLineKeepsTheLetterCaseOfFileNames)
{
    const StartupCommandLine r =
        ParseStartupCommandLine("  LOAD \"/home/Ann/My Charts/Family.ZNcht\" 2 ");
    EXPECT_EQ(r.chartLine, "LOAD \"/home/Ann/My Charts/Family.ZNcht\" 2");
    EXPECT_EQ(r.chartCommand, "LOAD \"/HOME/ANN/MY CHARTS/FAMILY.ZNCHT\" 2");
}

// Debug mode needs exactly "/debug": capitals or a leading blank leave it off, though the text
// still arrives as a chart command. A settings file name replaces the default name and leaves the
// chart command empty. Its quotes are removed, whereas a chart command keeps the quotes around its
// path.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupCommandLineTest,
    ::testing::Values(
        CommandLineCase{"Empty", "", false, "Zenthra9.ini", false, ""},
        CommandLineCase{"Debug", "/debug", true, "Zenthra9.ini", false, "/DEBUG"},
        CommandLineCase{"DebugInCapitals", "/DEBUG", false, "Zenthra9.ini", false, "/DEBUG"},
        CommandLineCase{"DebugWithBlank", " /debug", false, "Zenthra9.ini", false, "/DEBUG"},
        CommandLineCase{"SettingsLowerCase", "mine.ini", false, "mine.ini", false, ""},
        CommandLineCase{"SettingsMixedCase", "Test.Ini", false, "Test.Ini", false, ""},
        CommandLineCase{"LoadIconLowerWithBlanks", "  loadicon ", false, "Zenthra9.ini", true,
                        "LOADICON"},
        CommandLineCase{"ChartFile", " load x.ZNcht 3", false, "Zenthra9.ini", false,
                        "LOAD X.ZNCHT 3"},
        CommandLineCase{"QuotedSettingsFile", "\"my settings.ini\"", false, "my settings.ini",
                        false, ""},
        CommandLineCase{"QuotedChartFile", "LOAD \"/home/a/my charts.ZNcht\"", false,
                        "Zenthra9.ini", false, "LOAD \"/HOME/A/MY CHARTS.ZNCHT\""}),
    test::NameOfCase{});

// Each argument of the program stays one word of the command line.
TEST(StartupCommandLineArguments, ArgumentsWithBlanksOrCommasAreQuoted)
{
    EXPECT_EQ(CommandLineFromArguments({}), "");
    EXPECT_EQ(CommandLineFromArguments(
                  {"LOAD", "/home/a/Zenthra User Files/Charts/my charts.ZNcht", "3", "/V"}),
              "LOAD \"/home/a/Zenthra User Files/Charts/my charts.ZNcht\" 3 /V");
    EXPECT_EQ(CommandLineFromArguments({"LOAD", "a,b.ZNcht"}), "LOAD \"a,b.ZNcht\"");
    // An argument without blanks or commas gets no quotes, which matters here because the parser
    // accepts only the bare word "/debug".
    EXPECT_EQ(CommandLineFromArguments({"/debug"}), "/debug");
    EXPECT_EQ(CommandLineFromArguments({"my settings.ini"}), "\"my settings.ini\"");
}

TEST(StartupVersion, TextsWithAndWithoutBlank)
{
    const ProgramVersionNumbers v{9, 0, 12};
    EXPECT_EQ(MakeVersionText(v), "v9.0.12");
    EXPECT_EQ(DisplayVersionText(v), "v 9.0.12");
    const ProgramVersionNumbers built = ProgramVersion();
    EXPECT_EQ(built.major, 9);
    // The two literals are joined at compile time, so ZN_VERSION_STRING has to be a string literal
    // without the leading "v".
    EXPECT_EQ(MakeVersionText(built), "v" ZN_VERSION_STRING);
}

class StartupSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = test::MakeTempFolder("settings"); }
    std::string folder;
};

TEST_F(StartupSettingsTest, VersionEightIsAdoptedBeforeSeven)
{
    // The From key tells which file the adopted settings came from. The capitals in this name show
    // that old files are found whatever their letter case.
    test::WriteFileBytes(folder + "ZENTHRA8.INI", "[Zenthra]\r\nFirstRun=0\r\nFrom=8\r\n");
    test::WriteFileBytes(folder + "zenthra7.ini", "[Zenthra]\r\nFrom=7\r\n");
    ASSERT_TRUE(AdoptOlderSettings(folder));
    const std::string current = folder + "Zenthra9.ini";
    EXPECT_EQ(ReadProfileString(current, "Zenthra", "From"), "8");
    EXPECT_FALSE(AdoptOlderSettings(folder)) << "a current file is never replaced";

    MarkAdoptedSettings(current, "/opt/zenthra/");
    // The adopted file brought FirstRun=0 with it. Left at 0 it would make FirstRunCopy skip this
    // file, so marking overwrites it with -1.
    EXPECT_EQ(ReadProfileString(current, "Zenthra", "FirstRun"), "-1");
    EXPECT_EQ(ReadProfileString(current, "Zenthra", "MainBackGraphicFile"),
              "/opt/zenthra/ZN9Back.svg");
}

TEST_F(StartupSettingsTest, NothingToAdopt)
{
    EXPECT_FALSE(AdoptOlderSettings(folder));
    // A current file counts as present in any letter case, so the version 8 file beside it is not
    // adopted.
    test::WriteFileBytes(folder + "zenthra9.INI", "[Zenthra]\r\n");
    test::WriteFileBytes(folder + "zenthra8.ini", "[Zenthra]\r\nFrom=8\r\n");
    EXPECT_FALSE(AdoptOlderSettings(folder));
}

TEST_F(StartupSettingsTest, FirstRunAddsWhatTheUserFileLacksAndKeepsTheRest)
{
    const std::string system = folder + "system.ini";
    const std::string user = folder + "Zenthra9.ini";
    test::WriteFileBytes(system, "[Zenthra]\r\nSystemDataPath=/opt\r\nLanguage=EN\r\n"
                                 "[Colors]\r\nBack=1\r\nFore=2\r\n");
    // The user file lacks the [Zenthra] section, shares [Colors] in part and has a section of its
    // own, so one copy meets a missing section, a missing key, a key set on both sides and entries
    // unknown to the system file.
    test::WriteFileBytes(user, "[Colors]\r\nOwn=5\r\nBack=9\r\n[Mine]\r\nKeep=1\r\n");
    ASSERT_TRUE(FirstRunCopy(system, user));
    EXPECT_EQ(ReadProfileString(user, "Zenthra", "Language"), "EN");
    // The last argument is returned when the key is absent, so "gone" shows that SystemDataPath is
    // deliberately left out of the copy while Language from the same section is taken.
    EXPECT_EQ(ReadProfileString(user, "Zenthra", "SystemDataPath", "gone"), "gone");
    EXPECT_EQ(ReadProfileString(user, "Colors", "Fore"), "2");
    EXPECT_EQ(ReadProfileString(user, "Colors", "Back"), "9") << "the user's value stays";
    EXPECT_EQ(ReadProfileString(user, "Colors", "Own"), "5") << "the user's own key stays";
    EXPECT_EQ(ReadProfileString(user, "Mine", "Keep"), "1");

    // A second start before the first-run questions changes nothing more.
    const std::string before = test::ReadFileBytes(user);
    // The copy still reports true, since nothing has set FirstRun to 0. Comparing the whole file
    // by bytes also catches repeated keys or moved lines, which reading single values would miss.
    ASSERT_TRUE(FirstRunCopy(system, user));
    EXPECT_EQ(test::ReadFileBytes(user), before);
}

TEST_F(StartupSettingsTest, FirstRunCopyCreatesMissingFileAndSkipsWhenCleared)
{
    const std::string system = folder + "system.ini";
    test::WriteFileBytes(system, "[Zenthra]\r\nLanguage=EN\r\n");
    const std::string fresh = folder + "fresh.ini";
    ASSERT_TRUE(FirstRunCopy(system, fresh));
    EXPECT_EQ(ReadProfileString(fresh, "Zenthra", "Language"), "EN");

    const std::string done = folder + "done.ini";
    // FirstRun=0 marks the first run as finished: the copy returns false and Language stays DE
    // although the system file says EN.
    test::WriteFileBytes(done, "[Zenthra]\r\nFirstRun=0\r\nLanguage=DE\r\n");
    EXPECT_FALSE(FirstRunCopy(system, done));
    EXPECT_EQ(ReadProfileString(done, "Zenthra", "Language"), "DE");
}

TEST(StartupFolderLayout, DevelopersTreeOnlyByItsMarker)
{
    // Layout 2 needs the whole folder name "program" under "zenthra-src", so "programs" gives 0.
    // Both kinds of slash are accepted, and an empty path gives 0.
    const struct {
        const char* folder;
        int layout;
    } cases[] = {
        {"/usr/share/zenthra/", 0},
        {"/home/dev/zenthra-src/program/", 2},
        {"/home/dev/Zenthra-Src/Program", 2}, // any case, trailing '/' optional
        {"C:\\dev\\zenthra-src\\program\\", 2},
        {"/home/dev/zenthra-src/programs/", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderLayoutOf(c.folder), c.layout) << c.folder;
}

// With no list the number is 0. Lists 93 and 95 give 5 although 94 is missing, so a gap does not
// end the search, and the result is the part of the name after the 9.
TEST_F(StartupSettingsTest, UpdateListNumberIsTheHighestPresent)
{
    EXPECT_EQ(FindUpdateListNumber(folder), 0);
    const std::string settings = folder + "User Files/Settings/";
    test::WriteFileBytes(settings + "Updates93.ini", "");
    test::WriteFileBytes(settings + "Updates95.ini", "");
    EXPECT_EQ(FindUpdateListNumber(folder), 5);
}

TEST(StartupTexts, SessionTimeRepairAndEphemerisMessages)
{
    // The hour is turned into twelve-hour form without a leading zero: 15 becomes 3 pm, 0 becomes
    // 12 am and 12 stays 12 pm. Minutes and seconds keep two digits, so 7 and 9 print as 07 and
    // 09.
    EXPECT_EQ(LastSessionBeginText({2026, 3, 5, 15, 7, 9}), "5-Mar-2026 3:07:09 pm");
    EXPECT_EQ(LastSessionBeginText({2026, 12, 25, 0, 0, 0}), "25-Dec-2026 12:00:00 am");
    EXPECT_EQ(LastSessionBeginText({2026, 1, 1, 12, 30, 0}), "1-Jan-2026 12:30:00 pm");

    EXPECT_EQ(RepairFailureText(1),
              "The Zenthra User Files folder cannot be found, contact Zenthra technical support.");
    EXPECT_EQ(RepairFailureText(2), "A key in the INI file could not be extracted, contact "
                                    "Zenthra technical support.");
    // Codes 1 and 2 name their cause; 7 gets the general text.
    EXPECT_EQ(RepairFailureText(7), "A problem was detected in the 'auto repair' feature, "
                                    "contact Zenthra technical support.");

    ::unsetenv("SE_EPHE_PATH");
    EXPECT_EQ(EphemerisMissingText(),
              "Swiss Ephemeris files missing, contact Zenthra technical support.");
    ::setenv("SE_EPHE_PATH", "  ", 1);
    // A value of blanks alone is treated like an unset variable, so the hint about a wrong setting
    // is left out.
    EXPECT_EQ(EphemerisMissingText(),
              "Swiss Ephemeris files missing, contact Zenthra technical support.");
    ::setenv("SE_EPHE_PATH", "/nowhere", 1);
    EXPECT_NE(EphemerisMissingText().find("\r\n\r\nEnvironment variable SE_EPHE_PATH detected!"
                                          "\r\nThis variable is most likely set incorrectly."),
              std::string::npos);
    ::unsetenv("SE_EPHE_PATH");
}

TEST(StartupTexts, SabianAndTaskFile)
{
    const LocalTime today{2026, 3, 5, 10, 0, 0};
    // The month is padded to two digits but the day is not. The stored date has to be written in
    // the same form, since "2026/03/05" would be a different text for the same day.
    EXPECT_EQ(SabianDateText(today), "2026/03/5");
    EXPECT_FALSE(SabianPopupDue(true, "2026/03/5", today)) << "a missing key reads as today";
    EXPECT_TRUE(SabianPopupDue(true, "2026/03/4", today));
    EXPECT_FALSE(SabianPopupDue(false, "2026/03/4", today));

    EXPECT_EQ(StartupTaskPath("", "/t/"), "");
    // Only a bare file name gets the task folder in front. An empty name stays empty, so it cannot
    // turn into the folder itself, and a full path is kept as it is.
    EXPECT_EQ(StartupTaskPath("morning.tsk", "/t/"), "/t/morning.tsk");
    EXPECT_EQ(StartupTaskPath("/x/y.tsk", "/t/"), "/x/y.tsk");
}

TEST(VersionMark, WrittenToTheMainSettingsFile)
{
    const std::string saved = MainSettingsFile;
    // WriteVersionMark takes no path and writes to the file this global names, so it is pointed at
    // a temporary folder first and restored afterwards for later tests.
    MainSettingsFile = test::MakeTempFolder("mark") + "Zenthra9.ini";
    ASSERT_TRUE(WriteVersionMark());
    EXPECT_EQ(ReadProfileString(MainSettingsFile, "Zenthra", "VersionMark"), "9008");
    MainSettingsFile = saved;
}

} // namespace
} // namespace zn
