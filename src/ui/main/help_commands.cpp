// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QApplication>

#include "core/files/folder_paths.h"
#include "ui/main/help_pages.h"
#include "ui/main/help_web_commands.h"
#include "ui/main/help_window.h"
#include "ui/net/lumora_options_window.h"
#include "ui/net/news_service.h"

// The Help menu: the help pages, the web pages, the update check and the
// two e-mails.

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
    for (const char* command : {"HelpIndex", "HelpSearch"})
        handlers_[command] = [] { ShowHelpPage(kHelpGuidePage); };
    for (const char* command : {"HelpEncylopedia", "HelpEncylopediaSearch"})
        handlers_[command] = [] { ShowHelpPage(kHelpEncyclopediaPage); };
    for (auto& [command, run] : HelpWebPageCommands())
        handlers_[command] = std::move(run);
    handlers_["HelpSupport"] = [this] { HelpSupport_Click(); };
    handlers_["HelpSuggest"] = [this] { SendSuggestionMail([this] { update(); }); };
}

void MainMenu::HelpSupport_Click()
{
    if (SupportWantsUpdateCheck()) {
        HelpCheckUpdate_Click();
        return;
    }
    update();
    SendSupportMail();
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
