// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/files/swiss_eph_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/files/settings_access.h"
#include "platform/profile.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// These tests build the global folder table under a temporary home and check its paths, the
// settings that move it, the basic folder calls and the search for the ephemeris folder.
// InitFolders fills the table from the settings, so a test writes a key first and then calls it
// again. GetSwissEphPath tries the environment variable, the stored setting and the table's
// default in that order, and records its choice in globals. As that state is shared by the whole
// process, the fixture resets it before and after a test.
class FolderTableTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The home is created here and not as a plain member, because a member would be built
        // before SetUp and so before the reset above.
        tempHome_.emplace();
        home_ = tempHome_->Path();
    }
    // The environment variable and the program state outlive the fixture. Left in place, they
    // would steer the folder search of later tests in the same process.
    void TearDown() override
    {
        ::unsetenv("SE_EPHE_PATH");
        test::ResetProgramState();
    }
    std::optional<test::TempHome> tempHome_;
    std::string home_;
};

TEST_F(FolderTableTest, BuiltUnderAFakeHome)
{
    const std::string user = home_ + "Documents/Zenthra User Files/";
    EXPECT_EQ(FolderPaths[fpProgram], ZN_RESOURCES_DIR);
    EXPECT_EQ(FolderPaths[fpAsteroids], std::string(ZN_RESOURCES_DIR) + "Asteroid/");
    EXPECT_EQ(FolderPaths[fpAppDataRoaming], home_ + ".config/Kelvane/Zenthra/v9/");
    EXPECT_EQ(FolderPaths[fpAppDataLocal], home_ + ".local/share/Kelvane/Zenthra/v9/");
    EXPECT_EQ(FolderPaths[fpUserFiles], user);
    // A private folder of the process inside the temporary folder, never a
    // fixed name in the shared one.
    EXPECT_EQ(FolderPaths[fpTemporary].rfind(home_ + "tmp/zenthra-", 0), 0u)
        << FolderPaths[fpTemporary];
    EXPECT_EQ(FolderPaths[fpCharts], user + "Charts/");
    EXPECT_EQ(FolderPaths[fpPointsColors], user + "Points & Colors/");
    // This entry adds no folder of its own, so its path equals that of fpUserFiles. Code that
    // clears or removes it would act on the whole user tree.
    EXPECT_EQ(FolderPaths[fpReportsGraphics], user) << "Reports & Graphics is the tree itself";
    EXPECT_EQ(FolderPaths[fpSettings], user + "Settings/");
    EXPECT_EQ(FolderPaths[fpDatabases], user + "Databases/");
    EXPECT_EQ(FolderDisplayNames[fpReportsGraphics], "Reports & Graphics");
    EXPECT_EQ(FolderDisplayNames[fpProgram], "Program Files");
    EXPECT_EQ(TeacherBaseFolder, user);
    // Callers append file names directly, so a path must end in exactly one '/'.
    for (const std::string& path : FolderPaths)
        EXPECT_TRUE(path.ends_with('/') && !path.ends_with("//")) << path;
    EXPECT_FALSE(fs::exists(user)) << "building the table creates no folder";

    std::string text;
    FolderTableText(text);
    EXPECT_TRUE(text.starts_with("Program Files: " + FolderPaths[fpProgram] + "\r\n"));
    // Line ends separate the entries and do not close them: the text stops right after the last
    // path.
    EXPECT_TRUE(text.ends_with("Databases: " + user + "Databases/"));
}

TEST_F(FolderTableTest, UserFolderKeyOfTheInstallationSettingsMovesTheTree)
{
    std::string elsewhere = test::MakeTempFolder("elsewhere");
    // The value goes into the settings without its '/', and the table must add it again, or
    // "Tasks/" would be glued to the folder name.
    elsewhere.pop_back(); // stored without its trailing '/'
    // The settings folder has to exist before the key can be written, as building the table
    // creates no folders.
    ASSERT_TRUE(MakeFolderPath(SystemSettingsFolder()));
    ASSERT_TRUE(WriteProfileString(SystemSettingsFolder() + "Zenthra9.ini", "Zenthra", "UserFolder",
                                   elsewhere));
    // The table from SetUp predates the key, so it has to be built again for the key to take
    // effect.
    InitFolders(0);
    EXPECT_EQ(FolderPaths[fpUserFiles], elsewhere + "/");
    EXPECT_EQ(FolderPaths[fpTasks], elsewhere + "/Tasks/");
    EXPECT_EQ(InstallationSettingsFile(), SystemSettingsFolder() + "Zenthra9.ini");
}

TEST_F(FolderTableTest, DevelopmentLayoutTakesTheSystemDataPath)
{
    InitFolders(2);
    EXPECT_EQ(FolderPaths[fpProgram], "/") << "no key: the root folder";
    EXPECT_EQ(FolderPaths[fpAsteroids], "/Asteroid/");
    ASSERT_TRUE(MakeFolderPath(SystemSettingsFolder()));
    ASSERT_TRUE(WriteProfileString(SystemSettingsFolder() + "Zenthra9.ini", "Zenthra",
                                   "SystemDataPath", "  /opt/zenthra-data  "));
    // Blanks around the stored value are removed on reading. Otherwise they would become part of
    // the folder name.
    EXPECT_EQ(GetIniText("Zenthra", "SystemDataPath", "", "Zenthra9.ini"), "/opt/zenthra-data");
    InitFolders(2);
    EXPECT_EQ(FolderPaths[fpProgram], "/opt/zenthra-data/");
}

