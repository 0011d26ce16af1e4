// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"

#include <string>
#include <vector>

namespace zn {

class PlaceDbModel;

// The rules of the copy window ("Copy Selected Places"): copies the places
// selected in the place database window, in list order, to the end of
// another place file of the Places folder.
class CopyChartsModel {
  public:
    explicit CopyChartsModel(const PlaceDbModel& source,
                             std::string folder = FolderPaths[fpPlaces]);

    // "Copy From": a blank, the source name and ".plc".
    std::string FromLabel() const;
    // The place files of the Places folder ("*.plc"), sorted; the first is
    // chosen when nothing is.
    void Refresh();
    const std::vector<std::string>& Files() const { return files_; }
    int Chosen() const { return chosen_; }
    // Choosing a file enables OK unless it is the source (letter case
    // ignored).
    void Choose(int index);
    bool OKEnabled() const { return okEnabled_; }

    // "Cre&ate...": asks a name (one-line input) and creates an empty place
    // file of that name, which becomes the choice. False when nothing was
    // made.
    bool Create();

    // "&OK": asks, copies, reports. Returns the number of records copied.
    int Copy();

  private:
    const PlaceDbModel& source_;
    std::string folder_;
    std::vector<std::string> files_;
    int chosen_ = -1;
    bool okEnabled_ = false;
};

} // namespace zn
