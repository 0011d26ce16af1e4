// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QApplication>
#include <QCursor>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "data/tasks/task_step.h"
#include "platform/message_service.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/main/desktop_open.h"
#include "ui/main/main_window.h"
#include "ui/main/window_services.h"
#include "ui/tasks/task_recording.h"

// The Utilities and Preferences menus' folder and settings-file commands.

namespace zn {

// Fills the handler table with two commands that each open one of the program's folders on the
// desktop under a wait cursor.
void MainMenu::BuildUtilityHandlers()
{
    auto& h = handlers_;
    for (const auto& [command, folder] :
         {std::pair{"UtilFolder", fpUserFiles}, std::pair{"UtilSwissFolder", fpSwissEph}})
        h[command] = [folder = folder] {
            // Override cursors stack in Qt, so this one needs exactly one restore after the folder
            // has been opened, or the wait cursor would stay.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            OpenFolderInDesktop(FolderPaths[folder]);
            QApplication::restoreOverrideCursor();
        };
}

} // namespace zn
