// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/position_export_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <filesystem>
#include <optional>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/settings_access.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/database/chart_email.h"
#include "ui/files/position_export_dialog.h"
#include "ui/files/position_export_model.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Follows the export of chart positions from the chosen types and columns to the finished text.
// The fixture fills chart slots 3 and 4 with ids 11 and 12, and MakePositionExportRun() turns the
// choices into a run, so choices must be set before it is called. RunPositionExport() then goes
// through the charts and writes to the path given or, when the path is empty, passes the text to
// the clipboard hook. The hooks also record status texts and let a test request a stop. The dialog
// tests cover the stored settings and the prompt for a file name.
TEST(PositionExportChoicesTest, TypeSelectionTextReadsOneCharacterPerItem)
{
    struct Case {
        const char* text;
        std::array<bool, kPositionExportTypes> chosen;
    };
    // Position i of the text chooses item i, and only a "1" counts: "1x1" chooses items 0 and 2.
    // Characters past the seventh are ignored, and a short text leaves the remaining items
    // unchosen.
    const Case cases[] = {
        {"1", {true, false, false, false, false, false, false}},
        {"0000001", {false, false, false, false, false, false, true}},
        {"00000011111", {false, false, false, false, false, false, true}},
        {"", {}},
        {"1x1", {true, false, true, false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenItemsOf<kPositionExportTypes>(c.text), c.chosen) << c.text;
    EXPECT_EQ(ChosenItemsText(cases[1].chosen), "0000001");
}

class PositionExportRunTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MainSettingsFile = *home / "Zenthra9.ini";
        InitVocabulary();
        InitBuiltinTables();
        // Slot 3 gets id 11 and slot 4 id 12; the runs below name charts by these ids.
        int id = 11;
        for (int slot : {3, 4}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.ChartId = static_cast<std::int16_t>(id++);
            s.Chart.Details.Name = slot == 3 ? "Anna" : "Ben";
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = CoordinatesGeocentric;
            s.Chart.Zodiac = 1;
            // Every longitude is first set to -1 and then the Sun's alone is filled in, so the
            // expected numbers can come from no other point.
            for (int p = 1; p <= kMaxPoints; ++p)
                s.Longitude.at(p) = -1;
            s.Longitude[ptSun] = slot == 3 ? 280.5 : 100.25;
        }
        DisplayedPoints = PointSelection{};
        DisplayedPoints.Select(ptSun, 1, true);
        // Narrowed to one type, one column and no titles, so with one displayed point each chart
        // yields a single line. Delimiter 1 is the tab in the expected texts.
        choices.types = {};
        choices.types[petChartPoints] = true;
        choices.columns = {};
        choices.columns[pecLongitude] = true;
        choices.delimiter = 1;
        choices.titles = false;
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // The lambdas capture this, so the hooks must not outlive the fixture. They work on its
    // members, which lets a test change stopAfter in the middle of a run.
    PositionExportHooks Hooks()
    {
        PositionExportHooks h;
        h.status = [this](const std::string& text) { statuses.push_back(text); };
        // While stopAfter is empty no stop is requested. Once set, the stop comes when that many
        // statuses have been recorded, and 0 means at the next query.
        h.stopRequested = [this] { return stopAfter && statuses.size() >= *stopAfter; };
        h.putOnClipboard = [this](const std::string& text, std::string&) {
            clipboard = text;
            return true;
        };
        return h;
    }

    std::optional<test::TempHome> home;
    PositionExportChoices choices;
    std::vector<std::string> statuses;
    std::optional<std::size_t> stopAfter;
    // Optional, so that a hook that was not called can be told from one called with empty text.
    std::optional<std::string> clipboard;
};

TEST_F(PositionExportRunTest, AFileRunReplacesTheOldExportWithLinesEndingInCrLf)
{
    ScopedRecordingMessages messages;
    const std::string path = *home / "out.txt";
    // Old contents are there first, so the exact comparison below would notice text being
    // appended.
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    const PositionExportRun run = MakePositionExportRun(choices, 0, nullptr);
    EXPECT_EQ(RunPositionExport(run, path, {11, 12}, Hooks()), PositionExportOutcome::Completed);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // In a file the last line is ended too, unlike the clipboard text in the tests that follow.
    EXPECT_EQ(bytes, "Sun\tSun\t280.5\r\nSun\tSun\t100.25\r\n");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Export completed successfully.");
    EXPECT_EQ(statuses.back(), "Ready");
    EXPECT_FALSE(clipboard.has_value());
}

TEST_F(PositionExportRunTest, StopInTheSecondChartKeepsTheFirstAndTellsNothing)
{
    ScopedRecordingMessages messages;
    const PositionExportRun run = MakePositionExportRun(choices, 0, nullptr);
    auto hooks = Hooks();
    // Replaces the status hook alone; stopRequested still reads the fixture's stopAfter. When
    // Ben's status arrives, stopAfter becomes 0 and the next query stops the run. Anna's line is
    // finished by then and still reaches the clipboard.
    hooks.status = [this](const std::string& text) {
        statuses.push_back(text);
        if (text == "Exporting data for Ben")
            stopAfter = 0;
    };
    EXPECT_EQ(RunPositionExport(run, "", {11, 12}, hooks), PositionExportOutcome::Stopped);
    EXPECT_EQ(clipboard, "Sun\tSun\t280.5"); // no line end after the last line
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PositionExportRunTest, AnAsteroidSelectionThatCannotLoadLeavesTheOldFileWhole)
{
    ScopedRecordingMessages messages;
    const std::string path = *home / "out.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "old export"));
    // Names a selection for which the test creates no file. With the asteroid type switched on,
    // the run has to fail before it replaces the target.
    ProgramSettings.AstFileName = "missing";
    choices.types[petAsteroids] = true;
    const PositionExportRun run = MakePositionExportRun(choices, 0, nullptr);
    EXPECT_EQ(RunPositionExport(run, path, {11}, Hooks()), PositionExportOutcome::Failed);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old export");
    // Looks for leftovers of an interrupted write, meaning names containing "out.txt.tmp",
    // directly in the home folder.
    for (const auto& entry : std::filesystem::directory_iterator(home->Path()))
        EXPECT_EQ(entry.path().filename().string().find("out.txt.tmp"), std::string::npos);
    EXPECT_FALSE(clipboard.has_value());
}

// A chart file's list: rows 1 and 2 stand for the charts of slots 3 and 4,
// each calculated into the run's temporary slot.
struct FakeChartList : MailedCharts {
    std::vector<bool> included;
    // Points at a counter owned by the test, because the list itself is moved into the run's
    // charts and is no longer reachable afterwards. It must be set before Close() is called.
    int* closed = nullptr;
    bool Open(int& rows) override
    {
        rows = static_cast<int>(included.size());
        return true;
    }
    // Rows count from 1 and the vector from 0, hence row - 1; a row out of range throws.
    bool Included(int row) override { return included.at(static_cast<std::size_t>(row - 1)); }
    bool Load(int row, int tempSlot, MailedChart&) override
    {
        ChartSlot(tempSlot) = ChartSlot(row == 1 ? 3 : 4);
        // The copy gives up the id of its source, so the temporary chart cannot be taken for the
        // one in slot 3 or 4.
        ChartSlot(tempSlot).ChartId = 0;
        return true;
    }
    void Close() override { ++*closed; }
};

TEST_F(PositionExportRunTest, AChartFileListExportsItsIncludedRowsInOrder)
{
    ScopedRecordingMessages messages;
    const PositionExportRun run = MakePositionExportRun(choices, 0, nullptr);
    int closed = 0;
    for (const auto& [included, text] :
         {std::pair{std::vector<bool>{true, true},
                    std::string("Sun\tSun\t280.5\r\nSun\tSun\t100.25")},
          std::pair{std::vector<bool>{false, true}, std::string("Sun\tSun\t100.25")}}) {
        auto list = std::make_unique<FakeChartList>();
        // Filled in before the list is moved below, since the local pointer is null after that.
        list->included = included;
        list->closed = &closed;
        auto charts = ExportChartsOfList(std::move(list));
        EXPECT_EQ(RunPositionExport(run, "", *charts, Hooks()), PositionExportOutcome::Completed);
        EXPECT_EQ(clipboard, text);
    }
    // One Close() per run. The count is taken after the loop, when the charts of both runs have
    // been destroyed, so closing on destruction counts as well.
    EXPECT_EQ(closed, 2);
}

TEST_F(PositionExportRunTest, TheDialogRestoresAndWritesItsSettings)
{
    // "0000001" selects the last type, and "11" the first two columns although it is shorter than
    // the column list. DestType 1 is the file target, which is why the file name box is expected
    // to be enabled.
    WriteIniString("Export", "TypeSel", "0000001");
    WriteIniString("Export", "ItemSel", "11");
    WriteIniValue("Export", "DestType", 1);
    WriteIniValue("Export", "Details", 1);
    {
        PositionExportDialog dialog(nullptr, true, [] {
            return std::make_unique<CalculatedExportCharts>(std::vector<int>{11});
        });
        EXPECT_EQ(dialog.windowTitle(), "Export Chart Data for Selected Chart/s");
        const PositionExportChoices c = dialog.Choices();
        EXPECT_EQ(ChosenItemsText(c.types), "0000001");
        EXPECT_TRUE(c.columns[pecLongitude] && c.columns[pecLatitude]);
        EXPECT_EQ(c.outFile, DefaultPositionExportFile());
        EXPECT_TRUE(dialog.txtFileName->isEnabled());
        EXPECT_TRUE(dialog.cmbASCII->isEnabled());
        // With no formats to offer, the box still has one entry as a placeholder, carrying the
        // value 0.
        EXPECT_EQ(dialog.cmbASCII->itemText(0), "[No ASCII Formats Available]");
        EXPECT_EQ(dialog.cmbASCII->currentData().toInt(), 0);
        dialog.show();
        dialog.grab().save(QString::fromStdString(test::ArtifactPath("position_export.png")));
        // Item 6 is already selected from the settings. clearSelection() below removes both, and
        // with no type left the column list is disabled; item 0 is then chosen again, which leaves
        // "1000000" to be saved.
        dialog.lstType->item(0)->setSelected(true);
        dialog.optDelim[1]->setChecked(true);
        dialog.lstType->clearSelection();
        EXPECT_FALSE(dialog.lstItem->isEnabled());
        dialog.lstType->item(0)->setSelected(true);
    }
    // Read after the block, when the dialog has been destroyed and its settings must have been
    // written. Both selections come back at full length: the two characters of ItemSel are now
    // thirteen.
    EXPECT_EQ(ReadIniString("Export", "TypeSel"), "1000000");
    EXPECT_EQ(ReadIniString("Export", "ItemSel"), "1100000000000");
    EXPECT_EQ(ReadIniString("Export", "DelimType"), "1");
}

TEST_F(PositionExportRunTest, ExportToFileWithNoNameAsksForOne)
{
    ScopedRecordingMessages messages;
    PositionExportDialog dialog(nullptr, true, [] {
        return std::make_unique<CalculatedExportCharts>(std::vector<int>{11});
    });
    dialog.optDest[1]->setChecked(true);
    // A single blank has to count as no name, otherwise the prompt would not appear.
    dialog.txtFileName->setText(" ");
    int asked = 0;
    // An empty string from chooseFile stands for a cancelled prompt.
    dialog.chooseFile = [&](const std::string&) {
        ++asked;
        return std::string();
    };
    // Sets every row outright, so the selection does not depend on what the dialog restored when
    // it opened.
    for (int i = 0; i < kPositionExportTypes; ++i)
        dialog.lstType->item(i)->setSelected(i == 0);
    dialog.Export();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages->shown.empty()); // cancelled: nothing ran
    const std::string path = *home / "chosen.txt";
    dialog.chooseFile = [&](const std::string&) { return path; };
    dialog.Export();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // Searches for Anna's Sun longitude instead of comparing the whole text, because columns and
    // titles come from the dialog's own state here.
    EXPECT_NE(bytes.find("280.5"), std::string::npos);
}

} // namespace
} // namespace zn
