// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/main/chart_list_menu_commands.h"

namespace zn {

class ChartMenuCommands;

// The Chart Options commands that choose the current files and designs, by
// command key (CommandKey); every one refreshes the chart windows
// afterwards, also after Cancel. `chart` must outlive the commands.
MenuCommandList ChartOptionsCommands(ChartMenuCommands& chart);

} // namespace zn
