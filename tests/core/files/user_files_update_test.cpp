// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/user_files_update.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "core/files/settings_access.h"
#include "core/messages/user_files_wait.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

class CountingWait : public UserFilesWait {
  public:
    void InitForFolderCreation(const std::string& name) override { shownFor.push_back(name); }
    void ShowMessage(const std::string&) override {}
    void SetFolder(const std::string&) override {}
    void SetFile(const std::string&) override {}
    void AdvanceProgress() override { ++steps; }
    void Finish() override {}
    void Close() override {}
    void SetBusy(bool) override {}
    std::vector<std::string> shownFor;
    int steps = 0;
};

// A program folder of our own with a small template tree, under a fake HOME.
class UserFilesUpdateTest : public testing::Test {
  protected:
    // The order matters: the program folder has to exist before the temporary home is built on it,
    // and the ephemeris path is entered in the folder table only after that.
    void SetUp() override
    {
        test::ResetProgramState();
        program_ = test::MakeTempFolder("program");
        tpl_ = program_ + "User Files/";
        test::WriteFileBytes(program_ + "Zenthra9.ini", "[Zenthra]\r\nFirstRun=-1\r\n");
        test::WriteFileBytes(tpl_ + "Charts/Sample.ZNcht", "chart v1");
        test::WriteFileBytes(tpl_ + "Aspects/standard.asp", "aspects v1");
        test::WriteFileBytes(tpl_ + "Settings/rulers2.fil", "rulers v1");
        test::WriteFileBytes(tpl_ + "Settings/Updates91.ini", "[Updates]\r\n");
        test::WriteFileBytes(tpl_ + "ReadMe.txt", "root file");
        home_.emplace(program_);
        ephe_ = test::MakeTempFolder("ephe");
        test::WriteFileBytes(ephe_ + "sepl_18.se1", "planets");
        test::WriteFileBytes(ephe_ + "ast0/se00433.se1", "eros");
        FolderPaths[fpSwissEph] = ephe_;
        UpdateListName = "Updates91.ini";
        RetiredUpdateListName = "Updates91.ini.ren";
        InstallUserFilesWait(wait_);
    }
    void TearDown() override
    {
        // Uninstalled first, so the global no longer refers to this test's window once the fixture
        // is gone.
        InstallUserFilesWait(nullptr);
        test::ResetProgramState();
    }
    // Moves a file's time back by some hours. Tests use it to make one side clearly older without
    // waiting.
    static void Age(const std::string& path, int hours)
    {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(hours));
    }
    std::string User(const std::string& relative) { return FolderPaths[fpUserFiles] + relative; }
    // Writes the mark that counts as the current version into the user's own settings file.
    // Without it, each further run goes through every folder again. The Settings folder has to
    // exist, so call this after a first update.
    void MarkCurrentVersion()
    {
        ASSERT_TRUE(WriteIniValue("Zenthra", "VersionMark", 9008,
                                  FolderPaths[fpSettings] + "Zenthra9.ini"));
    }

    std::string program_, tpl_, ephe_;
    // Optional because its constructor needs program_, which is only known once SetUp runs.
    std::optional<test::TempHome> home_;
    std::shared_ptr<CountingWait> wait_ = std::make_shared<CountingWait>();
    // Catches messages for the tests to inspect, so that a failure report can be read and counted.
    ScopedRecordingMessages messages_;
};

TEST_F(UserFilesUpdateTest, FirstStartCreatesAndFillsEverything)
{
    // Makes the template clearly old. A copy stamped with the present time would then fail the
    // time check below.
    Age(tpl_ + "Charts/Sample.ZNcht", 1000);
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_TRUE(messages_->shown.empty());
    for (int i : {fpAppDataRoaming, fpAppDataLocal, fpTemporary})
        EXPECT_TRUE(fs::is_directory(FolderPaths[i])) << i;
    for (int i = fpCharts; i <= fpDatabases; ++i) {
        EXPECT_TRUE(fs::is_directory(FolderPaths[i])) << i;
        // On a first start each of these folders counts as updated except fpReportsGraphics.
        EXPECT_EQ(FolderUpdated[i], i != fpReportsGraphics) << i;
    }
    EXPECT_EQ(test::ReadFileBytes(User("Charts/Sample.ZNcht")), "chart v1");
    EXPECT_EQ(fs::last_write_time(User("Charts/Sample.ZNcht")),
              fs::last_write_time(tpl_ + "Charts/Sample.ZNcht"))
        << "copies keep the template's time";
    EXPECT_EQ(test::ReadFileBytes(User("ReadMe.txt")), "root file");
    EXPECT_EQ(test::ReadFileBytes(User("Recovery/Zenthra9.ini")), "[Zenthra]\r\nFirstRun=-1\r\n");
    EXPECT_EQ(test::ReadFileBytes(User("Recovery/sepl_18.se1")), "planets");
    EXPECT_EQ(test::ReadFileBytes(User("Recovery/ast0/se00433.se1")), "eros");
    // The window is announced once, for the first folder that needs files, and not again for the
    // later ones.
    EXPECT_EQ(wait_->shownFor, std::vector<std::string>{"Charts"});
    EXPECT_EQ(wait_->steps, 15);

    // With the folders newly filled the list has served its purpose, and it is renamed, not
    // deleted.
    RetireUpdateList();
    EXPECT_FALSE(fs::exists(User("Settings/Updates91.ini")));
    EXPECT_TRUE(fs::exists(User("Settings/Updates91.ini.ren")));
}

