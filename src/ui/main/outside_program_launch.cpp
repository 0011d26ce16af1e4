// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/outside_program_launch.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/shell/outside_programs.h"
#include "core/shell/update_checks.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/program_file_version.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "ui/main/desktop_open.h"
#include "ui/main/main_menu_items.h"
#include "ui/main/main_window_model.h"
#include "ui/main/outside_program_model.h"
#include "ui/main/startup_loading.h"

// How the current chart reaches the programs outside this one: the files
// and arguments they are started with, and what is told when one is
// missing.

namespace zn {

namespace {

// Starts outside programs on the current or the selected charts, and decides which of their menu
// items are shown. A chart travels as an id in the arguments, as a chart file written into the
// other program's folder, or as its details. The common path is to find the program, find the
// chart's slot, write what the program will read and launch it last, so a step that fails ends the
// command before anything is started. Slots count from 1, and a slot below that means there is no
// chart to hand over.
constexpr char kPlanetariumName[] = "stellarium";
// Used when the settings file names no address of its own.
constexpr char kPlanetariumWeb[] = "https://stellarium.org/";

} // namespace

OutsideProgramCommandList OutsideProgramCommands(ChartMenuCommands& chart, MainMenuHost& list)
{
    OutsideProgramCommandList commands;
    // The maps program and its Lite edition get the current chart by id.
    commands["Maps"] = [&chart] {
        const std::string points = ProgramSettings.PointFileName;
        const std::string colours = ProgramSettings.ColPntFileName;
        // Checked before the chart is looked up: a blank in either file name ends the command with
        // a message.
        if (MapsNamesHaveBlank(points, colours)) {
            ShowMessage(MapsBlankNameText(points, colours), msg::Exclamation, "Zenthra");
            return;
        }
        int id = 0;
        if (!chart.GetChartIndex(id))
            return;
        ProgramFileVersion version;
        // The patch notice is only a warning, and the program is started all the same.
        if (MapsNeedsPatch(GetFileVersion(MapsProgramPath, version), version))
            ShowMessage(kMapsPatchText, msg::Exclamation, "Zenthra");
        LaunchDocument(MapsProgramPath, MapsArguments(id, points, colours, true));
    };
    commands["MapsLite"] = [&chart] {
        int id = 0;
        if (!chart.GetChartIndex(id))
            return;
        LaunchDocument(FolderPaths[fpProgram] + kMapsLiteProgram,
                       MapsArguments(id, ProgramSettings.PointFileName,
                                     ProgramSettings.ColPntFileName, false));
    };
    // The planetarium program of the data folder: chart id 0 without a chart.
    commands["Planetarium"] = [&chart] {
        int id = 0;
        // Sets the id back to 0, whatever the failed call may have left in it, since the
        // planetarium is started without a chart too.
        if (!chart.GetChartIndex(id))
            id = 0;
        LaunchDocument(
            FolderPaths[fpProgram] + kPlanetariumProgram,
            PlanetariumArguments(ProgramSettings.StarFileName, ProgramSettings.PointFileName, id));
    };
    commands["mnuPellix"] = [&chart] {
        int id = 0;
        const std::string program = SiblingPath("Pellix");
        // A missing chart gives slot 0, so the check below covers both an absent program and an
        // absent chart.
        const int slot = chart.GetChartIndex(id) ? ChartSlotOfId(id) : 0;
        if (program.empty() || slot < 1)
            return;
        const std::string file = FolderOfProgram(program) + "Start.cht";
        // The file has to be complete before the settings point to it; when it can't be written,
        // neither the settings nor the program are touched.
        if (!WriteHandOverChart(file, ChartSlot(slot).Chart))
            return;
        const char* key = "Software\\Kelvane\\Pellix";
        // The file, the chart's index in it and the cleared Done value are all set before the
        // launch, so they are in place when the program starts.
        SetRegValue(key, "Start", "ChartFile", file);
        SetRegValue(key, "Start", "ChartIndex", "1");
        SetRegValue(key, "Start", "Done", "0");
        LaunchDocument(program, {"DoStart"});
    };
    for (const char* key : {"Ostrel", "Brennock"}) {
        // Making one side a string compares the text. The key itself can be captured as a pointer
        // because a literal lives as long as the program.
        const std::string control = key == std::string("Ostrel") ? "mnuOstrel" : "MnuBrennockRep";
        commands[control] = [&list, key] {
            const std::string program = SiblingPath(key);
            if (program.empty() || list.GetChartSelCount() < 1)
                return;
            for (int row = 1; row <= list.GetChartCount(); ++row) {
                if (!list.ChartItemIsSelected(row))
                    continue;
                // Rows count from 1 and index ChartListIds directly. If the first selected row has
                // no slot or its file can't be written, nothing is launched and no later row is
                // tried.
                const int slot = ChartSlotOfId(ChartListIds[static_cast<size_t>(row)]);
                const std::string file = FolderOfProgram(program) + "ZNStart.cht";
                if (slot >= 1 && WriteHandOverChart(file, ChartSlot(slot).Chart))
                    LaunchDocument(program, {file, "1"});
                return; // only the first selected chart
            }
        };
    }
    return commands;
}

void RunLumivarReport(const ReportWriterMenu& writer, int n, ChartMenuCommands& chart,
                      MainMenuHost& list)
{
    // A number without an entry in the menu is ignored.
    const ReportWriterEntry* entry = ReportWriterEntryAt(writer, n);
    if (!entry)
        return;
    std::vector<ChartRecord> charts;
    // A report on one chart takes the current chart, whatever is selected; a report on more takes
    // the selected ones in list order.
    if (entry->charts == 1) {
        int id = 0;
        const int slot = chart.GetChartIndex(id) ? ChartSlotOfId(id) : 0;
        if (slot < 1)
            return;
        charts.push_back(ChartSlot(slot).Chart);
    } else {
        for (int row = 1; row <= list.GetChartCount(); ++row)
            if (list.ChartItemIsSelected(row))
                if (const int slot = ChartSlotOfId(ChartListIds[static_cast<size_t>(row)]);
                    slot >= 1)
                    charts.push_back(ChartSlot(slot).Chart);
        // The number must match exactly. A report on two charts is refused with one or three
        // selected, and also with two if one of them has no slot and was left out above.
        if (static_cast<int>(charts.size()) != entry->charts) {
            ShowMessage("The report \"" + entry->menuText + "\" needs " +
                            std::to_string(entry->charts) +
                            " charts: select them in the main window first.",
                        msg::Information, "Zenthra");
            return;
        }
    }
    ProgramFileVersion version;
    // An outdated report writer ends the command whatever the answer is; OK only opens the patch
    // page first.
    if (ReportWriterNeedsUpdate(GetFileVersion(writer.program, version), version)) {
        if (ShowMessage(kReportWriterUpdateText, msg::OKCancel | msg::Exclamation, "Zenthra") ==
            msg::OK)
            OpenWebPageInDesktop(ReportWriterPatchPage());
        return;
    }
    const std::vector<std::string> command = PrepareLumivarReport(writer, n, charts);
    // An empty command means there is nothing to launch.
    if (command.empty())
        return;
    // The first string is the program and the rest are its arguments: three strings start the
    // first with two arguments.
    LaunchDocument(command[0], {command.begin() + 1, command.end()});
}

void StartPlanetariumOfChart(
    ChartMenuCommands& chart,
    const std::function<std::string(const std::string& title)>& chooseFolder)
{
    // The questions below are asked only when the program isn't found, so normally the chart is
    // handed over at once.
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
            // The address may come from the settings file, so it is tested before it is passed to
            // the desktop.
            const std::string web =
                ReadIniString("External Programs", "StellariumWeb", kPlanetariumWeb);
            if (IsWebAddress(web))
                LaunchDocument("xdg-open", {web});
            return;
        }
        // Only Yes goes on to the folder dialog; a cancelled question ends here.
        if (answer != msg::Yes)
            return;
        const std::string folder = chooseFolder("Select folder containing " + name);
        if (folder.empty())
            return; // the browse was cancelled: nothing is started
        program = PlanetariumInFolder(folder);
        if (program.empty()) {
            ShowMessage(name + " was not found in the specified folder: " + folder,
                        msg::Exclamation, "Zenthra");
            return;
        }
        // The folder is stored only after the program has been found in it, so a wrong choice is
        // not remembered. This happens before the chart is looked up, so the folder is kept even
        // when there is no chart to show.
        WriteIniString("External Programs", "Stellarium", folder);
    }
    int id = 0;
    if (!chart.GetChartIndex(id))
        return;
    const int slot = ChartSlotOfId(id);
    if (slot < 1)
        return;
    StartPlanetarium(program, ChartSlot(slot).Chart.Details);
}

void ShowOtherProgramItems(MainMenuItems& window, const std::string& commandLine)
{
    // An empty path means that the program wasn't found, which hides its item.
    for (const SiblingProgram& p : kSiblings)
        window.SetItemVisible(p.control, 0, !SiblingPath(p.key).empty());
    // Items whose program is absent would only ever say that it cannot be
    // started; the Lite maps program is offered on its own switch.
    window.SetItemVisible("Planetarium", 0,
                          IsProgramFile(FolderPaths[fpProgram] + kPlanetariumProgram));
    // Both conditions are needed: the switch somewhere in the command line and the program file in
    // the program folder. With the file there but no switch, the item stays hidden.
    window.SetItemVisible("MapsLite", 0,
                          commandLine.find(kMapsLiteSwitch) != std::string::npos &&
                              IsProgramFile(FolderPaths[fpProgram] + kMapsLiteProgram));
}

} // namespace zn
