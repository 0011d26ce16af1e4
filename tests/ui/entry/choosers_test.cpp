// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/column_chooser_model.h"
#include "ui/entry/file_selection_dialog.h"
#include "ui/entry/file_selection_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTreeWidget>

#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/dialog_state.h"
#include "ui/entry/column_chooser_dialog.h"

namespace zn {
namespace {

// Tests the models behind the column chooser and the chart file chooser, and what closing their
// windows does. Both models exchange data with their caller through globals: a test sets
// ChosenListColumns or SelectedChartFiles, loads the model, works it through its button handlers
// and reads the global again after OK. The flags DialogCancelled and FileSelectCancelled tell the
// caller whether that result counts. Because the globals outlive a single test, the fixtures reset
// the program state and clear the flag before each one.
ListColumnLayout Layout(std::initializer_list<ListColumn> columns)
{
    ListColumnLayout layout;
    layout.Columns = columns;
    return layout;
}

// Writes each row as its name, with a star added when the column is shown, so one string
// comparison checks both place and state: a shown Date gives "Date*", a hidden Time gives "Time".
std::vector<std::string> Names(const ColumnChooserModel& model)
{
    std::vector<std::string> names;
    for (const auto& item : model.Rows)
        names.push_back(item.Name + (item.Shown ? "*" : ""));
    return names;
}

// The column flags decide which columns are offered and which are fixed. SetUp picks those of the
// chart database; a test that needs other flags must set them before Form_Load.
class ColumnChooserTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        SetChartDatabaseColumnFlags();
        DialogCancelled = false;
    }
};

TEST_F(ColumnChooserTest, ShownColumnsFirstThenTheOfferedRest)
{
    ChosenListColumns = Layout({{ccName, 150}, {ccDate, 80}, {ccType, 42}});
    ColumnChooserModel model;
    model.Form_Load();
    const std::vector<std::string> names = Names(model);
    ASSERT_EQ(names.size(), 17u); // File and Folder are not offered
    EXPECT_EQ(names[0], "Name*");
    EXPECT_EQ(names[1], "Date*");
    EXPECT_EQ(names[2], "Type*");
    EXPECT_EQ(names[3], "Time");
    EXPECT_EQ(names.back(), "Day of Week");
    // Name is fixed: it cannot move, and Date cannot move past it.
    EXPECT_FALSE(model.UpEnabled);
    EXPECT_FALSE(model.DownEnabled);
    // Rows count from 0 and the click makes row 1, Date, the current one, to which the four flags
    // then refer. Date has Type below it to change places with, and as a shown column it can be
    // hidden but not shown again.
    model.lstColumns_Click(1);
    EXPECT_FALSE(model.UpEnabled);
    EXPECT_TRUE(model.DownEnabled);
    EXPECT_TRUE(model.HideEnabled);
    EXPECT_FALSE(model.ShowEnabled);
}

// Every column keeps its own width, through moves and with hidden columns
// before it; a column shown for the first time takes its default width.
TEST_F(ColumnChooserTest, WidthsStayWithTheirColumnTypes)
{
    ChosenListColumns = Layout({{ccName, 150}, {ccDate, 80}, {ccType, 60}, {ccPlace, 95}});
    ColumnChooserModel model;
    model.Form_Load();
    // Hiding only unticks Date and leaves it in the list, so Place is still row 3 for the next
    // click.
    model.lstColumns_Click(1); // Date hidden
    model.btnHide_Click();
    model.lstColumns_Click(3); // Place moved above Type
    model.btnUp_Click();
    // Current follows the moved column from row 3 to row 2, so a further button press would still
    // act on Place.
    EXPECT_EQ(model.Current, 2);
    model.lstColumns_Click(6); // "Country", never shown before
    ASSERT_EQ(model.Rows[6].Name, "Country");
    model.btnShow_Click();
    model.btnOK_Click();
    EXPECT_FALSE(DialogCancelled);
    ASSERT_EQ(ChosenListColumns.Count(), 4);
    // The layout takes the shown rows from top to bottom. Place comes before Type after its move
    // and keeps its 95, Date drops out, and Country, ticked in row 6, comes last with its default
    // of 50.
    const std::pair<int, int> expected[] = {
        {ccName, 150}, {ccPlace, 95}, {ccType, 60}, {ccCountry, 50}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(ChosenListColumns.Column(n).Type, expected[n - 1].first) << n;
        EXPECT_EQ(ChosenListColumns.Column(n).Width, expected[n - 1].second) << n;
    }
}

TEST_F(ColumnChooserTest, NothingShownGivesAnEmptyLayout)
{
    ChosenListColumns = Layout({{ccDate, 80}});
    ColumnChooserModel model;
    model.Form_Load();
    // No row is clicked first: loading leaves row 0 current, which is Date here, so this hides the
    // only shown column.
    model.btnHide_Click();
    model.btnOK_Click();
    EXPECT_EQ(ChosenListColumns.Count(), 0);
}

