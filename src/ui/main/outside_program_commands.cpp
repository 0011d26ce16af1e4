#include "ui/main/main_window.h"

#include <QFileDialog>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/shell/outside_programs.h"
#include "core/shell/update_checks.h"
#include "platform/message_service.h"
#include "ui/main/main_window_parts.h"

// The View menu's items that show the current chart in programs outside
// this one.

namespace zn {

using namespace main_window_parts;

namespace {

constexpr char kPlanetariumName[] = "stellarium";
constexpr char kPlanetariumWeb[] = "https://stellarium.org/";

} // namespace

void MainMenu::BuildOutsideProgramHandlers()
{
    handlers_["Planetarium_Stell"] = [this] { Planetarium_Stell_Click(); };
}

void MainMenu::Planetarium_Stell_Click()
{
    std::string program = FindPlanetarium();
    if (program.empty()) {
        const std::string name = kPlanetariumName;
        const int answer = ShowMessage(
            name + " was not found in its usual location.\r\n\r\nThis may be because it is not "
                   "installed, or because it is installed, but to a non-standard location.\r\n\r\n"
                   "Have you already installed it?\r\n\r\nChoose YES if you have installed it. "
                   "You will then be able to browse for it by looking through your folders.\r\n\r\n"
                   "Choose NO if you have not installed it yet, and would like to visit its "
                   "website to download it.",
            msg::YesNoCancel | msg::Question, "Zenthra");
        if (answer == msg::No) {
            const std::string web =
                ReadIniString("External Programs", "StellariumWeb", kPlanetariumWeb);
            if (IsWebAddress(web))
                LaunchDocument("xdg-open", {web});
            return;
        }
        if (answer != msg::Yes)
            return;
        const QString folder =
            QFileDialog::getExistingDirectory(this, Q("Select folder containing " + name));
        if (folder.isEmpty())
            return; // the browse was cancelled: nothing is started
        program = PlanetariumInFolder(folder.toStdString());
        if (program.empty()) {
            ShowMessage(name + " was not found in the specified folder: " + folder.toStdString(),
                        msg::Exclamation, "Zenthra");
            return;
        }
        WriteIniString("External Programs", "Stellarium", folder.toStdString());
    }
    int id = 0;
    if (!commands_->GetChartIndex(id))
        return;
    const int slot = ChartSlotOfId(id);
    if (slot < 1)
        return;
    StartPlanetarium(program, ChartSlot(slot).Chart.Details);
}

} // namespace zn
