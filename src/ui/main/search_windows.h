// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Installs the chart and electional search windows: the views the two
// searches fill, what the windows reach of the chart database, preview,
// animation, column chooser, mail and pattern windows, and the engines the
// criteria editor's Search starts with the program's search settings.
void InstallSearchWindows();

// Chart > "Chart Search..." and Dynamic > "Electional Search...": the
// criteria editor in its mode.
void OpenChartSearch();
void OpenElectionalSearch();

} // namespace zn
