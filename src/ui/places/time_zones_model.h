// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/acs_place_model.h"

#include <array>
#include <string>
#include <vector>

namespace zn {

// The time-zone picker (TimeZones, "Time Zone Selection"): the standard zone
// list (StandardZoneList) in one of three layouts; the choice goes back as
// "abbreviation hours" into the caller's zone box, or, for the main window,
// into the default place's zone.

// Set by the caller before the picker opens: its window name, and its zone
// text (the first four characters of a trimmed zone box; the main window's
// current zone).
extern std::string ZonePickerCaller;
extern std::string ZonePickerZone;

// What the picker keeps between openings: the layout and the zone number
// (1-based) last matched.
struct ZonePickerMemory {
    bool Loaded = false; // the picker has been opened in this run
    int Layout = 0;      // 0 full name, 1 zone time, 2 mnemonic
    int Zone = 0;
};
extern ZonePickerMemory ZonePicker;
void ResetZonePicker();

class TimeZonesModel {
  public:
    // The first opening of a run fills the list in the full-name layout;
    // later openings keep the layout chosen last.
    TimeZonesModel();

    // The rows of a layout (item data: zone number) and its tab stops.
    void SetLayout(int layout);
    int Layout() const { return ZonePicker.Layout; }
    std::array<int, 2> TabStops() const;
    const std::vector<AtlasListRow>& Rows() const { return rows_; }

    // The zone of ZonePickerZone selected (the last zone whose abbreviation
    // matches it; none keeps the zone chosen before), and the row to show at
    // the top so that it lies about ten lines down.
    void SelectCurrentZone();
    int SelectedRow() const { return selected_; }
    int TopRow() const { return selected_ < 9 ? 0 : selected_ - 9; }

    // A click on a row: its zone becomes the current zone.
    void Click(int row);

    // The check box "Always use this time zone" shows for the main window
    // only; it is shown unchecked when AutoTimezone is on.
    bool CheckBoxVisible() const { return ZonePickerCaller == "MainMenu"; }
    static bool CheckBoxChecked(bool autoTimezone) { return !autoTimezone; }

    // Select: abbreviation, a blank and the hours text of the selected row,
    // in every layout; "" when no row is selected.
    std::string Result() const;

    // Select for the main window: the zone of `result` becomes the default
    // zone of new charts when it reads.
    static void StoreDefaultZone(const std::string& result);
    // The check box's answer as the AutoTimezone setting, saved.
    static void StoreAutoTimezone(bool alwaysThisZone);

  private:
    std::vector<AtlasListRow> rows_;
    int selected_ = -1;
};

} // namespace zn
