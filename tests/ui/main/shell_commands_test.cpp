// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/teacher_settings.h"
#include "core/shell/user_menu.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/fixed_download.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/user_input.h"
#include "ui/main/main_window.h"
#include "ui/main/outside_program_model.h"

namespace zn {
namespace {

// Runs the main window's commands, by menu item or by RunCommand, while downloads, started
// programs and messages go to objects the test can script and read back. The menu tests follow one
// path: they put files or settings in place, call the main window's method that refreshes that
// part of the menu, then read the items' state or trigger them. The refresh has to be called again
// after files or settings change from outside. The fixture installs the message and process
// recorders, the download service and the temporary folders before it builds the window, and
// destroys the window before the service and the folders go.
class ShellCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming, fpCharts})
            std::filesystem::create_directories(FolderPaths[folder]);
        // Built from the settings folder's path, so it is set after the home is made, and before
        // the main window is constructed.
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        ChartMenuState = false;
        // The fixture keeps its own shared pointer, so a test can change the outcome or the
        // description between two commands.
        download = std::make_shared<test::FixedDownload>();
        InstallDownloadService(download);
        main = std::make_unique<MainMenu>();
    }
    void TearDown() override
    {
        main.reset();
        InstallDownloadService(nullptr);
        home.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
    ScopedRecordingProcessRunner runner;
    std::shared_ptr<test::FixedDownload> download;
    std::unique_ptr<MainMenu> main;
};

// A line of the user menu file holds the command, the caption and a description, split at commas.
// The quotes keep "my tool" together as the program, which leaves --x as its one argument.
TEST_F(ShellCommandsTest, UserMenuItemsJoinTheUtilitiesMenuAndRun)
{
    test::WriteFileBytes(FolderPaths[fpSettings] + kUserMenuFileName,
                         "\"my tool\" --x,My Tool,Runs my tool\r\n");
    main->LoadUserMenuItems();
    QAction* item = main->MenuItem("Utility", 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "My Tool");
    EXPECT_TRUE(main->Menu("Util")->actions().contains(item));
    // Triggering the item asks before the program is started, so the answer is given in advance.
    messages->Answer(msg::Yes);
    item->trigger();
    ASSERT_EQ(runner->started.size(), 1u);
    EXPECT_EQ(runner->started[0].program, "my tool");
    EXPECT_EQ(runner->started[0].arguments, (std::vector<std::string>{"--x"}));
}

