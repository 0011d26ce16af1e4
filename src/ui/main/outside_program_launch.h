// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>

#include "ui/main/report_writer_model.h"

namespace zn {

class ChartMenuCommands;
class MainMenuHost;
class MainMenuItems;

// The View menu's commands that hand the current chart (or the first
// selected one) to the maps, planetarium and sibling programs, by command
// name. `chart` and `list` must outlive the commands.
using OutsideProgramCommandList = std::map<std::string, std::function<void()>>;
OutsideProgramCommandList OutsideProgramCommands(ChartMenuCommands& chart, MainMenuHost& list);

// Runs report `n` of the report writer on the current chart, or on the
// selected charts when the report takes more than one (told when the count
// is not the report's).
void RunLumivarReport(const ReportWriterMenu& writer, int n, ChartMenuCommands& chart,
                      MainMenuHost& list);

// Shows the items of the sibling programs and of the planetarium whose
// program is there; the Lite maps item also needs the start's command line
// to hold its switch.
void ShowOtherProgramItems(MainMenuItems& window, const std::string& commandLine);

// Starts the planetarium on the current chart. When it is not found the
// user is asked whether it is installed: yes browses for its folder through
// `chooseFolder` (empty when cancelled), no opens its web page.
void StartPlanetariumOfChart(
    ChartMenuCommands& chart,
    const std::function<std::string(const std::string& title)>& chooseFolder);

} // namespace zn
