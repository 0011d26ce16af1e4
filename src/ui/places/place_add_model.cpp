// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_add_model.h"

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"
#include "platform/message_service.h"
#include "ui/places/personal_places_model.h"
#include "ui/places/place_fields_model.h"

namespace zn {

// Turns the texts of the add-place window into one PlaceEntry. The constructor copies
// PlaceAddTemplate, and UpdatePlaceZone works out the atlas codes and the zone for the current
// option. The Leave methods check or store single fields, and Add puts the entry into the personal
// atlas. A typed fixed zone enters the entry in UpdatePlaceZone, not in LeaveTimezoneEntry.
PlaceAddModel::PlaceAddModel() : entry_(PlaceAddTemplate)
{
    entry_.source = psAtlas;
    Placename = TrimBlanks(entry_.placeName);
    Country = TrimBlanks(entry_.country);
    Latitude = LatitudeText(entry_.latitude);
    Longitude = LongitudeText(entry_.longitude);
    UpdatePlaceZone();
}

void PlaceAddModel::UpdatePlaceZone()
{
    // Remembers the coordinates this run was made for; LeaveLatitude and LeaveLongitude compare
    // with them to decide whether a new search is needed.
    zoneLatitude_ = Latitude;
    zoneLongitude_ = Longitude;
    if (option_ == 2) {
        entry_.source = psTyped;
        entry_.firstCode = entry_.secondCode = NoAtlasCode;
        float hours = 0;
        std::string abbreviation;
        VbBool error = VbFalse;
        ParseTimeZone(TrimBlanks(TimezoneEntry), hours, abbreviation, error, true);
        // After a parse error the entry keeps the zone it had.
        if (!error)
            entry_.zone = MakeZoneRecord(hours, abbreviation);
        return;
    }
    if (option_ == 0) {
        ++NearestSearches;
        // The search works on copies, so the entry's codes stay as they were when no place is
        // found, and the zone lookup below uses them.
        std::int16_t a = entry_.firstCode, b = entry_.secondCode;
        std::string place, country;
        if (NearestAtlasPlace(entry_.longitude, entry_.latitude, "", TrimBlanks(entry_.country), a,
                              b, place, country)) {
            entry_.firstCode = a;
            entry_.secondCode = b;
            PlacenameTZ = place + ", " + country;
        }
        entry_.source = psAtlas;
    } else {
        const std::string query = TrimBlanks(PlacenameTZ);
        std::string city, county, state;
        AtlasCityData data{};
        // A negative result means not found. The codes are then NoAtlasCode, and the zone lookup
        // below still runs with them.
        if (CurrentAtlasLibrary().ZFindCityA(query, city, county, state, data) < 0) {
            entry_.firstCode = entry_.secondCode = NoAtlasCode;
            entry_.source = psTyped;
            ShowMessage("\"" + query +
                            "\" was not found in the ACS Atlas. Please specify a place which is "
                            "already in the ACS Atlas.",
                        msg::Exclamation, "Zenthra");
        } else {
            entry_.firstCode = static_cast<std::int16_t>(data[AtlasCodeASlot]);
            entry_.secondCode = static_cast<std::int16_t>(data[AtlasCodeBSlot]);
            entry_.source = psAtlas;
        }
    }
    // Reached for options 0 and 1 only. The zone box is rewritten too, so a zone typed earlier
    // under option 2 gives way to the atlas zone.
    entry_.zone =
        AtlasZoneAtDate(PresentAtlasJulianDay(), entry_.firstCode, entry_.secondCode,
                        CurrentDateTimeRecord().year + 1, DefaultPlace.zone, entry_.longitude);
    TimezoneEntry = TimeZoneRecordText(entry_.zone);
}

void PlaceAddModel::ChooseOption(int option)
{
    option_ = option;
    UpdatePlaceZone();
}

void PlaceAddModel::LeavePlacenameTZ()
{
    UpdatePlaceZone();
}

void PlaceAddModel::LeavePlacename()
{
    entry_.placeName = PlaceEntryField(TrimBlanks(Placename));
}

void PlaceAddModel::LeaveCountry()
{
    entry_.country = PlaceEntryField(TrimBlanks(Country));
}

bool PlaceAddModel::LeaveLatitude()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(Latitude, value, error);
    entry_.latitude = static_cast<float>(value);
    if (error)
        return false;
    Latitude = LatitudeText(value);
    // The comparison uses the rewritten text, so another spelling of the same latitude starts no
    // search.
    if (option_ == 0 && (Latitude != zoneLatitude_ || Longitude != zoneLongitude_))
        UpdatePlaceZone();
    return true;
}

bool PlaceAddModel::LeaveLongitude()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLongitude(Longitude, value, error);
    entry_.longitude = static_cast<float>(value);
    if (error)
        return false;
    Longitude = LongitudeText(value);
    if (option_ == 0 && (Latitude != zoneLatitude_ || Longitude != zoneLongitude_))
        UpdatePlaceZone();
    return true;
}

bool PlaceAddModel::LeaveTimezoneEntry()
{
    const std::string text = TrimBlanks(TimezoneEntry);
    if (ZoneFollowsLongitude(text, ZoneFieldStyle::Dialog)) {
        // Takes the longitude from the entry, not from the box text, so it is the one
        // LeaveLongitude last stored or the template's.
        TimezoneEntry = LmtZoneText(entry_.longitude, ZoneFieldStyle::Dialog);
        return true;
    }
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(text, hours, abbreviation, error, true);
    if (error)
        return false;
    // Only the text changes here; entry_.zone waits for UpdatePlaceZone.
    TimezoneEntry = TimeZoneText(abbreviation, hours);
    return true;
}

void PlaceAddModel::Add()
{
    // Options 0 and 1 already have their codes and zone in the entry; running them again would
    // repeat the search or the not-found message.
    if (option_ == 2)
        UpdatePlaceZone();
    if (AddPersonalAtlasPlace(entry_))
        SavePersonalAtlas();
}

} // namespace zn