// Three checks in a row: a failed download, a description that offers nothing new, and one that
// offers an update with an address that is not a web page.
TEST_F(ShellCommandsTest, CheckForUpdatesTellsWhatTheDescriptionOffers)
{
    download->fail = true;
    messages->Answer(msg::Cancel);
    ASSERT_TRUE(main->RunCommand("HelpCheckUpdate"));
    ASSERT_EQ(messages->shown.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this sentence; what follows it is left open.
    EXPECT_EQ(messages->Last().text.rfind("Unable to complete automatic checking for updates.", 0),
              0u);

    download->fail = false;
    download->description = "[Program Update1]\r\nMajorRequired=1\r\nMajor=2\r\n";
    ASSERT_TRUE(main->RunCommand("HelpCheckUpdate"));
    EXPECT_EQ(messages->Last().text.rfind("No new updates were found.", 0), 0u);
    EXPECT_EQ(messages->Last().style, msg::Information);

    download->description = "[Program Update1]\r\nMajorRequired=9\r\nMajor=99\r\n"
                            "URL=file:///etc/passwd\r\n";
    messages->Answer(msg::OK);
    ASSERT_TRUE(main->RunCommand("HelpCheckUpdate"));
    // The last command tells two messages: the offer, which is answered with OK and so stands
    // second from the end, and then the refusal of the address.
    EXPECT_NE(messages->shown[messages->shown.size() - 2].text.find(
                  "A free program update is available."),
              std::string::npos);
    // Not a web address: told, not opened, and the program stays.
    EXPECT_NE(messages->Last().text.find("not a web page"), std::string::npos);
    EXPECT_TRUE(runner->started.empty());
}

// Use and Remove depend on the teacher folder being there, while Load is offered without it.
// Triggering Use swaps the folder paths to the teacher's, and triggering it again puts the user's
// own back.
TEST_F(ShellCommandsTest, TeacherMenuFollowsTheTeacherFolder)
{
    main->UpdateTeacherSettingsMenu(true);
    EXPECT_FALSE(main->MenuItem("UtilUseTSettings")->isEnabled());
    EXPECT_FALSE(main->MenuItem("UtilRemoveTSettings")->isEnabled());
    EXPECT_TRUE(main->MenuItem("UtilLoadTSettings")->isEnabled());
    EXPECT_FALSE(main->MenuItem("UtilCreateTSettings")->isVisible()); // not a teacher

    // Copied as a string, because the entry in FolderPaths is overwritten while the teacher
    // settings are in use.
    const std::string own = FolderPaths[fpCharts];
    // Creating the Charts subfolder creates the teacher folder above it too.
    std::filesystem::create_directories(TeacherSettingsFolder() + "Charts");
    main->UpdateTeacherSettingsMenu(false);
    EXPECT_TRUE(main->MenuItem("UtilUseTSettings")->isEnabled());
    main->MenuItem("UtilUseTSettings")->trigger();
    EXPECT_TRUE(TeacherSettingsInUse);
    EXPECT_TRUE(main->MenuItem("UtilUseTSettings")->isChecked());
    EXPECT_EQ(FolderPaths[fpCharts], TeacherSettingsFolder() + "Charts/");
    // Saving settings is closed off as long as the teacher's are in use.
    EXPECT_FALSE(main->MenuItem("SaveSettings")->isEnabled());
    main->MenuItem("UtilUseTSettings")->trigger();
    EXPECT_FALSE(TeacherSettingsInUse);
    EXPECT_EQ(FolderPaths[fpCharts], own);

    main->MenuItem("UtilRemoveTSettings")->trigger();
    EXPECT_FALSE(std::filesystem::exists(TeacherSettingsFolder()));
    EXPECT_EQ(messages->Last().text, "The current teacher settings have been removed.");
    // Removing the folder by the menu updates the items itself; no refresh is called here.
    EXPECT_FALSE(main->MenuItem("UtilUseTSettings")->isEnabled());
}

// An entry in the settings is not enough to show an item: Pellix has one, but its file does not
// exist, so it stays hidden, while Ostrel's entry names a file that is there.
TEST_F(ShellCommandsTest, SiblingProgramItemsShowOnlyWhenTheirProgramIsThere)
{
    main->OtherProgramLinks();
    for (const char* item : {"mnuPellix", "mnuOstrel", "MnuBrennockRep"})
        EXPECT_FALSE(main->MenuItem(item)->isVisible()) << item;
    const std::string program = test::MakeTempFolder("ostrel") + "ostrel";
    test::WriteFileBytes(program, "#!/bin/sh\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    WriteIniString("External Programs", "Ostrel", program);
    WriteIniString("External Programs", "Pellix", test::PrivateRoot() + "no-such-program");
    main->OtherProgramLinks();
    EXPECT_TRUE(main->MenuItem("mnuOstrel")->isVisible());
    EXPECT_FALSE(main->MenuItem("mnuPellix")->isVisible());
    // Without a selected chart nothing is handed over.
    main->MenuItem("mnuOstrel")->trigger();
    EXPECT_TRUE(runner->started.empty());
}

// The planetarium item shows only while its program is in the data folder;
// the Lite maps item also needs its switch on the start's command line.
TEST_F(ShellCommandsTest, PlanetariumAndLiteMapsItemsNeedTheirProgram)
{
    FolderPaths[fpProgram] = test::MakeTempFolder("program");
    struct Case {
        bool planetarium, lite;
        const char* commandLine;
        bool planetariumShown, liteShown;
    };
    // The switch is found behind other words too, as in "/x ZUVode", but without the program it
    // shows nothing, as the second case checks.
    for (const Case& c :
         {Case{false, false, "", false, false}, Case{false, false, "ZUVode", false, false},
          Case{true, true, "", true, false}, Case{true, true, "/x ZUVode", true, true}}) {
        for (const auto& [present, name] :
             {std::pair{c.planetarium, kPlanetariumProgram}, std::pair{c.lite, kMapsLiteProgram}}) {
            const std::string program = FolderPaths[fpProgram] + name;
            // Each case starts from a folder without the program; remove only returns false when
            // there is no such file, so the first pass is no special case.
            std::filesystem::remove(program);
            if (present) {
                test::WriteFileBytes(program, "#!/bin/sh\n");
                std::filesystem::permissions(program, std::filesystem::perms::owner_all);
            }
        }
        main->OtherProgramLinks(c.commandLine);
        EXPECT_EQ(main->MenuItem("Planetarium")->isVisible(), c.planetariumShown) << c.commandLine;
        EXPECT_EQ(main->MenuItem("MapsLite")->isVisible(), c.liteShown) << c.commandLine;
    }
}

// Reports are sorted by caption, not by file name: x.lvr is captioned "zodiac" and y.lvr "Natal",
// so y.lvr becomes item 1 and x.lvr item 2. Synastry=1 makes x.lvr the report that needs two
// charts.
TEST_F(ShellCommandsTest, ReportWriterMenuListsItsReportsSorted)
{
    main->ListLumivarReports();
    EXPECT_FALSE(main->MenuItem("mnuLumivar")->isVisible()) << "no report writer, no menu";
    EXPECT_FALSE(main->MenuItem("SepSW")->isVisible());

    const std::string folder = test::MakeTempFolder("writer");
    test::WriteFileBytes(folder + "lumivar", "#!/bin/sh\n");
    test::WriteFileBytes(folder + "x.lvr", "[Report]\r\nCaption=zodiac\r\nSynastry=1\r\n");
    test::WriteFileBytes(folder + "y.lvr", "[Report]\r\nCaption=Natal\r\n");
    // The writer's folder is looked up under this key, so the menu stays hidden until the path is
    // set and the list is read again.
    SetRegValue("Software\\Kelvane\\Lumivar", "System", "Path", folder);
    main->ListLumivarReports();
    EXPECT_TRUE(main->MenuItem("mnuLumivar")->isVisible());
    EXPECT_TRUE(main->MenuItem("SepSW")->isVisible());
    ASSERT_NE(main->MenuItem("mnuWriterReport", 2), nullptr);
    EXPECT_EQ(main->MenuItem("mnuWriterReport", 1)->text(), "Natal [y.lvr]");
    EXPECT_EQ(main->MenuItem("mnuWriterReport", 2)->text(), "zodiac [x.lvr]");
    EXPECT_TRUE(main->Menu("mnuLumivar")->actions().contains(main->MenuItem("mnuWriterReport", 2)));
    // A pair report without two selected charts says so and starts nothing;
    // a one-chart report without a current chart starts nothing.
    main->MenuItem("mnuWriterReport", 2)->trigger();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("needs 2 charts"), std::string::npos);
    main->MenuItem("mnuWriterReport", 1)->trigger();
    EXPECT_TRUE(runner->started.empty());
}

TEST_F(ShellCommandsTest, PageMarginsAskWithTheCurrentMargins)
{
    ProgramSettings.LMargin = 0.05f;
    QString shown;
    // RunCommand does not return while the modal dialog is open, so the timer is set first and
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<UserInput*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda; the test itself goes on after it.
        ASSERT_NE(dialog, nullptr);
        shown = dialog->cmbUserText->currentText();
        // Cancel ends the dialog and lets RunCommand return; the text is copied before that, while
        // the dialog surely exists.
        dialog->CancelButton->click();
    });
    ASSERT_TRUE(main->RunCommand("Margins"));
    // The left margin comes first, and 0.05f must read "0.05" without the stray digits of its
    // float value; the three others are the margins left by the reset.
    EXPECT_EQ(shown, "0.05  0.01  0.01  0.01");
}

} // namespace
} // namespace zn
