// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Installs the windows the chart database window hands its commands to: the
// chart entry form, the comment editor, the column settings dialog, opening
// charts into the calculated chart list and the main window's view page.
void InstallChartDbWindows();

} // namespace zn
