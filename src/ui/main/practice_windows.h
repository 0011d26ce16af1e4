#pragma once

namespace zn {

// Installs what the client windows hand over to the rest of the program:
// the mail to clients through the desktop's mail program, the chart
// database's import of charts as clients, and the chart entry window for a
// client's natal chart.
void InstallPracticeWindows();

} // namespace zn
