// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QFileDialog>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "platform/message_service.h"
#include "ui/common/user_input.h"
#include "ui/entry/file_selection_dialog.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/menu_item_commands.h"
#include "ui/main/teacher_settings_commands.h"

// The teacher settings commands of the utilities menu.

namespace zn {

using namespace main_window_parts;

// Connects two menu item names to the commands that pack a teacher's settings and load them from a
// zip. Each command gathers its input through dialogs, returns early when one is declined or
// cancelled, and only then hands over to a helper that does the file work.
void MainMenu::BuildTeacherHandlers()
{
    handlers_["UtilCreateTSettings"] = [this] { UtilCreateTSettings_Click(); };
    handlers_["UtilLoadTSettings"] = [this] { UtilLoadTSettings_Click(); };
}

void MainMenu::UtilCreateTSettings_Click()
{
    if (ShowMessage("About to create a Settings file for students from your current Zenthra's "
                    "settings. Do you wish to continue?",
                    msg::YesNo | msg::Exclamation, "Zenthra") != msg::Yes)
        return;
    // The typed name is picked up from UserInputResult, so it must be read before another input
    // prompt can replace it.
    AskUserInput("Get Teacher name",
                 "Enter the teacher's name for the Settings zip filename.\r\nExample: JaneDoe", "",
                 kInputText);
    std::string safeName;
    // A false result ends the command before the chart selection opens; otherwise safeName holds
    // the name passed on for packing.
    if (!TypedTeacherZipName(UserInputResult, safeName))
        return;
    FileSelectionDialog selection(FolderPaths[fpCharts], this);
    // The dialog's return value is not used: the outcome is read from FileSelectCancelled and the
    // chosen files from SelectedChartFiles.
    selection.exec();
    if (FileSelectCancelled)
        return;
    PackTeacherSettingsWaiting(safeName, SelectedChartFiles);
}

void MainMenu::UtilLoadTSettings_Click()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, "Select Teacher ZIP File...",
                                     Q(FolderPaths[fpUserFiles]), "Teacher Settings (*.zip)");
    // Qt returns an empty string when the user cancels, so the menu items stay as they were.
    if (chosen.isEmpty())
        return;
    LoadTeacherSettingsWaiting(chosen.toStdString());
    UpdateTeacherSettingsMenu(false);
}

void MainMenu::UpdateTeacherSettingsMenu(bool flag)
{
    ShowTeacherSettingsItems(*this, flag);
}

} // namespace zn
