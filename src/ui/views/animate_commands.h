// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/records/chart_record.h"

namespace zn {

// What the rest of the program asks of the animated chart window, and what
// it installs for it, without the window itself.

// The page design file of the animated chart window.
extern std::string AnimationPageFile;

// Closes and forgets the window (its settings written), as a new animation
// command does before it fills the wheels.
void UnloadAnimateWindow();
void ResetAnimateWindow();

// The animation chart selection window (AnimSel) for the wheels of a page:
// its caption (the page's description) and one placement per chart
// position; the wheels are read from AnimatedCharts when the window asks
// from "Charts..." (fromCharts) and written back on OK (true). Installed by
// the main window; unset, the window says it is not built.
using AnimSelShower = std::function<bool(
    const std::string& caption, const std::vector<std::string>& placements, bool fromCharts)>;
extern AnimSelShower AnimateShowAnimSel;
// The life events editor on a list (true with the edited list when
// accepted), installed by the main window.
extern std::function<bool(EventList& events, const std::string& chartName, int pointer)>
    AnimateLifeEventsEditor;
// The page browser for `positions` charts: the page file chosen, "" none;
// installed by the main window; unset, the button says it is not built.
extern std::function<std::string(int positions, const std::string& pageFile,
                                 const std::string& caller)>
    AnimateBrowsePages;

// The main window's Animate command 1..4 for the current chart: the wheels
// filled, the page chosen, the window shown in animation mode.
void Animate_Click(int item, int chartId, const std::string& currentPage);

} // namespace zn
