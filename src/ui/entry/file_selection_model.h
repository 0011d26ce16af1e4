// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "ui/common/window_placement_rules.h"

namespace zn {

// The chart file selection list ("Select Files"): which chart files of the
// user's Charts folder go with the teacher settings. The ticked names (no
// folder) are handed back in list order; only OK hands anything back.

extern std::vector<std::string> SelectedChartFiles;
extern bool FileSelectCancelled;

struct FileSelectionItem {
    std::string Name;
    bool Ticked = false;
};

class FileSelectionModel {
  public:
    // Every file of the folder whose name matches "*.*cht" (any case: chart
    // files of every version), in name order; the first item current.
    void Form_Load(const std::string& chartsFolder);
    std::vector<FileSelectionItem> Items;
    int Current = -1;

    void btnOK_Click();
    void btnCancel_Click();
    // The close box, or any other close but OK, is a cancel.
    void Form_Unload();

  private:
    bool answered_ = false;
};

// Whether a file name matches "*.*cht", ignoring case.
bool IsChartFileName(const std::string& name);

// The window's form name, under which its placement is stored.
constexpr const char* kFileSelectionForm = "frmFileSelLv";
// Where the window opens, in pixels, on a screen of `screenWidth` x
// `screenHeight` (one of `screens`): its stored placement, or its present
// size where none is stored. An empty area leaves the window as it is.
PixelArea FileSelectionGeometry(int width, int height, int screenWidth, int screenHeight,
                                int screens);
// Stores where the window stands as it closes.
void StoreFileSelectionGeometry(const PixelArea& geometry);

} // namespace zn