TEST(AppendPathPart, TrailingSeparatorRules)
{
    // The part "/" means exactly one closing separator and an empty part means none, whatever the
    // path had before. Other parts are joined with a '/', and backslashes are turned into '/'.
    EXPECT_EQ(AppendPathPart("/A", "/"), "/A/");
    EXPECT_EQ(AppendPathPart("/A/", "/"), "/A/");
    EXPECT_EQ(AppendPathPart("/A", ""), "/A");
    EXPECT_EQ(AppendPathPart("/A/", ""), "/A");
    EXPECT_EQ(AppendPathPart("/A", "*.*"), "/A/*.*");
    EXPECT_EQ(AppendPathPart("C:\\A", "\\"), "C:/A/");
}

TEST_F(FolderTableTest, FolderTests)
{
    std::string root = test::MakeTempFolder("tests");
    // All three levels are made by one call.
    EXPECT_TRUE(MakeFolderPath(root + "A/B/C/"));
    EXPECT_TRUE(fs::is_directory(root + "A/B/C"));
    EXPECT_FALSE(MakeFolderPath(root + "A")) << "an existing folder without '/' fails";
    EXPECT_FALSE(MakeFolderPath("nofolder"));

    test::WriteFileBytes(root + "A/file.txt", "x");
    test::WriteFileBytes(root + "A/B/.hidden", "x");
    EXPECT_TRUE(FolderExists(root + "A"));
    EXPECT_TRUE(FolderExists(root + "A/"));
    // FolderExists is also true for a plain file, so it cannot be used to tell a folder from a
    // file.
    EXPECT_TRUE(FolderExists(root + "A/file.txt"));
    EXPECT_FALSE(FolderExists(root + "missing"));
    EXPECT_TRUE(FolderHasFiles(root + "A"));
    EXPECT_FALSE(FolderHasFiles(root + "A/B")) << "a hidden file and a subfolder are no files";
    EXPECT_TRUE(FileExists(root + "A/file.txt"));
    EXPECT_TRUE(FileExists(root + "A/*.TXT")) << "wildcards match without regard to case";
    EXPECT_FALSE(FileExists(root + "A/B/.hidden"));
    // Unlike FolderExists, FileExists keeps to its kind: a folder gives false, and so does a
    // hidden file.
    EXPECT_FALSE(FileExists(root + "A/B"));
}

class SwissEphPathTest : public FolderTableTest {
  protected:
    void SetUp() override
    {
        // The base set-up must come first. It resets the program state, which would undo the
        // folder and settings values assigned below.
        FolderTableTest::SetUp();
        MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
        withFiles_ = test::MakeTempFolder("ephe");
        // One small file is enough for the folder to count as having ephemeris files; its contents
        // are not valid data.
        test::WriteFileBytes(withFiles_ + "sepl_18.se1", "x");
        empty_ = test::MakeTempFolder("empty");
        FolderPaths[fpSwissEph] = empty_; // the default folder of this test
    }
    std::string withFiles_, empty_;
};

TEST_F(SwissEphPathTest, EnvironmentVariableComesFirst)
{
    ::setenv("SE_EPHE_PATH", withFiles_.substr(0, withFiles_.size() - 1).c_str(), 1);
    // The setting names an empty folder, so a result of withFiles_ can only have come from the
    // variable.
    WriteIniString("Zenthra", "SwissEphemPath", empty_);
    GetSwissEphPath();
    // The variable was set without its closing '/', and the stored folder has it again.
    EXPECT_EQ(SwissEphFolder, withFiles_);
    EXPECT_EQ(FolderPaths[fpSwissEph], withFiles_);
    EXPECT_FALSE(EphemerisFilesMissing);
}

TEST_F(SwissEphPathTest, SettingUsedWhenTheVariableHasNoFiles)
{
    ::setenv("SE_EPHE_PATH", empty_.c_str(), 1);
    // The variable names a folder that exists but has no files, so the search must go on to the
    // setting and not stop at the first value it finds.
    WriteIniString("Zenthra", "SwissEphemPath", withFiles_);
    GetSwissEphPath();
    EXPECT_EQ(SwissEphFolder, withFiles_);
    EXPECT_EQ(ReadIniString("Zenthra", "SwissEphemPath"), withFiles_) << "setting not rewritten";
}

TEST_F(SwissEphPathTest, UnreachableSettingFallsBackWithoutOverwritingIt)
{
    // This folder is never created, as with a drive that is not connected at the moment.
    std::string gone = home_ + "gone/";
    WriteIniString("Zenthra", "SwissEphemPath", gone);
    FolderPaths[fpSwissEph] = withFiles_;
    GetSwissEphPath();
    EXPECT_EQ(SwissEphFolder, withFiles_);
    EXPECT_FALSE(EphemerisFilesMissing);
    // The fallback serves this run alone. If it were written back, the user's own folder would be
    // lost from the settings.
    EXPECT_EQ(ReadIniString("Zenthra", "SwissEphemPath"), gone);
}

TEST_F(SwissEphPathTest, NoFilesAnywhereMarksThemMissing)
{
    // No variable and no setting are given and the default folder is empty, so every source fails.
    // The default stays in the table and the missing flag is raised.
    GetSwissEphPath();
    EXPECT_TRUE(EphemerisFilesMissing);
    EXPECT_TRUE(SwissEphInUse);
    EXPECT_EQ(FolderPaths[fpSwissEph], empty_);
}

TEST_F(SwissEphPathTest, InstalledDataIsFoundByDefault)
{
    if (!FolderHasFiles(DefaultSwissEphFolder()))
        GTEST_SKIP() << "no ephemeris files installed";
    // SetUp pointed the default at an empty folder, so the real one has to be put back first.
    FolderPaths[fpSwissEph] = DefaultSwissEphFolder();
    GetSwissEphPath();
    EXPECT_FALSE(EphemerisFilesMissing);
    EXPECT_EQ(SwissEphFolder, DefaultSwissEphFolder());
}

} // namespace
} // namespace zn
