/*
 * Checks the work done around program start: repairing paths in the settings file, removing a
 * folder tree within set limits, and restoring files from the recovery folder. All tests share a
 * fixture that points the global folder table at a temporary home, so the functions under test act
 * on real files there. What the user would see during recovery is captured by a wait window that
 * records its calls. Results are judged by the files left on disk and by the output arguments.
 */
#include "core/files/startup_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/user_files_wait.h"
#include "platform/message_service.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Sets up three pieces of global state, the folder table, the main settings path and, in one test,
// the wait window. TearDown has to undo each of them.
class StartupChecksTest : public testing::Test {
  protected:
    void SetUp() override
    {
        home_ = test::MakeTempFolder("home");
        // Must come before FolderPaths is read below, or user_ would name a folder outside the
        // temporary home.
        PointFoldersAt(home_);
        user_ = FolderPaths[fpUserFiles];
        for (int i : {fpCharts, fpSettings, fpRecovery, fpPages})
            MakeFolderPath(FolderPaths[i]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
    }
    void TearDown() override
    {
        MainSettingsFile.clear();
        // Drops the window a test may have installed, so the next test does not report to it.
        InstallUserFilesWait(nullptr);
        ResetFolderPaths();
    }
    std::string home_, user_;
};

TEST_F(StartupChecksTest, RepairRewritesPathKeysOfAHandWrittenFile)
{
    std::string oldCharts = test::MakeTempFolder("oldcharts");
    test::WriteFileBytes(oldCharts + "family.ZNcht", "x");
    std::string noCharts = test::MakeTempFolder("nocharts");
    test::WriteFileBytes(FolderPaths[fpCharts] + "moved.cht", "x");
    std::string keptFolder = test::MakeTempFolder("kept");
    const std::string program = FolderPaths[fpProgram];

    // The same key appears in two sections with different outcomes. Under [Zenthra] the folder
    // holds a chart and only gains its separator; under [Other] it holds none and gives way to the
    // standard Charts folder. The program path of ViewMenu3 is moved to the present program
    // folder, while WordProcessor, also a Windows path, is left alone.
    test::WriteFileBytes(
        MainSettingsFile,
        "[Zenthra]\r\n"
        "ChartDataPath=" +
            oldCharts.substr(0, oldCharts.size() - 1) +
            "\r\n"
            "SavedImagePath=/usr/share/pictures\r\n"
            "WordProcessor=C:\\Program Files\\Writer\\writer.exe\r\n"
            "InterpPath=/elsewhere/interps/\r\n"
            "BackGraphic=C:\\Users\\Ann\\Documents\\Zenthra User Files\\Pictures\\sky.jpg\r\n"
            "ViewMenu3=C:\\Program Files\\Kelvane\\Zenthra 9\\grid.pag\r\n"
            "LastSabianOraclePopupDate=2026/12/17\r\n"
            "a line with a / but no equals sign\r\n"
            "Sound=-1\r\n"
            "[ChartsMRU]\r\n"
            "File1=C:\\Old\\moved.cht\r\n"
            "File2=/gone/lost.ZNcht\r\n"
            "[FoldersMRU]\r\n"
            "Folder1=" +
            keptFolder +
            "\r\n"
            "Folder2=/gone/away/\r\n"
            "[Other]\r\n"
            "ChartDataPath=" +
            noCharts + "\r\n");
    int16_t result = 0;
    RepairIniPaths(MainSettingsFile, result);
    EXPECT_EQ(result, 0);
    // The comparison covers the complete file, so the order of lines and the CRLF endings are part
    // of what is required.
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile),
              "[Zenthra]\r\n"
              "ChartDataPath=" +
                  oldCharts +
                  "\r\n"
                  "SavedImagePath=" +
                  user_ +
                  "\r\n"
                  "WordProcessor=C:\\Program Files\\Writer\\writer.exe\r\n"
                  "InterpPath=/elsewhere/interps/\r\n"
                  "BackGraphic=" +
                  user_ +
                  "Pictures/sky.jpg\r\n"
                  "ViewMenu3=" +
                  program +
                  "grid.pag\r\n"
                  "LastSabianOraclePopupDate=2026/12/17\r\n"
                  "a line with a / but no equals sign\r\n"
                  "Sound=-1\r\n"
                  "BypassINIRepair=1\r\n"
                  "[ChartsMRU]\r\n"
                  "File1=" +
                  FolderPaths[fpCharts] +
                  "moved.cht\r\n"
                  "File2=\r\n"
                  "[FoldersMRU]\r\n"
                  "Folder1=" +
                  keptFolder +
                  "\r\n"
                  "Folder2=\r\n"
                  "[Other]\r\n"
                  "ChartDataPath=" +
                  FolderPaths[fpCharts] + "\r\n");
}

TEST_F(StartupChecksTest, RepairNeedsTheUserFilesFolder)
{
    test::WriteFileBytes(MainSettingsFile, "[Zenthra]\r\nFolder1=/gone/\r\n");
    fs::rename(user_, home_ + "moved-away");
    int16_t result = 0;
    // The path is passed explicitly because MainSettingsFile still names the place the folder was
    // moved from.
    RepairIniPaths(home_ + "moved-away/Settings/Zenthra9.ini", result);
    EXPECT_EQ(result, kRepairUserFolderMissing);
    EXPECT_EQ(test::ReadFileBytes(home_ + "moved-away/Settings/Zenthra9.ini"),
              "[Zenthra]\r\nFolder1=/gone/\r\n");
}

