// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/page_browser_controls.h"

#include "ui/designer/page_browser_model.h"

namespace zn {

namespace {

// Supplies the fixed tables behind the page browser's button panel and its two pop-up menus. The
// accessors return spans over constant arrays with static storage, so a caller may keep them for
// the whole run and never owns them. Each menu row names a model method without arguments, which
// the menu's owner calls on its own model.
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

using B = PageBrowserModel;

// The flags after the command are positional: onPages, separatorBefore, checkable. Create New Page
// is thus a pages row with a separator above it, and Show Images a checkable one without.
const PageBrowserMenuRow kPageBrowserMenuRows[] = {
    {"&Rename Topic...", &B::RenameCategoryCommand},
    {"&Add New Topic...", &B::AddCategoryCommand},
    {"&Delete Empty Topic", &B::DeleteEmptyCategory},
    {"&Select", &B::MenuSelect, true},
    {"&View", &B::MenuView, true},
    {"&Edit...", &B::MenuEdit, true},
    {"&Copy...", &B::CopyPageCommand, true},
    {"&Delete...", &B::DeletePageCommand, true},
    {"&Create New Page...", &B::CreatePage, true, true},
    {"Show &Images", &B::ToggleShowImages, true, false, true},
};

} // namespace

std::span<const ControlCell> PageBrowserPanelControls()
{
    return kPageBrowserPanelCells;
}

std::span<const PageBrowserMenuRow> PageBrowserMenuRows()
{
    return kPageBrowserMenuRows;
}

} // namespace zn
