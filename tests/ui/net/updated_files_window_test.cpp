// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/updated_files_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/files/user_files_update.h"
#include "core/shell/startup_command_line.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// An installation whose fresh user files tree brings the update list
// Updates91.ini: two new files and three changed pages.
class UpdatedFilesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The program folder comes first, because the home is made from it.
        program = test::MakeTempFolder("program");
        home = std::make_unique<test::TempHome>(program);
        UpdateListName = "Updates91.ini";
        RetiredUpdateListName = "Updates91.ini.ren";
        VersionText = "v9.0.8";
        // The list counts four updated files, but Bogus\c.pag is refused, which leaves three rows
        // in the dialog.
        Fresh("Settings/Updates91.ini",
              "[TotalNew]\r\nFile=2\r\n[New]\r\nFile1=Tasks\\new.tsk\r\nFile2=Maps\\new.map\r\n"
              "[TotalUpdated]\r\nFile=4\r\n[Updated]\r\nFile1=Pages\\a.pag\r\n"
              "File2=Pages\\b.pag\r\nFile3=Bogus\\c.pag\r\nFile4=Pages\\d.pag\r\n");
        // The two copies of a page differ in content, so a test can tell afterwards whether the
        // user's own text was replaced.
        for (const char* name : {"a", "b", "d"}) {
            Fresh(std::string("Pages/") + name + ".pag", std::string("new ") + name);
            Mine(std::string("Pages/") + name + ".pag", std::string("mine ") + name);
        }
        // The two new files exist in the installation only, so finding them in the user's tree
        // proves a copy.
        Fresh("Tasks/new.tsk", "task");
        Fresh("Maps/new.map", "map");
        fs::create_directories(FolderPaths[fpSettings]);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    // Writes into the installation's tree, the source of the update. `program` must end in a
    // separator, as the rest of the path is appended directly.
    void Fresh(const std::string& relative, const std::string& bytes)
    {
        const std::string path = program + "User Files/" + relative;
        fs::create_directories(fs::path(path).parent_path());
        test::WriteFileBytes(path, bytes);
    }
    // Writes into the user's own tree, the target of the update.
    void Mine(const std::string& relative, const std::string& bytes)
    {
        const std::string path = FolderPaths[fpUserFiles] + relative;
        fs::create_directories(fs::path(path).parent_path());
        test::WriteFileBytes(path, bytes);
    }
    std::string MineNow(const std::string& relative) const
    {
        return test::ReadFileBytes(FolderPaths[fpUserFiles] + relative);
    }
    // Asks for both halves of a rename: the retired name is there and the active name is gone. A
    // mere copy would fail the second half.
    bool Retired() const
    {
        return fs::exists(FolderPaths[fpSettings] + RetiredUpdateListName) &&
               !fs::exists(FolderPaths[fpSettings] + UpdateListName);
    }

    std::string program;
    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
};

TEST_F(UpdatedFilesWindowTest, YesCopiesTheNewAndTheSelectedFilesAndRetiresTheList)
{
    // Must come before the dialog is built, which reads the list from the same places.
    ASSERT_TRUE(PrepareUpdatedFiles(StandardUpdatePlaces(), InstallationUpdateList()))
        << "the list is copied in from the installation";
    frmUpdatedFiles dialog(StandardUpdatePlaces());
    EXPECT_EQ(dialog.lblMessage->text().toStdString(),
              "Zenthra v9.0.8 has some updated files.\nDo you wish to overwrite these files to "
              "your Zenthra User Files?\n\nAny changes you may have made to the following user "
              "files will be lost if you select them to be updated.");
    ASSERT_EQ(dialog.FileList->count(), 3);
    EXPECT_EQ(dialog.FileList->item(0)->text().toStdString(), "Pages\\a.pag");
    EXPECT_EQ(dialog.FileList->item(2)->text().toStdString(), "Pages\\d.pag");

    dialog.show();
    dialog.cmdSelectAll_Click();
    EXPECT_EQ(dialog.FileList->selectedItems().size(), 3);
    // Clears the selection, so that row 1, Pages\b.pag, is the only one chosen.
    dialog.cmdSelectNone_Click();
    dialog.FileList->item(1)->setSelected(true);
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    dialog.grab().toImage().save(QString(ZN_ARTIFACTS_DIR) + "updated_files.png");
    // New files are copied whatever is selected. Of the changed pages only the selected b.pag is
    // replaced, and the user's text is kept as 8Old_b.pag.
    dialog.cmdYes_Click();

    EXPECT_EQ(MineNow("Tasks/new.tsk"), "task");
    EXPECT_EQ(MineNow("Maps/new.map"), "map");
    EXPECT_EQ(MineNow("Pages/a.pag"), "mine a");
    EXPECT_EQ(MineNow("Pages/b.pag"), "new b");
    EXPECT_EQ(MineNow("Pages/8Old_b.pag"), "mine b");
    EXPECT_EQ(MineNow("Pages/d.pag"), "mine d");
    EXPECT_TRUE(Retired());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages->shown.size(), 1u) << "the refused entry is named";
    // The message gives the entry with its number in the list, File3, and the path as written
    // there.
    EXPECT_NE(messages->Last().text.find("Updated File3: Bogus\\c.pag"), std::string::npos);
    EXPECT_FALSE(PrepareUpdatedFiles(StandardUpdatePlaces(), InstallationUpdateList()))
        << "not offered again";
}

TEST_F(UpdatedFilesWindowTest, NoRetiresTheListAndCopiesNothing)
{
    // The dialog is modal: a timer answers it once it shows.
    int shown = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        // Hidden top-level widgets are in this list too, so the dialog must also be visible; one
        // already answered is not answered again.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<frmUpdatedFiles*>(w); dialog && dialog->isVisible()) {
                ++shown;
                dialog->cmdNo_Click();
            }
    });
    // The timer repeats, because the moment the dialog opens is not known. It fires inside the
    // dialog's own event loop, while the call below is still waiting.
    answer.start(20);
    OfferUpdatedFiles(nullptr);
    answer.stop();
    EXPECT_EQ(shown, 1);
    // The timer is stopped by now, so this call must return without opening a dialog.
    OfferUpdatedFiles(nullptr);
    EXPECT_EQ(shown, 1) << "once a run";
    EXPECT_TRUE(Retired());
    EXPECT_FALSE(fs::exists(FolderPaths[fpUserFiles] + "Tasks/new.tsk"));
    EXPECT_EQ(MineNow("Pages/b.pag"), "mine b");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(UpdatedFilesWindowTest, AFailedCopyKeepsTheListForTheNextStart)
{
    // Takes one listed file out of the installation, so that one copy fails while Tasks/new.tsk
    // still succeeds.
    fs::remove(program + "User Files/Maps/new.map");
    ASSERT_TRUE(PrepareUpdatedFiles(StandardUpdatePlaces(), InstallationUpdateList()));
    frmUpdatedFiles dialog(StandardUpdatePlaces());
    dialog.cmdYes_Click();
    EXPECT_EQ(MineNow("Tasks/new.tsk"), "task");
    EXPECT_FALSE(Retired());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("new.map: the file is missing."), std::string::npos);
    EXPECT_NE(messages->Last().text.find("offered again"), std::string::npos);
    // The list kept its active name, so it counts as waiting to be offered.
    EXPECT_TRUE(PrepareUpdatedFiles(StandardUpdatePlaces(), InstallationUpdateList()));
}

} // namespace
} // namespace zn
