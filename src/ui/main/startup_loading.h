// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace zn {

class ChartListWindows;

// Values the start-up state sets for the rest of the program.
extern std::string PublisherName;
extern std::string MapsProgramPath;
// CurrentInterpType (ui/common/interps_window.h) is 1, natal, until a
// chart pair is classified for the interpretation window.
// The credit that copied and sent charts, reports and graphics carry: the
// publisher, its home page when the settings name one, and the maker.
extern std::string CreditText;

// The first part of the start-up state, in its order: the chart list and the
// program-wide objects, the settings, the vocabulary and the places (the
// default place's zone looked up again when the settings ask), the setups
// files, the page object kinds, the user-defined points and the rulership
// and built-in tables.
void LoadStartupSettings();

// Restores the charts of the previous run from the retained-chart files into
// `list`: asks first when the own file of chart 1 exists (`beforeQuestion`
// runs just before the question), otherwise reads the retain file whole.
// Returns the number of charts restored.
int RestoreRetainedCharts(ChartListWindows& list, const std::function<void()>& beforeQuestion);

} // namespace zn
