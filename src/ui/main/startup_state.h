// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/output/recent_pages.h"
#include "ui/common/interps_window.h"
#include "ui/main/startup_loading.h"

namespace zn {

class MainMenu;
class Initial;

// Builds, once, what the windows expect before the main window is shown: the
// program-wide objects, all settings, the built-in tables, the standard
// time-zone list and the charts of the previous run. `main` is loaded but not
// shown; `splash` (may be null) is hidden before the question about the
// previous run's charts.
void InitStartupState(MainMenu& main, Initial* splash);

// Restores the charts of the previous run from the retained-chart files:
// asks first when the own file of chart 1 exists, otherwise reads the retain
// file whole. Returns the number of charts restored.
int RestorePreviousCharts(MainMenu& main, Initial* splash);

} // namespace zn
