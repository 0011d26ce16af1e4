// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// What the atlas look-up dialog and its chooser of countries and places
// (ACSPlace) hand each other. The dialog sets the mode, the country and the
// place before it shows the chooser; every way out of the chooser sets
// AtlasChosenIndex (0: nothing chosen).
extern std::uint8_t AtlasChoiceMode; // see AtlasChoiceModes
extern std::string AtlasChoiceCountry;
extern std::string AtlasChoicePlace;
extern std::int32_t AtlasChosenIndex;
void ResetAtlasChoice();

enum AtlasChoiceModes : std::uint8_t {
    AtlasChooseCountry = 0,        // the list holds countries and states
    AtlasChoosePlace = 1,          // the places of one country or state
    AtlasChooseCountryOfPlace = 2, // the countries and states that hold a place
};

// One row of a chooser list: its text (columns separated by TAB) and the
// library's index of the country or place.
struct AtlasListRow {
    std::string Text;
    std::int32_t ItemData = 0;
};

// The rules of the chooser of countries and places.
class AcsPlaceModel {
  public:
    // rows as the atlas dialog fills them; selected: the row to highlight
    // (-1 none).
    AcsPlaceModel(std::vector<AtlasListRow> rows, int selected);

    // Column positions of the list, in dialog units.
    static constexpr std::array<int, 3> TabStops{110, 130, 150};

    // "Select Country or State", "Select Place in " + country, or "Select
    // Country or State for "place"", by AtlasChoiceMode.
    std::string Caption() const;
    // "Change S&tate..." shows in the place mode only.
    bool StateButtonVisible() const;

    const std::vector<AtlasListRow>& Rows() const { return rows_; }
    int Selected() const { return selected_; }
    // Highlights a row (-1: none) and returns the details shown under the
    // list: the country name, or for a place its name (", " county when it
    // has one), a line break, its latitude, two blanks and its longitude, as
    // the atlas library gives them.
    std::string Highlight(int row);

    // Select (or a double click): the highlighted row's index, and in the
    // country modes its text as the country; an empty list chooses nothing.
    void Choose();
    // Cancel, Escape or the close box: nothing chosen, whatever came before.
    void Cancel();
    // Change State: nothing chosen; the caller then lists the countries.
    void ChangeState();
    bool StateRequested() const { return stateRequested_; }

  private:
    std::vector<AtlasListRow> rows_;
    int selected_ = -1;
    bool stateRequested_ = false;
};

// The line of one change of the zone table window: date, TAB, time, TAB,
// the zone text. TabStops of its list: 70 and 120.
constexpr std::array<int, 2> AtlasZoneTableTabStops{70, 120};

} // namespace zn
