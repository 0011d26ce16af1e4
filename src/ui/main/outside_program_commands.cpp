// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/outside_program_launch.h"

// The View menu's items that show the current chart in programs outside
// this one.

namespace zn {

using namespace main_window_parts;

// Connects the main window to the programs outside it by registering their commands, showing or
// hiding their items and building the report writer's menu. The work of starting a program is left
// to free functions, which get the chart commands and the window. The report list is kept in
// reportWriter_, because the handlers know a report only by its number in it.
void MainMenu::BuildOutsideProgramHandlers()
{
    handlers_["Planetarium_Stell"] = [this] { Planetarium_Stell_Click(); };
    for (auto& [command, run] : OutsideProgramCommands(*commands_, *this))
        handlers_[command] = std::move(run);
}

void MainMenu::OtherProgramLinks(const std::string& commandLine)
{
    ShowOtherProgramItems(*this, commandLine);
}

void MainMenu::ListLumivarReports()
{
    reportWriter_ = zn::ListLumivarReports();
    const int count = static_cast<int>(reportWriter_.order.size());
    MenuItem("SepSW")->setVisible(count > 0);
    MenuItem("mnuLumivar")->setVisible(count > 0);
    QMenu* menu = Menu("mnuLumivar");
    for (int i = 1; i <= count; ++i) {
        const std::string key = CommandKey("mnuWriterReport", i);
        QAction* item = MenuItem("mnuWriterReport", i);
        // An item is created and connected once and then found again, so another listing only
        // renews its text and handler and doesn't connect it twice.
        if (!item) {
            item = menu->addAction(QString());
            item->setObjectName(Q(key));
            connect(item, &QAction::triggered, this, [this, key] { RunCommand(key); });
            items_[Q(key)] = item;
        }
        item->setText(Q(ReportWriterEntryAt(reportWriter_, i)->menuText));
        handlers_[key] = [this, i] { RunLumivarReport(i); };
    }
}

void MainMenu::RunLumivarReport(int n)
{
    // The number counts from 1, as it did when the items were built.
    zn::RunLumivarReport(reportWriter_, n, *commands_, *this);
}

void MainMenu::Planetarium_Stell_Click()
{
    // The folder dialog is passed in as a function and gives an empty string when cancelled.
    StartPlanetariumOfChart(*commands_, [this](const std::string& title) {
        return QFileDialog::getExistingDirectory(this, Q(title)).toStdString();
    });
}

} // namespace zn
