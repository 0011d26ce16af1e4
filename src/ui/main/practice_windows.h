// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class MainMenu;

// The Appointments menu's appointment manager and receipt settings.
void BuildPracticeHandlers(MainMenu& menu);

// Installs what the client windows hand over to the rest of the program:
// the mail to clients through the desktop's mail program, the chart
// database's import of charts as clients, and the chart entry window for a
// client's natal chart.
void InstallPracticeWindows();

} // namespace zn
