// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Closes the doors the main window opened for the other windows, the tasks
// and the print queue (the display refresh, the chart database's preview,
// the dynamic jobs, the chart page and animation windows' commands, the task
// hooks and the option dialogs): once it is gone they do nothing.
void CloseMainWindowDoors();

} // namespace zn
