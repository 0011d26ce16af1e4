// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The controls of the chart merge window, in the order they are made (their
// tab order); the window lays them out itself. The file side: the caption,
// folder and chart files above the folder tree, then the file's title and
// the folder buttons below it. Then the commands between the lists, and
// the merge list with its destination.
std::span<const ControlCell> MergeFileListControls();
std::span<const ControlCell> MergeFolderControls();
std::span<const ControlCell> MergeCommandButtons();
std::span<const ControlCell> MergeListControls();

} // namespace zn
