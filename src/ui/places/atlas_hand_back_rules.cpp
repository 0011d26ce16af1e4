// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/atlas_hand_back.h"

#include "core/basic/vb.h"
#include "core/text/entry_text.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/place_lists.h"
#include "platform/program_state.h"

namespace zn {

// Decides what becomes of a place found in the atlas look-up. AtlasHandBackFor turns a window name
// into a kind of hand-back. KeepAtlasPlace then serves the kinds that need no window, storing the
// place as a favourite or as the default, while AtlasRecordBoxTexts pairs control names with texts
// for windows that have boxes. LookupCallerName is shared program state, so it must be set before
// a result is handed back.
std::string LookupCallerName;

AtlasHandBack AtlasHandBackFor(const std::string& callerName)
{
    // The match is exact apart from trailing blanks: "frmPrefs  " gives Favourite, but " frmPrefs"
    // or "frmprefs" ends as Nobody.
    const std::string name = TrimTrailingBlanks(callerName);
    if (name == "ChartEntry" || name == "EventEntry" || name == "SubsidEntry")
        return AtlasHandBack::EntryWindow;
    if (name == "DynamicEntry" || name == "frmLocation" || name == "frmSearchSettings" ||
        name == "frmCalOptions")
        return AtlasHandBack::PlaceBoxes;
    if (name == "frmPrefs")
        return AtlasHandBack::Favourite;
    if (name == "MainMenu")
        return AtlasHandBack::DefaultPlace;
    return AtlasHandBack::Nobody;
}

bool KeepAtlasPlace(AtlasHandBack handBack, const AcsDataModel& dialog)
{
    if (handBack == AtlasHandBack::Favourite) {
        AddToPlaceList(AtlasPlace, plFavourites, 2);
    } else if (handBack == AtlasHandBack::DefaultPlace) {
        if (TrimBlanks(dialog.City).empty())
            return false;
        // Working on a copy of the current default lets a zone or coordinate that cannot be read
        // keep its old value.
        PlaceEntry place = DefaultPlace;
        place.placeName = PlaceEntryField(TrimBlanks(dialog.City));
        place.country = PlaceEntryField(TrimBlanks(dialog.State));
        float hours = 0;
        std::string abbreviation;
        VbBool error = VbFalse;
        ParseTimeZone(TrimBlanks(dialog.HoursToUT), hours, abbreviation, error, false);
        if (!error)
            place.zone = MakeZoneRecord(hours, abbreviation);
        double value = 0;
        ParseLatitude(dialog.Latitude, value, error);
        if (!error)
            place.latitude = static_cast<float>(value);
        ParseLongitude(dialog.Longitude, value, error);
        if (!error)
            place.longitude = static_cast<float>(value);
        // SaveDefaultPlace takes no argument, so the finished copy has to be in DefaultPlace
        // before it is called.
        DefaultPlace = place;
        SaveDefaultPlace();
        AddToPlaceList(AtlasPlace, plFavourites, 1);
    }
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 4, LookupCallerName, [] { LookupCallerName.clear(); });

std::vector<AtlasBoxText> AtlasRecordBoxTexts(const AcsDataModel& dialog)
{
    if (TrimBlanks(dialog.City).empty())
        return {};
    // A blank field other than City keeps its entry: with City "Oslo" and State blank there are
    // still seven pairs, Country with an empty text.
    return {
        {"ChartDate", TrimBlanks(dialog.LDate)},         {"ChartTime", TrimBlanks(dialog.LTime)},
        {"Placename", TrimBlanks(dialog.City)},          {"Country", TrimBlanks(dialog.State)},
        {"TimezoneEntry", TrimBlanks(dialog.HoursToUT)}, {"Latitude", TrimBlanks(dialog.Latitude)},
        {"Longitude", TrimBlanks(dialog.Longitude)}};
}

} // namespace zn
