// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/settings_path_repair.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Runs RepairIniPaths over hand-written settings files and compares the whole result byte for
// byte, so lines that must stay are checked along with those that change. The repair looks at what
// exists on disk, so each test first arranges folders and files under a temporary home.
// FolderPaths supplies both the places searched and the expected replacements, and program state
// is reset after each test.
class SettingsPathRepairTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // home_ is a member and so is constructed before SetUp runs. The folder table is read with
        // the temporary home already in force.
        user_ = FolderPaths[fpUserFiles];
        for (int i : {fpCharts, fpSettings, fpRecovery, fpPages})
            MakeFolderPath(FolderPaths[i]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
    }
    void TearDown() override { test::ResetProgramState(); }
    test::TempHome home_;
    std::string user_;
};

TEST_F(SettingsPathRepairTest, RepairRewritesPathKeysOfAHandWrittenFile)
{
    std::string oldCharts = test::MakeTempFolder("oldcharts");
    // A chart file makes this folder count as a valid chart folder. noCharts exists too but stays
    // empty, and is therefore replaced by the standard one.
    test::WriteFileBytes(oldCharts + "family.ZNcht", "x");
    std::string noCharts = test::MakeTempFolder("nocharts");
    // The recent list names this file under C:\Old. The repair finds it by its file name in the
    // Charts folder.
    test::WriteFileBytes(FolderPaths[fpCharts] + "moved.cht", "x");
    std::string keptFolder = test::MakeTempFolder("kept");
    const std::string program = FolderPaths[fpProgram];

    // ChartDataPath is written without its final separator, which the repair must add. For
    // BackGraphic the part below the old user folder is kept and its backslash turned round,
    // giving Pictures/sky.jpg under the present folder. The date and the line without an equals
    // sign contain slashes but are no paths and must pass through unchanged.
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
    // Recent entries that cannot be found are blanked, not removed, so the numbered keys stay in
    // place. BypassINIRepair=1 is appended at the end of [Zenthra], not at the end of the file.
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

TEST_F(SettingsPathRepairTest, RepairNeedsTheUserFilesFolder)
{
    test::WriteFileBytes(MainSettingsFile, "[Zenthra]\r\nFolder1=/gone/\r\n");
    // The settings file moves along with the folder and stays readable at its new path, while
    // FolderPaths still names the old place, which is now missing.
    fs::rename(user_, home_.Path() + "moved-away");
    int16_t result = 0;
    RepairIniPaths(home_.Path() + "moved-away/Settings/Zenthra9.ini", result);
    EXPECT_EQ(result, kRepairUserFolderMissing);
    // The folder check has to come before any rewriting: the dead Folder1 path is still there and
    // no bypass key was added.
    EXPECT_EQ(test::ReadFileBytes(home_.Path() + "moved-away/Settings/Zenthra9.ini"),
              "[Zenthra]\r\nFolder1=/gone/\r\n");
}

} // namespace
} // namespace zn
