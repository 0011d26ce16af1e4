// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QApplication>

#include "core/files/folder_paths.h"
#include "ui/main/help_web_commands.h"
#include "ui/net/lumora_options_window.h"
#include "ui/net/news_service.h"

// The Help menu's update check and news. The pages, web pages and e-mails
// have their handlers with the other menu item commands.

namespace zn {

void MainMenu::BuildHelpHandlers()
{
    handlers_["HelpCheckUpdate"] = [this] { HelpCheckUpdate_Click(); };
    handlers_["mnuLumora"] = [this] {
        ShowLumoraLinks(true, ProgramLumoraService(this));
        RefreshNewsLine();
    };
    handlers_["mnuLumoraOptions"] = [this] {
        DisplayLumoraDirectOptions(FolderPaths[fpSettings], "kvzn", this);
    };
}

void MainMenu::HelpCheckUpdate_Click()
{
    UpdateCheckHooks hooks;
    hooks.busyOn = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    hooks.busyOff = [] { QApplication::restoreOverrideCursor(); };
    hooks.pumpEvents = [] { QApplication::processEvents(); };
    hooks.runCommand = [this](const std::string& command) { RunCommand(command); };
    hooks.closeProgram = [this] { close(); };
    CheckForUpdates(hooks);
}

} // namespace zn
