// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/merge_charts_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Holds the chart merge window's four control tables and hands each out as a span over a static
// array, so nothing is copied. MergeCell marks each cell kPlacedByWindow, because the window puts
// the widgets into its own layouts. The window unpacks the built controls by position, so a
// table's order must change together with the matching TakeInOrder call.
ControlCell MergeCell(const char* name, ControlKind kind, const char* text = "")
{
    return {.name = name, .kind = kind, .text = text, .grid = kPlacedByWindow};
}

const ControlCell kMergeFileListControls[] = {
    MergeCell("FileType", K::Label, "Merge Chart Files"),
    MergeCell("FilePath", K::Label),
    MergeCell("Files", K::ListBox),
};

const ControlCell kMergeFolderControls[] = {
    MergeCell("FileText", K::Label),
    MergeCell("btnDir", K::Button, "&Folder"),
    MergeCell("MRUButton", K::Button, "\u25BC"),
};

// All five are buttons, so swapping two rows would still compile but would connect clicks to the
// wrong commands.
const ControlCell kMergeCommandButtons[] = {
    MergeCell("AddButton", K::Button, "&Add ->"),
    MergeCell("RemoveButton", K::Button, "<- &Remove"),
    MergeCell("SetDestinationButton", K::Button, "Set Destination"),
    MergeCell("OKButton", K::Button, "&Merge"),
    MergeCell("CancelButton", K::Button, "&Cancel"),
};

const ControlCell kMergeListControls[] = {
    MergeCell("MergeList", K::ListBox),
    MergeCell("Label1", K::Label, "Destination File:"),
    MergeCell("DestinationFileName", K::Label, "DestinationFile"),
};

} // namespace

std::span<const ControlCell> MergeFileListControls()
{
    return kMergeFileListControls;
}

std::span<const ControlCell> MergeFolderControls()
{
    return kMergeFolderControls;
}

std::span<const ControlCell> MergeCommandButtons()
{
    return kMergeCommandButtons;
}

std::span<const ControlCell> MergeListControls()
{
    return kMergeListControls;
}

} // namespace zn
