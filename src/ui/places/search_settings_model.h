// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/search/search_base_settings.h"
#include "ui/places/place_fields_model.h"

#include <string>

namespace zn {

// The rules of the search settings dialog ("Search Location and Settings"):
// a working copy of the search window's SearchBaseSettings, written back
// only by a successful OK.
class SearchSettingsModel : public PlaceChangeMark {
  public:
    // `record` is the search window's record; it must outlive the model.
    explicit SearchSettingsModel(SearchBaseSettings& record);

    // Load: today's date, the working copy, the option of the record (the
    // defaults under option 0), the fields. The place is not marked as
    // changed afterwards, so leaving the place boxes never looks it up.
    void Load();

    // The program's default location and settings.
    static SearchBaseSettings Defaults(const SearchBaseSettings& from);

    int Option() const { return option_; }
    // Option 0: the defaults, shown again; option 1: the values stay.
    void ChooseOption(int k);
    // The location and settings fields are enabled under option 1 only.
    bool FieldsEnabled() const { return option_ == 1; }

    void SetZodiac(int code) { copy_.zodiac = static_cast<std::int16_t>(code); }
    void SetHouseSystem(int code) { copy_.houseSystem = static_cast<std::int16_t>(code); }
    void SetCoords(int code) { copy_.coords = static_cast<std::int16_t>(code); }
    void SetAutoDST(bool checked) { copy_.UseFixedTimeZone = !checked; }

    // The boxes.
    std::string ChartDate, Placename, Country, TimezoneEntry, Latitude, Longitude;
    bool AutoDST() const { return !copy_.UseFixedTimeZone; }
    const SearchBaseSettings& Copy() const { return copy_; }

    // OK: the box that keeps the focus when a text does not read, or an
    // empty name when the record was written back and the dialog closes.
    std::string OK();

  private:
    void ShowFields();
    SearchBaseSettings& record_;
    SearchBaseSettings copy_;
    int option_ = 0;
};

} // namespace zn
