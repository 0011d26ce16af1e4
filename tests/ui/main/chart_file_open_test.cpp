// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_file_access.h"
#include "started_program.h"
#include "support/test_env.h"
#include "ui/database/chart_db_window.h"
#include "ui/database/chart_saving.h"

// The chart database window, opened from the main window's Chart > Open,
// asked to switch to a chart file that cannot be opened.

namespace zn {
namespace {

constexpr test::Birth kParisFileChart{"Jeanne Martin", "Paris", "France", 1961,    3, 12, 20, 30,
                                      -1.0f,           "CET",   48.8567f, -2.3522f};

// The file the user picks in the file manager.
class PickingFileManager : public FileChooserUi {
  public:
    void ShowFileList(const FileListRequest&) override { FileManagerChoice = choice; }
    std::string choice;
};

class ChartFileOpenTest : public test::StartedProgramTest {};

struct DamagedFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const DamagedFile& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedChartFileTest : public ChartFileOpenTest,
                             public ::testing::WithParamInterface<DamagedFile> {};

// A file that cannot be opened is reported once and changes nothing: the
// window keeps listing, describing and previewing the file before, and the
// main window's settings and the recent files still name that file.
TEST_P(DamagedChartFileTest, LeavesTheCurrentFileAsItWas)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    // The current chart file, made and given one chart with a comment as
    // the program saves one.
    int status = -1;
    CreateChartFile(CurrentChartFilePath(), ChartFileV67, "Family charts", status);
    ASSERT_EQ(status, 0);
    const int slot = AddBirthChart(kParisFileChart);
    ChartSlotComment(slot) = "Born at home";
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    std::int16_t askForFile = 0, replace = 0;
    ASSERT_TRUE(SaveChart(askForFile, replace));
    messages->Clear();

    const std::string goodName = ProgramSettings.ChartFileName;
    const std::string goodExt = ProgramSettings.ChartFileExt;
    const std::string broken = FolderPaths[fpCharts] + GetParam().name;
    test::WriteFileBytes(broken, GetParam().bytes);

    ASSERT_TRUE(Main().RunCommand("ChartOpen"));
    ChartDB& window = TheChartDB();
    QApplication::processEvents();
    ASSERT_TRUE(window.isVisible());
    auto* description = window.findChild<QLineEdit*>("FileDesc");
    auto* fileName = window.findChild<QLineEdit*>("FileName");
    auto* memo = window.findChild<QPlainTextEdit*>("Memo");
    ASSERT_TRUE(description && fileName && memo);
    ASSERT_GE(window.Model().Listing.Rows.size(), 1u);
    const QString descriptionBefore = description->text();
    const QString memoBefore = memo->toPlainText();
    ASSERT_EQ(descriptionBefore, "Family charts");
    ASSERT_EQ(memoBefore, "Born at home");
    const auto linesBefore = window.Model().Preview.Lines.size();
    ASSERT_GT(linesBefore, 0u);
    const std::vector<std::string> recentBefore = ProgramSettings.ChartsMRU;
    messages->Clear();

    auto picker = std::make_shared<PickingFileManager>();
    picker->choice = broken;
    InstallFileChooserUi(picker);
    window.findChild<QPushButton*>("FileButton")->click();
    QApplication::processEvents();

    EXPECT_EQ(messages->shown.size(), 1u) << "one message for one file";
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->Last().text.find(GetParam().name), std::string::npos)
        << messages->Last().text;
    EXPECT_EQ(fileName->text().toStdString(), TrimTrailingBlanks(goodName));
    EXPECT_EQ(description->text(), descriptionBefore);
    EXPECT_EQ(memo->toPlainText(), memoBefore);
    EXPECT_EQ(window.Model().Preview.Lines.size(), linesBefore);
    EXPECT_EQ(window.Model().Listing.Rows.size(), 1u);
    EXPECT_EQ(ProgramSettings.ChartFileName, goodName);
    EXPECT_EQ(ProgramSettings.ChartFileExt, goodExt);
    EXPECT_EQ(ProgramSettings.ChartsMRU, recentBefore) << "a file never opened is no recent file";
    const auto cells = Main().CurrentSettingsCells();
    const bool namesGood = std::any_of(cells.begin(), cells.end(), [&](const SettingsCell& c) {
        return c.value.find(goodName) != std::string::npos;
    });
    const bool namesBroken = std::any_of(cells.begin(), cells.end(), [&](const SettingsCell& c) {
        return c.value.find("Broken") != std::string::npos;
    });
    EXPECT_TRUE(namesGood);
    EXPECT_FALSE(namesBroken);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedChartFileTest,
                         ::testing::Values(
                             // A version word no chart file has.
                             DamagedFile{"Broken.ZNcht",
                                         std::string("\x05\x00\x01\x02\x03\x04\x05\x06", 8)},
                             // The newest kind's version word over a header cut short.
                             DamagedFile{"Broken2.ZNcht", std::string("\x03\x00\x07", 3)}),
                         [](const auto& info) {
                             return std::string(info.param.name).substr(0, 7) == "Broken2"
                                        ? std::string("CutShortFile")
                                        : std::string("UnknownVersion");
                         });

} // namespace
} // namespace zn
