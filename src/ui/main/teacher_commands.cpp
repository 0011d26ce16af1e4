// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/messages/user_files_wait.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/teacher_settings.h"
#include "core/text/trim.h"
#include "platform/message_service.h"
#include "ui/common/user_input.h"
#include "ui/entry/file_selection_dialog.h"
#include "ui/main/main_window_parts.h"

// The teacher settings commands of the utilities menu.

namespace zn {

using namespace main_window_parts;

namespace {

// The wait window and the busy pointer for one long step; both go away
// however the step ends.
class TeacherWait {
  public:
    explicit TeacherWait(const std::string& message)
    {
        CurrentUserFilesWait().SetBusy(true);
        CurrentUserFilesWait().ShowMessage(message);
        QApplication::processEvents();
    }
    ~TeacherWait()
    {
        CurrentUserFilesWait().Close();
        CurrentUserFilesWait().SetBusy(false);
    }
};

} // namespace

void MainMenu::BuildTeacherHandlers()
{
    handlers_["UtilCreateTSettings"] = [this] { UtilCreateTSettings_Click(); };
    handlers_["UtilLoadTSettings"] = [this] { UtilLoadTSettings_Click(); };
    handlers_["UtilRemoveTSettings"] = [this] { UtilRemoveTSettings_Click(); };
    handlers_["UtilUseTSettings"] = [this] { UtilUseTSettings_Click(); };
}

void MainMenu::UtilCreateTSettings_Click()
{
    if (ShowMessage("About to create a Settings file for students from your current Zenthra's "
                    "settings. Do you wish to continue?",
                    msg::YesNo | msg::Exclamation, "Zenthra") != msg::Yes)
        return;
    AskUserInput("Get Teacher name",
                 "Enter the teacher's name for the Settings zip filename.\r\nExample: JaneDoe", "",
                 kInputText);
    const std::string name = TrimBlanks(UserInputResult);
    if (name.empty())
        return;
    std::string safeName;
    if (!TeacherZipName(name, safeName)) {
        ShowMessage("The teacher's name may hold only letters, digits, blanks, \"_\" and \"-\".",
                    msg::Exclamation, "Zenthra");
        return;
    }
    FileSelectionDialog selection(FolderPaths[fpCharts], this);
    selection.exec();
    if (FileSelectCancelled)
        return;
    std::string zipPath;
    bool packed = false;
    {
        TeacherWait wait("Creating the Teacher settings file !!");
        packed = PackTeacherSettings(safeName, SelectedChartFiles, zipPath);
    }
    if (packed)
        ShowMessage("The Setting file is now ready at this location: \r\n" + zipPath,
                    msg::Exclamation, "Zenthra");
}

void MainMenu::UtilLoadTSettings_Click()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, "Select Teacher ZIP File...",
                                     Q(FolderPaths[fpUserFiles]), "Teacher Settings (*.zip)");
    if (chosen.isEmpty())
        return;
    bool loaded = false;
    {
        TeacherWait wait("Loading the Teacher settings file !!");
        loaded = LoadTeacherSettings(chosen.toStdString());
    }
    // A loaded set is put in use at once; a refused one leaves things as
    // they were.
    if (loaded)
        TeacherSettingsInUse = true;
    UpdateTeacherSettingsMenu(false);
}

void MainMenu::UtilRemoveTSettings_Click()
{
    if (TeacherSettingsInUse) {
        TeacherSettingsInUse = false;
        UpdateTeacherSettingsMenu(false);
    }
    const bool removed = RemoveTeacherSettings();
    UpdateTeacherSettingsMenu(false);
    if (removed)
        ShowMessage("The current teacher settings have been removed.", msg::Exclamation, "Zenthra");
}

void MainMenu::UtilUseTSettings_Click()
{
    TeacherSettingsInUse = !TeacherSettingsInUse;
    UpdateTeacherSettingsMenu(false);
}

void MainMenu::UpdateTeacherSettingsMenu(bool flag)
{
    if (flag) {
        MenuItem("UtilCreateTSettings")->setVisible(ProgramSettings.IsTeacher);
        MenuItem("SepBar97")->setVisible(ProgramSettings.IsTeacher);
    }
    QAction* use = MenuItem("UtilUseTSettings");
    QAction* remove = MenuItem("UtilRemoveTSettings");
    const QSignalBlocker quiet(use);
    const std::string folder = TeacherSettingsFolder();
    const bool present = !TeacherBaseFolder.empty() && FolderExists(folder);
    if (!present)
        TeacherSettingsInUse = false;
    use->setEnabled(present);
    remove->setEnabled(present);
    use->setChecked(TeacherSettingsInUse);
    use->setText(TeacherSettingsInUse ? "&Teacher settings are being used"
                                      : "&User settings are being used");
    if (!present && !TeacherBaseFolder.empty())
        WriteIniString(kMainSection, "UseTeacherSettings", "0");
    UseTeacherFolders(TeacherSettingsInUse);
    for (const char* item : {"SaveDefaults", "RestoreDefaults"})
        MenuItem(item)->setEnabled(!TeacherSettingsInUse);
    QAction* save = MenuItem("SaveSettings");
    const QSignalBlocker quietSave(save);
    save->setEnabled(!TeacherSettingsInUse);
    save->setChecked(!TeacherSettingsInUse && ProgramSettings.SaveOnExit);
    MenuItem("UtilLoadTSettings")->setEnabled(true);
}

} // namespace zn
