// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/output/recent_pages.h"
#include "ui/common/interps_window.h"

namespace zn {

class MainMenu;
class Initial;

// Values the start-up state sets for the rest of the program.
extern std::string PublisherName;
extern std::string MapsProgramPath;
// CurrentInterpType (ui/common/interps_window.h) is 1, natal, until a
// chart pair is classified for the interpretation window.
// The credit that copied and sent charts, reports and graphics carry: the
// publisher, its home page when the settings name one, and the maker.
extern std::string CreditText;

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
