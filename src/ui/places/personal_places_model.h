// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/place_entry.h"
#include "ui/places/acs_place_model.h"

#include <string>
#include <vector>

namespace zn {

// The starting values of the add-place dialog: the selected personal place,
// or the default place.
extern PlaceEntry PlaceAddTemplate;

// The present moment as a Julian day for atlas zones: the computer's clock
// read as local time at the default place, plus Delta T.
double PresentAtlasJulianDay();

// The personal places list ("Personal Atlas Locations"): the user's own
// places, the coordinates and present zone of the selected one, adding and
// deleting.
class PersonalPlacesModel {
  public:
    PersonalPlacesModel();

    // One row per place in stored order ("place, country"; item data: the
    // entry number from 1); the first is selected when there is one.
    void Fill();
    const std::vector<AtlasListRow>& Rows() const { return rows_; }
    int Selected() const { return selected_; }
    bool DeleteEnabled() const { return selected_ >= 0; }

    // Selects a row; an atlas-coded place's zone is brought up to the
    // present moment (in memory). Returns the text under the list:
    // latitude, longitude and zone, separated by ", ".
    std::string Select(int row);
    const std::string& Details() const { return details_; }

    // Add New: the template for the add-place dialog (then Fill again).
    void PrepareAdd() const;
    // Delete (no question): the place goes, the personal atlas is saved, also
    // when it is now empty, and the list is filled again.
    void Delete();

  private:
    std::vector<AtlasListRow> rows_;
    int selected_ = -1;
    std::string details_;
};

} // namespace zn