TEST_F(StartupChecksTest, RemoveFolderTree)
{
    int number = 0;
    std::string text;
    // A path of blanks only is refused rather than taken for some folder.
    EXPECT_FALSE(RemoveFolderTree("  ", number, text));
    // A folder that is not there counts as removed, so callers need not test for it first.
    EXPECT_TRUE(RemoveFolderTree(user_ + "Teacher/none", number, text));

    std::string tree = user_ + "Teacher/";
    // The modes set below make this harder to delete: a/b becomes a read-only folder, which on
    // POSIX systems stops an ordinary user from removing file.txt inside it. The removal has to
    // lift such permissions itself.
    test::WriteFileBytes(tree + "a/b/file.txt", "x");
    test::WriteFileBytes(tree + "ro.ini", "x");
    ::chmod((tree + "ro.ini").c_str(), 0444);
    ::chmod((tree + "a/b").c_str(), 0555);
    std::string outside = test::MakeTempFolder("outside");
    test::WriteFileBytes(outside + "precious.txt", "keep");
    // The link leads out of the tree. Following it would delete files the user keeps elsewhere.
    fs::create_directory_symlink(outside, tree + "link");

    EXPECT_TRUE(RemoveFolderTree(tree, number, text)) << text;
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside + "precious.txt")) << "a link is removed, not followed";

    // The same folder given directly is refused, because it lies outside the places where removal
    // is allowed. The refusal is reported as number 70.
    EXPECT_FALSE(RemoveFolderTree(outside, number, text));
    EXPECT_EQ(number, 70);
    EXPECT_TRUE(fs::exists(outside + "precious.txt"));
    EXPECT_FALSE(RemoveFolderTree(user_, number, text)) << "never the whole tree";
    // Written out, this is the parent of user_: the first ".." undoes Charts and the second leaves
    // the user folder. A check on the beginning of the text alone would let it through.
    EXPECT_FALSE(RemoveFolderTree(user_ + "Charts/../../", number, text));
    EXPECT_TRUE(fs::exists(user_));

    // The teacher settings are packed in the temporary folder and removed there.
    const std::string packing = FolderPaths[fpTemporary] + "Teacher/";
    test::WriteFileBytes(packing + "Aspects/standard.asp", "x");
    EXPECT_TRUE(RemoveFolderTree(packing, number, text)) << text;
    EXPECT_FALSE(fs::exists(packing));
    // A folder inside the temporary folder may go, the temporary folder itself may not.
    EXPECT_FALSE(RemoveFolderTree(FolderPaths[fpTemporary], number, text));
    EXPECT_TRUE(fs::exists(FolderPaths[fpTemporary]));
}

// Turns each call into a line of text, so a test can compare the whole sequence, order included.
// SetBusy is not recorded and may be called any number of times without upsetting that comparison.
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

TEST_F(StartupChecksTest, RecoveryOfEphemerisFiles)
{
    auto wait = std::make_shared<RecordingWait>();
    InstallUserFilesWait(wait);
    // Only the path is set. The folder is left uncreated so that the first run can show it creates
    // nothing when there is nothing to recover.
    FolderPaths[fpSwissEph] = home_ + "ephe/";
    int16_t mode = 2;
    RecoverEphemerisFiles(mode);
    EXPECT_TRUE(wait->calls.empty()) << "an empty recovery folder does nothing";
    EXPECT_FALSE(fs::exists(home_ + "ephe"));

    const std::string rec = FolderPaths[fpRecovery];
    // A settings file lies among the ephemeris files to show that each mode picks only its own
    // kind.
    test::WriteFileBytes(rec + "Zenthra9.ini", "[Zenthra]\r\n");
    test::WriteFileBytes(rec + "sepl_18.se1", "planets");
    test::WriteFileBytes(rec + "ast0/se00433.se1", "eros");
    // Mode 2 copies the ephemeris files, with the ast0 subfolder kept, and leaves the settings
    // file behind.
    RecoverEphemerisFiles(mode);
    EXPECT_EQ(test::ReadFileBytes(home_ + "ephe/sepl_18.se1"), "planets");
    EXPECT_EQ(test::ReadFileBytes(home_ + "ephe/ast0/se00433.se1"), "eros");
    EXPECT_FALSE(fs::exists(home_ + "ephe/Zenthra9.ini"));
    // The list is exact, so one message and one close are allowed, with no progress steps between
    // them.
    EXPECT_EQ(wait->calls, (std::vector<std::string>{
                               "show Recovering missing Swiss Ephemeris files...", "close"}));

    // Mode 1 handles the settings file instead and aims at the system settings folder.
    mode = 1;
    RecoverEphemerisFiles(mode);
    EXPECT_FALSE(fs::exists(SystemSettingsFolder() + "Zenthra9.ini"))
        << "the program's own installation copy is not shadowed by a recovered one";
    // A new program folder without a settings file removes the reason for holding back, so the
    // same call now copies the recovered one.
    SetProgramFolder(test::MakeTempFolder("bare-program"));
    RecoverEphemerisFiles(mode);
    EXPECT_EQ(test::ReadFileBytes(SystemSettingsFolder() + "Zenthra9.ini"), "[Zenthra]\r\n");
}

} // namespace
} // namespace zn