TEST_F(ColumnChooserTest, FoundChartsOfferEveryTypeAndFixNothing)
{
    SetFoundChartsColumnFlags();
    ChosenListColumns = Layout({{ccName, 150}, {ccDate, 80}});
    ColumnChooserModel model;
    model.Form_Load();
    EXPECT_EQ(model.Rows.size(), 19u);
    // Row 1 is Date again, but with these flags Name above it is not fixed, so Date may move up.
    model.lstColumns_Click(1);
    EXPECT_TRUE(model.UpEnabled);
}

TEST_F(ColumnChooserTest, WindowCloseBoxLeavesTheLayout)
{
    const ListColumnLayout before = Layout({{ccName, 150}, {ccDate, 80}});
    ChosenListColumns = before;
    ColumnChooserDialog dialog;
    dialog.setModal(false);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.lstColumns->count(), 17);
    EXPECT_EQ(dialog.lstColumns->item(0)->checkState(), Qt::Checked);
    // Row 4 is not in the two-column layout, so this tick is a change that OK would have stored.
    // The count of 2 after the close shows that it was dropped.
    dialog.lstColumns->item(4)->setCheckState(Qt::Checked);
    dialog.close();
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(ChosenListColumns.Count(), 2);
    if (test::KeptRendersFolder()) {
        dialog.show();
        QApplication::processEvents();
        test::KeepRender(dialog.grab().toImage(), "column_chooser.png");
        dialog.close();
    }
}

// The folder holds five files, of which three are charts. Their endings differ in version and
// letter case; notes.txt has another ending, and "cht" has no dot and so no ending at all. The old
// entry in SelectedChartFiles shows whether a test replaced the selection or left it.
class FileSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder = test::MakeTempFolder("charts");
        for (const char* name : {"Mine.ZNcht", "old.cht", "CLASS.CHT", "notes.txt", "cht"})
            test::WriteFileBytes(folder + name, "x");
        SelectedChartFiles = {"from before.ZNcht"};
        FileSelectCancelled = false;
    }
    std::string folder;
};

TEST_F(FileSelectionTest, ListsChartFilesOfEveryVersion)
{
    EXPECT_TRUE(IsChartFileName("a.ch5cht"));
    EXPECT_FALSE(IsChartFileName("cht"));
    FileSelectionModel model;
    model.Form_Load(folder);
    ASSERT_EQ(model.Items.size(), 3u);
    EXPECT_EQ(model.Items[0].Name, "CLASS.CHT");
    EXPECT_EQ(model.Items[1].Name, "Mine.ZNcht");
    EXPECT_EQ(model.Items[2].Name, "old.cht");
    EXPECT_EQ(model.Current, 0);
    // Ticked from the bottom up on purpose: the result follows the order of the list, not that of
    // the ticks.
    model.Items[2].Ticked = true;
    model.Items[0].Ticked = true;
    model.btnOK_Click();
    model.Form_Unload();
    EXPECT_FALSE(FileSelectCancelled);
    EXPECT_EQ(SelectedChartFiles, (std::vector<std::string>{"CLASS.CHT", "old.cht"}));

    FileSelectionModel empty;
    empty.Form_Load(test::MakeTempFolder("nocharts"));
    EXPECT_TRUE(empty.Items.empty());
    // OK with nothing to tick still replaces the selection, so the two names chosen above must be
    // gone.
    empty.btnOK_Click();
    EXPECT_TRUE(SelectedChartFiles.empty());
}

// Closing the window other than by OK is a cancel: the caller must not go
// on with an old selection as if it were the user's.
TEST_F(FileSelectionTest, CloseBoxIsACancel)
{
    FileSelectionDialog dialog(folder);
    dialog.setModal(false);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.lvFiles->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.lvFiles->headerItem()->text(0), "Files");
    dialog.lvFiles->topLevelItem(1)->setCheckState(0, Qt::Checked);
    test::KeepRender(dialog.grab().toImage(), "file_selection.png");
    dialog.close();
    EXPECT_TRUE(FileSelectCancelled);
    EXPECT_EQ(SelectedChartFiles, std::vector<std::string>{"from before.ZNcht"});
}

// The window comes back where it was closed: the placement goes through the
// settings in twips and back to the same pixels.
TEST_F(FileSelectionTest, ComesBackWhereItWasClosed)
{
    // Keeps the settings written below in a temporary home, which has to last until they have been
    // read back.
    const test::TempHome home;
    MakeFolderPath(FolderPaths[fpAppDataLocal]); // where ZNDesktop.ini lives
    StoreFileSelectionGeometry({40, 60, 330, 370});
    EXPECT_EQ(FileSelectionGeometry(320, 360, 1280, 1024, 1), (PixelArea{40, 60, 330, 370}));
}

} // namespace
} // namespace zn
