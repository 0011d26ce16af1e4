// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

class PageBrowserModel;

// The page browser's panel along its foot, one row in the order its
// controls are made: the two switches, then, past the room left over, the
// buttons, which leave Enter to the grid of pages.
std::span<const ControlCell> PageBrowserPanelControls();

// A command of the page browser's two pop-up menus: the topics list's
// (rename, add, delete) and the pages grid's, in the order they show.
struct PageBrowserMenuRow {
    const char* text;
    void (PageBrowserModel::*command)();
    bool onPages = false;
    bool separatorBefore = false;
    bool checkable = false;
};
std::span<const PageBrowserMenuRow> PageBrowserMenuRows();

} // namespace zn
