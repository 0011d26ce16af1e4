// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/place_entry.h"
#include "data/places/place_lookup.h"
#include "ui/places/acs_place_model.h"
#include "ui/places/search_ll_model.h"

#include <optional>
#include <string>
#include <vector>

namespace zn {

// The atlas look-up dialog (ACSData, "ACS PC Atlas"): finds a typed
// "place, country" in the personal atlas, then in the atlas, offers lists of
// places or countries when the atlas cannot decide, and works out the zone in
// force at the typed date and time.

// The last place found by any look-up of the dialog.
extern PlaceEntry AtlasPlace;

// The windows the dialog opens, installed by its widget; without a host (a
// look-up run by program code) no window opens and nothing is chosen.
class AtlasDialogHost {
  public:
    virtual ~AtlasDialogHost() = default;
    // The chooser of countries or places, modal; the model records the
    // choice in AtlasChosenIndex (and AtlasChoiceCountry).
    virtual void ShowChooser(AcsPlaceModel& model, int topRow) = 0;
    virtual void ShowZoneTable(const std::vector<std::string>& lines) = 0;
    // The radius search window with the found coordinates; nullopt on Cancel.
    virtual std::optional<RadiusSearchRequest> ShowRadiusSearch(const std::string& latitude,
                                                                const std::string& longitude) = 0;
    virtual void ShowPersonalPlaces() = 0;
    virtual void SetBusy(bool busy) = 0;
};

struct AtlasLookupOutcome {
    bool found = false;
    // Not found, and a message has said why (no zone, no atlas).
    bool told = false;
    // The atlas marks the name as occurring more than once (only when asked
    // to check). It travels with this result; nothing else remembers it.
    bool duplicate = false;
    bool countryChanged = false;
};

class AcsDataModel {
  public:
    explicit AcsDataModel(AtlasDialogHost* host = nullptr);

    // The boxes and result labels, by their control names.
    std::string Place, LDate, LTime;
    std::string City, County, State, Latitude, Longitude, HoursToUT;

    // The messages of atlas results -3 and -5, taken when the dialog loads
    // (with the atlas folder of that moment).
    std::string MessageOf(int result) const;

    AtlasLookupOutcome MainLookup(bool checkDuplicates);
    bool ShowCountryList(const std::string& placeName, const std::string& countryName,
                         bool searchByPlace);
    // kind: 0 every place, 1 within halfWidth degrees of the point, 2 names
    // matching a pattern, 3 names beginning with placeName.
    bool ShowPlaceList(int kind, const std::string& placeName, const std::string& countryName,
                       float halfWidth, double latitude, double longitude);
    // As ShowPlaceList for a given entry: a listed place at the entry's
    // coordinates (to four decimals) is taken without asking.
    bool SearchAtlasPlaces(int kind, const std::string& placeName, const std::string& countryName,
                           float halfWidth, double latitude, double longitude, PlaceEntry& entry);
    // The lines of the zone changes of the last place found.
    std::vector<std::string> ZoneChangeLines() const;

    void btnLookup_Click();
    void btnFindState_Click();
    void btnSoundex_Click();
    void btnRadius_Click();
    void btnZones_Click();
    void btnAdd_Click();

    // The date box: focus (its month and year become the defaults of date
    // parsing) and leaving it (a bad date becomes today's; false: the focus
    // goes back). The same for the time box.
    void LDate_GotFocus();
    bool LDate_LostFocus();
    bool LTime_LostFocus();

    // Set when a look-up shown to the user found a moment under Illinois'
    // rule on recorded birth times; the window warns once and clears it.
    bool IllinoisWarningDue = false;
    // The warning once per opening of the dialog, unless "IllinoisWarning"
    // is 0: shown when due and not yet shown since the dialog was opened
    // (ResetIllinoisWarning).
    void WarnIllinoisOnce();
    void ResetIllinoisWarning() { illinoisWarned_ = false; }
    // Program look-ups (no window shown) never warn.
    bool Interactive = false;
    // The date and time are read without messages (look-ups of the entry
    // windows, whose own boxes have told already).
    bool QuietDateAndTime = false;

  private:
    bool illinoisWarned_ = false;
    // The zone of AtlasPlace at the typed moment into HoursToUT; false, with
    // a message saying why, when no zone can be given.
    bool LookUpZone(bool emptyOnError);
    void TakePlace(std::int32_t index, const std::string& country, PlaceEntry& into);
    AtlasDialogHost* host_;
    std::string atlasFolder_;
};

// The text of one zone change: the offset, a blank and the kind's code.
// Kind 1 at 5 hours: "4:00 D  " style ("+4:00 D  "); kind 4: "LMT    ".
std::string GetZoneStr(float hours, int kind);

// Whether a place lies in the square of halfWidth degrees around a point:
// latitude and the longitude difference (brought into -180..180) each at
// most halfWidth, in single precision.
bool PlaceInSquare(double placeLatitude, double placeLongitude, double latitude, double longitude,
                   float halfWidth);

// Names matching a pattern: ? one character, * any run, # one digit,
// [abc] one of them, [!abc] one not among them; case counts.
bool LikePattern(const std::string& name, const std::string& pattern);

// The row to select: the first whose text does not sort before text
// (ignoring case); the first row when none; -1 for no rows.
int BestMatchRow(const std::vector<AtlasListRow>& rows, const std::string& text);

// The program's look-up through the dialog's rules without showing the
// dialog, installed for the place look-ups of the entry windows: no list to
// choose from, no Illinois warning.
class AtlasDialogPlaceLookup : public AtlasPlaceLookup {
  public:
    AtlasPlaceAnswer Lookup(const AtlasPlaceRequest& request) override;

  protected:
    // The windows its lists open in; nullptr: no lists, nothing chosen.
    virtual AtlasDialogHost* Host() { return nullptr; }
};

} // namespace zn
