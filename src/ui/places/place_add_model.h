// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/place_entry.h"

#include <string>

namespace zn {

// The add-place dialog ("Add Personal Atlas Location"): a place for the
// personal atlas with its name, country and coordinates, and how its zone is
// found: like the nearest atlas place (0), like a named atlas place (1), or
// one fixed zone (2). The entry starts from PlaceAddTemplate.
class PlaceAddModel {
  public:
    PlaceAddModel();

    // Box texts by control name.
    std::string Placename, Country, Latitude, Longitude, PlacenameTZ;
    std::string TimezoneEntry = "UT +0:00";

    const PlaceEntry& Entry() const { return entry_; }
    int Option() const { return option_; }
    // Enabled states of the zone fields by option.
    bool PlacenameTZEnabled() const { return option_ == 1; }
    bool TimezoneEntryEnabled() const { return option_ == 2; }
    bool ZoneButtonEnabled() const { return option_ == 2; }
    // Set when the nearest-place search runs (the window shows the busy
    // pointer); counts searches, so tests see when none ran.
    int NearestSearches = 0;

    // Works out the atlas place and its present zone for the option.
    void UpdatePlaceZone();
    void ChooseOption(int option);
    void LeavePlacenameTZ();
    void LeavePlacename();
    void LeaveCountry();
    // false after the parser's message (the focus goes back). The entry takes
    // the parsed value also then. With option 0 a changed text searches the
    // nearest place again.
    bool LeaveLatitude();
    bool LeaveLongitude();
    // "LMT" (any case, anything after it ignored: "lmt+4") becomes local mean
    // time of the longitude, "LMT +5:00:00"; other text is parsed
    // and written in the standard form. false after a parse message.
    bool LeaveTimezoneEntry();
    // Add: stores the place in the personal atlas (asking before it replaces
    // one of the same name and country) and saves the personal atlas. A fixed
    // zone is read from its box now, whatever was typed after the option was
    // chosen.
    void Add();

  private:
    PlaceEntry entry_;
    int option_ = 0;
    std::string zoneLatitude_, zoneLongitude_;
};

} // namespace zn
