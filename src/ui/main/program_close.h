// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string_view>

#include "ui/main/main_window_model.h"

namespace zn {

// True when a listed chart was neither saved nor retained: the close offers
// to save it, and keeps the scratch files for the next start.
bool UnsavedChartsListed();

// What the close writes once it goes ahead, in this order: the teacher's
// folders given up, the settings (when they save on exit), the version
// mark, the recent pages, the program's own retained-chart scratch files
// removed (with removeScratchFiles), the print queue emptied, the close's
// own settings, the last task file and the place lists.
void SaveProgramAtClose(bool removeScratchFiles);

// The close's own settings: the report switches, the chart and folder
// lists, and the grid's angle settings, in one rewrite of each file.
void WriteCloseSettings();

// The panel views, as "ViewItem" + index in the form's section.
void WritePanelViews(std::string_view form, const PanelViewSet& views);
// The views the last close wrote (each on when none is stored).
PanelViewSet ReadPanelViews(std::string_view form);

} // namespace zn
