// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/ephemeris_recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/messages/event_pump.h"
#include "core/messages/user_files_wait.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Runs the recovery of ephemeris and settings files against a temporary home folder and checks
// what gets copied where. The files wait in the recovery folder; mode 2 brings the ephemeris files
// to the Swiss Ephemeris folder, and mode 1 the ini file to the settings folder. The folders come
// from the global FolderPaths, so a test must set its paths before it calls RecoverEphemerisFiles.
// Recorders installed in place of the wait window and the event pump note how the copying reports
// its progress, and TearDown removes them again.
class EphemerisRecoveryTest : public testing::Test {
  protected:
    void SetUp() override
    {
        user_ = FolderPaths[fpUserFiles];
        for (int i : {fpCharts, fpSettings, fpRecovery, fpPages})
            MakeFolderPath(FolderPaths[i]);
    }
    void TearDown() override
    {
        InstallUserFilesWait(nullptr);
        InstallEventPump(nullptr);
    }
    test::TempHome home_;
    std::string user_;
};

// Turns the calls into lines of text in the order they arrive, so one comparison covers both the
// calls and their order. SetBusy leaves no line, so busy changes do not affect the result.
class RecordingWait : public UserFilesWait {
  public:
    void InitForFolderCreation(const std::string& name) override
    {
        calls.push_back("init " + name);
    }
    void ShowMessage(const std::string& m) override { calls.push_back("show " + m); }
    void SetFolder(const std::string& t) override { calls.push_back("folder " + t); }
    void SetFile(const std::string& t) override { calls.push_back("file " + t); }
    void AdvanceProgress() override { calls.push_back("advance"); }
    void Finish() override { calls.push_back("finish"); }
    void Close() override { calls.push_back("close"); }
    void SetBusy(bool) override {}
    std::vector<std::string> calls;
};

TEST_F(EphemerisRecoveryTest, RecoveryOfEphemerisFiles)
{
    auto wait = std::make_shared<RecordingWait>();
    InstallUserFilesWait(wait);
    auto pump = std::make_shared<RecordingEventPump>();
    InstallEventPump(pump);
    // This folder does not exist yet, which lets the first run show that an empty recovery folder
    // does not even create it.
    FolderPaths[fpSwissEph] = home_.Path() + "ephe/";
    int16_t mode = 2;
    RecoverEphemerisFiles(mode);
    EXPECT_TRUE(wait->calls.empty()) << "an empty recovery folder does nothing";
    EXPECT_FALSE(fs::exists(home_.Path() + "ephe"));

    const std::string rec = FolderPaths[fpRecovery];
    // One file for the settings folder, one ephemeris file and one in a subfolder: mode 2 must
    // take the last two, keep the subfolder, and leave the ini file behind.
    test::WriteFileBytes(rec + "Zenthra9.ini", "[Zenthra]\r\n");
    test::WriteFileBytes(rec + "sepl_18.se1", "planets");
    test::WriteFileBytes(rec + "ast0/se00433.se1", "eros");
    RecoverEphemerisFiles(mode);
    EXPECT_GE(pump->pumped, 3) << "window events run between the files and the subfolder";
    EXPECT_EQ(test::ReadFileBytes(home_.Path() + "ephe/sepl_18.se1"), "planets");
    EXPECT_EQ(test::ReadFileBytes(home_.Path() + "ephe/ast0/se00433.se1"), "eros");
    EXPECT_FALSE(fs::exists(home_.Path() + "ephe/Zenthra9.ini"));
    // The list is compared as a whole. The first run added nothing to it, so these two calls
    // belong to the second.
    EXPECT_EQ(wait->calls, (std::vector<std::string>{
                               "show Recovering missing Swiss Ephemeris files...", "close"}));

    mode = 1;
    RecoverEphemerisFiles(mode);
    EXPECT_FALSE(fs::exists(SystemSettingsFolder() + "Zenthra9.ini"))
        << "the program's own installation copy is not shadowed by a recovered one";
    // A program folder without its own ini file removes the reason for holding back, so the same
    // call now copies the recovered one.
    SetProgramFolder(test::MakeTempFolder("bare-program"));
    RecoverEphemerisFiles(mode);
    EXPECT_EQ(test::ReadFileBytes(SystemSettingsFolder() + "Zenthra9.ini"), "[Zenthra]\r\n");
}

TEST_F(EphemerisRecoveryTest, PackagedEphemerisFolderIsLeftToItsPackage)
{
    const std::string packaged = test::MakeTempFolder("packaged-ephe");
    const std::string rec = FolderPaths[fpRecovery];
    test::WriteFileBytes(rec + "sepl_18.se1", "planets");
    // The same folder counts as the user's own until it is named as the default, so the change in
    // the answer comes from that setting and not from the folder's contents.
    EXPECT_TRUE(EphemerisFolderIsUsersOwn(packaged));
    SetDefaultSwissEphFolder(packaged);
    FolderPaths[fpSwissEph] = packaged;
    EXPECT_FALSE(EphemerisFolderIsUsersOwn(packaged));
    int16_t mode = 2;
    RecoverEphemerisFiles(mode);
    // The default folder is global and would otherwise stay set to this test's folder for the
    // tests that follow.
    SetDefaultSwissEphFolder("");
    EXPECT_FALSE(fs::exists(packaged + "sepl_18.se1"));
    // A folder that does not exist is not counted as the user's own either.
    EXPECT_FALSE(EphemerisFolderIsUsersOwn(home_.Path() + "no-such-folder/"));
}

} // namespace
} // namespace zn
