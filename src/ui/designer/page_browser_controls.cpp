// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/page_browser_controls.h"

namespace zn {

namespace {

ControlCell PageBrowserButton(const char* name, const char* text, bool first = false)
{
    return {.name = name,
            .kind = ControlKind::Button,
            .text = text,
            .autoDefault = false,
            .stretchBefore = first};
}

const ControlCell kPageBrowserPanelCells[] = {
    {.name = "chkAutoApply", .kind = ControlKind::CheckBox, .text = "Auto Apply"},
    {.name = "chkTransparent", .kind = ControlKind::CheckBox, .text = "Transparent"},
    PageBrowserButton("btnPageEdit", "Ed&it...", true),
    PageBrowserButton("btnSelect", "&OK"),
    PageBrowserButton("btnCancel", "C&ancel"),
    PageBrowserButton("btnApply", "&Apply"),
};

} // namespace

std::span<const ControlCell> PageBrowserPanelControls()
{
    return kPageBrowserPanelCells;
}

} // namespace zn