TEST_F(UserFilesUpdateTest, PackagedEphemerisIsNotCopiedIntoRecovery)
{
    // The ephemeris the package installed: the user cannot lose its files,
    // and a copy would only fill their Documents.
    SetDefaultSwissEphFolder(ephe_);
    const bool done = UpdateUserFiles();
    // Put back before the first ASSERT, which would leave the function on failure with the default
    // still pointing at this test's folder.
    SetDefaultSwissEphFolder("");
    ASSERT_TRUE(done);
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_TRUE(fs::exists(User("Recovery/Zenthra9.ini")));
    EXPECT_FALSE(fs::exists(User("Recovery/sepl_18.se1")));
    EXPECT_FALSE(fs::exists(User("Recovery/ast0")));
}

TEST_F(UserFilesUpdateTest, SecondRunOfTheSameVersionCopiesNothing)
{
    ASSERT_TRUE(UpdateUserFiles());
    MarkCurrentVersion();
    test::WriteFileBytes(User("Aspects/standard.asp"), "the user's own aspects");
    *wait_ = CountingWait();
    // The counters were reset by assigning to the object, so the installed pointer still refers to
    // the same window and the numbers below belong to this run alone.
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_TRUE(wait_->shownFor.empty()) << "the wait window is never shown";
    EXPECT_EQ(wait_->steps, 14) << "the hidden window still advances once per folder";
    EXPECT_EQ(test::ReadFileBytes(User("Aspects/standard.asp")), "the user's own aspects");
    for (int i = 0; i < kFolderCount; ++i)
        EXPECT_FALSE(FolderUpdated[i]) << i;
    RetireUpdateList();
    EXPECT_TRUE(fs::exists(User("Settings/Updates91.ini"))) << "some folders were not new";
}

// Runs after an older version (no "VersionMark" yet) go through every folder.
TEST_F(UserFilesUpdateTest, ChangedTemplatesAreBackedUpByRule)
{
    // The version mark is left out on purpose, so the later calls compare every file again.
    ASSERT_TRUE(UpdateUserFiles());
    test::WriteFileBytes(User("Charts/Sample.ZNcht"), "user's chart");
    Age(User("Charts/Sample.ZNcht"), 5); // an older template also replaces a chart
    // Takes the first backup name, which pushes the new backup on to "8Old_2_" and must itself
    // survive.
    test::WriteFileBytes(User("Charts/8Old_Sample.ZNcht"), "earlier backup");
    // Freshly written and so newer than the template, which is why it stays in the next run.
    test::WriteFileBytes(User("Settings/rulers2.fil"), "user's rulers");
    test::WriteFileBytes(User("Aspects/standard.asp"), "user's aspects");
    // Older than its template now, as the chart is, and yet it must be kept: the rule depends on
    // the folder.
    Age(User("Aspects/standard.asp"), 5);
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_EQ(test::ReadFileBytes(User("Charts/Sample.ZNcht")), "chart v1");
    EXPECT_EQ(test::ReadFileBytes(User("Charts/8Old_2_Sample.ZNcht")), "user's chart");
    EXPECT_EQ(test::ReadFileBytes(User("Charts/8Old_Sample.ZNcht")), "earlier backup");
    EXPECT_EQ(test::ReadFileBytes(User("Settings/rulers2.fil")), "user's rulers")
        << "an older settings template leaves the user's file";
    EXPECT_EQ(test::ReadFileBytes(User("Aspects/standard.asp")), "user's aspects");

    // Now the template is the newer one, so the user's rulers are backed up and replaced.
    Age(User("Settings/rulers2.fil"), 5);
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_EQ(test::ReadFileBytes(User("Settings/rulers2.fil")), "rulers v1");
    EXPECT_EQ(test::ReadFileBytes(User("Settings/8Old_rulers2.fil")), "user's rulers");

    // The replaced files took over the template's time, so both sides are equal and a further run
    // makes no new backups.
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_FALSE(fs::exists(User("Charts/8Old_3_Sample.ZNcht"))) << "equal dates copy nothing";
    EXPECT_FALSE(fs::exists(User("Settings/8Old_2_rulers2.fil")));
}

