// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_settings_model.h"

#include "calc/chart/coordinates.h"
#include "core/basic/vb.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/place_entry.h"
#include "data/places/place_lists.h"

namespace zn {

// Edits search settings on a working copy and hands them back in one step. Load copies the record
// and shows it, ChooseOption may replace the copy by the defaults, and OK parses the texts and
// assigns the copy to the record. The setters change the copy at once, whereas the place, zone and
// coordinate texts reach it only in OK. The record is held by reference and stays as it was until
// then.
SearchSettingsModel::SearchSettingsModel(SearchBaseSettings& record) : record_(record) {}

// Starts from the given settings, so members not assigned here keep their values.
SearchBaseSettings SearchSettingsModel::Defaults(const SearchBaseSettings& from)
{
    SearchBaseSettings d = from;
    d.coords = 1;
    // A code outside 1 to 17 falls back to 1: 17 stays 17, while 0 and 18 both become 1. The house
    // system below is derived from this checked code, not from the raw setting.
    const int zodiac = ProgramSettings.Ayanamsa >= 1 && ProgramSettings.Ayanamsa <= 17
                           ? ProgramSettings.Ayanamsa
                           : 1;
    d.zodiac = static_cast<std::int16_t>(zodiac);
    d.houseSystem =
        static_cast<std::int16_t>(DefaultHouseSystemFor(zodiac, CalcSettingsOf(ProgramSettings)));
    d.place = DefaultPlace.placeName;
    d.country = DefaultPlace.country;
    d.longitude = DefaultPlace.longitude;
    d.latitude = DefaultPlace.latitude;
    d.zone = DefaultPlace.zone;
    d.UseFixedTimeZone = false;
    d.UserSelectedSettings = false;
    return d;
}

void SearchSettingsModel::Load()
{
    ChartDate = DateRecordText(CurrentDateTimeRecord());
    copy_ = record_;
    option_ = copy_.UserSelectedSettings ? 1 : 0;
    ChooseOption(option_);
    ShowFields();
    // ShowFields has just set the mark, so clearing it has to be the last step.
    ClearPlaceChanged();
}

void SearchSettingsModel::ShowFields()
{
    Placename = copy_.place;
    Country = copy_.country;
    TimezoneEntry = TimeZoneRecordText(copy_.zone);
    Latitude = LatitudeText(copy_.latitude);
    Longitude = LongitudeText(copy_.longitude);
    MarkPlaceChanged();
}

void SearchSettingsModel::ChooseOption(int k)
{
    // Any k other than 1 counts as option 0.
    option_ = k == 1 ? 1 : 0;
    if (option_ == 0) {
        copy_ = Defaults(copy_);
        ShowFields();
    } else {
        copy_.UserSelectedSettings = true;
    }
}

std::string SearchSettingsModel::OK()
{
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    // The three texts are parsed into locals before the copy is touched, so a failure leaves both
    // copy and record unchanged. The first failure wins: with zone and latitude both unreadable,
    // the answer is "TimezoneEntry".
    ParseTimeZone(TrimBlanks(TimezoneEntry), hours, abbreviation, error, true);
    if (error)
        return "TimezoneEntry";
    double latitude = 0, longitude = 0;
    ParseLatitude(TrimBlanks(Latitude), latitude, error);
    if (error)
        return "Latitude";
    ParseLongitude(TrimBlanks(Longitude), longitude, error);
    if (error)
        return "Longitude";
    copy_.zone = MakeZoneRecord(hours, abbreviation);
    copy_.place = PlaceEntryField(TrimBlanks(Placename));
    copy_.country = PlaceEntryField(TrimBlanks(Country));
    copy_.latitude = static_cast<float>(latitude);
    copy_.longitude = static_cast<float>(longitude);
    record_ = copy_;
    return {};
}

} // namespace zn
