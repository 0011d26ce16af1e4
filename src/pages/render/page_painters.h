// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Installs the painters of aspect grids, chart detail and compliment blocks
// and positions lists into the page renderer, each reading the settings as
// they stand when it draws, and the square charts' painter.
void InstallChartPagePainters();

} // namespace zn