TEST_F(UserFilesUpdateTest, UserCopyInAnotherLetterCaseIsTheSameFile)
{
    ASSERT_TRUE(UpdateUserFiles());
    // On a file system that tells upper from lower case, a plain look-up of Sample.ZNcht would now
    // miss the user's file.
    fs::rename(User("Charts/Sample.ZNcht"), User("Charts/sample.zncht"));
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_FALSE(fs::exists(User("Charts/Sample.ZNcht"))) << "no second copy beside it";

    test::WriteFileBytes(User("Charts/sample.zncht"), "user's chart");
    Age(User("Charts/sample.zncht"), 5);
    ASSERT_TRUE(UpdateUserFiles());
    // The template's content goes into the user's spelling of the name, and the backup follows
    // that spelling too.
    EXPECT_EQ(test::ReadFileBytes(User("Charts/sample.zncht")), "chart v1");
    EXPECT_EQ(test::ReadFileBytes(User("Charts/8Old_sample.zncht")), "user's chart");
}

TEST_F(UserFilesUpdateTest, EmptyUserFolderIsRefilledAtTheCurrentVersion)
{
    ASSERT_TRUE(UpdateUserFiles());
    MarkCurrentVersion();
    // This was the only file copied into Aspects, so the folder is now empty. That alone must
    // trigger a refill, even though the version mark would otherwise skip it.
    fs::remove(User("Aspects/standard.asp"));
    ASSERT_TRUE(UpdateUserFiles());
    EXPECT_EQ(test::ReadFileBytes(User("Aspects/standard.asp")), "aspects v1");
    // The last entry is checked because the list still begins with "Charts" from the first run.
    EXPECT_EQ(wait_->shownFor.back(), "Aspects");
}

TEST_F(UserFilesUpdateTest, FailureIsReportedAndStopsTheRun)
{
    MakeFolderPath(FolderPaths[fpUserFiles]);
    // A plain file in the folder's place makes creating Aspects fail, whatever rights the test
    // runs with.
    test::WriteFileBytes(User("Aspects"), "a file where the folder belongs");
    EXPECT_FALSE(UpdateUserFiles());
    // Exactly one report is expected: the run has to stop there instead of failing again at each
    // later folder.
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_TRUE(
        messages_->Last().text.starts_with("The user files could not be brought up to date."));
    EXPECT_FALSE(fs::exists(User("Settings"))) << "later folders are left as they are";
}

// A recovery copy of an ephemeris subfolder that fails ends the run with
// its report, like every other failed copy.
TEST_F(UserFilesUpdateTest, FailedRecoveryCopyOfASubfolderStopsTheRun)
{
    // The file occupies the name of the ast0 subfolder, so its ephemeris file cannot be copied
    // below it.
    test::WriteFileBytes(User("Recovery/ast0"), "a file where the folder belongs");
    EXPECT_FALSE(UpdateUserFiles());
    ASSERT_EQ(messages_->shown.size(), 1u);
    // The report has to name the place that failed, not just say that something went wrong.
    EXPECT_NE(messages_->Last().text.find("ast0"), std::string::npos);
    EXPECT_FALSE(fs::exists(User("Databases"))) << "the folder after it is left as it is";
}

TEST(UserFileBackupName, FirstFreeName)
{
    std::string folder = test::MakeTempFolder("bak");
    EXPECT_EQ(UserFileBackupName(folder, "Sample.asp"), "8Old_Sample.asp");
    test::WriteFileBytes(folder + "8Old_Sample.asp", "");
    test::WriteFileBytes(folder + "8Old_2_Sample.asp", "");
    // The first backup carries no number and counting starts at 2. With both of those names taken,
    // 3 is the first free one.
    EXPECT_EQ(UserFileBackupName(folder, "Sample.asp"), "8Old_3_Sample.asp");
}

} // namespace
} // namespace zn
