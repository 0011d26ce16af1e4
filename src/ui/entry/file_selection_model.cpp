// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/file_selection_model.h"

#include "core/text/text_case.h"
#include "platform/folder_listing.h"

namespace zn {

// Lists the chart files of a folder, turns the user's answer into two globals, and converts the
// window's placement between pixels and twips. Form_Load starts a round, the dialog sets the ticks
// in Items, and then one of the click handlers or Form_Unload settles the result. Callers read
// FileSelectCancelled before SelectedChartFiles.
std::vector<std::string> SelectedChartFiles;
bool FileSelectCancelled = false;

// Needs three or more characters after the first dot, which also keeps the substr start in range.
// For "a.cht" the dot is at 1 and the size 5 is not below 5, so the ending is compared; "a.ch" has
// size 4 and fails.
bool IsChartFileName(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos || name.size() < dot + 4)
        return false;
    return LowerCaseAscii(name.substr(name.size() - 3)) == "cht";
}

void FileSelectionModel::Form_Load(const std::string& chartsFolder)
{
    FileSelectCancelled = false;
    answered_ = false;
    Items.clear();
    // Listed in name order.
    for (const std::string& name : ListFolder(chartsFolder, {.hidden = true}).files)
        if (IsChartFileName(name))
            Items.push_back({name, false});
    Current = Items.empty() ? -1 : 0;
}

// OK with nothing ticked is still an answer: the list is empty and the cancel flag stays off.
void FileSelectionModel::btnOK_Click()
{
    SelectedChartFiles.clear();
    for (const FileSelectionItem& item : Items)
        if (item.Ticked)
            SelectedChartFiles.push_back(item.Name);
    FileSelectCancelled = false;
    answered_ = true;
}

// Leaves SelectedChartFiles alone, so names from an earlier OK may still be there; the flag is
// what marks the cancel.
void FileSelectionModel::btnCancel_Click()
{
    FileSelectCancelled = true;
    answered_ = true;
}

void FileSelectionModel::Form_Unload()
{
    // A close that neither OK nor Cancel answered must not let the caller
    // go on as if the user had chosen.
    if (!answered_)
        FileSelectCancelled = true;
}

PixelArea FileSelectionGeometry(int width, int height, int screenWidth, int screenHeight,
                                int screens)
{
    const FormPlacement current{0, 0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel};
    const FormPlacement placed =
        RestoreFormPlacement(kFileSelectionForm, "", 0, current, true, screenWidth * kTwipsPerPixel,
                             screenHeight * kTwipsPerPixel, screens);
    // Without a positive size the result is an empty area, which the dialog takes as "do not
    // move".
    if (placed.width <= 0 || placed.height <= 0)
        return {};
    return {static_cast<int>(placed.left / kTwipsPerPixel),
            static_cast<int>(placed.top / kTwipsPerPixel),
            static_cast<int>(placed.width / kTwipsPerPixel),
            static_cast<int>(placed.height / kTwipsPerPixel)};
}

// Multiplies by the same factor that FileSelectionGeometry divides by, under the same form name;
// the two must change together.
void StoreFileSelectionGeometry(const PixelArea& geometry)
{
    SaveFormPlacement(kFileSelectionForm,
                      {0, geometry.left * kTwipsPerPixel, geometry.top * kTwipsPerPixel,
                       geometry.width * kTwipsPerPixel, geometry.height * kTwipsPerPixel},
                      true);
}

} // namespace zn
