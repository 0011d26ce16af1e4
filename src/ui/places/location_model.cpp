// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/location_model.h"

#include "core/basic/vb.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/place_entry.h"
#include "data/places/place_lists.h"
#include "platform/program_state.h"

namespace zn {

// Holds the location fields as text and moves them between the default place, the wheels and the
// dialog. Natal and Reloc fill the place fields, ChooseWheel sets the date and time, and Apply
// parses the texts into the chosen wheel. LocationApplyAgain is shared with the window that shows
// the dialog: Apply sets it to its argument and Cancel clears it.
bool LocationApplyAgain = false;

LocationModel::LocationModel(AnimationWheels& wheels) : wheels_(wheels) {}

void LocationModel::Load()
{
    Natal(true);
}

void LocationModel::Activate()
{
    ChooseWheel(wheels_.WheelsInUse() <= 1 ? 1 : 2);
}

bool LocationModel::WheelEnabled(int number) const
{
    return number >= 1 && number <= wheels_.WheelsInUse();
}

void LocationModel::ChooseWheel(int number)
{
    // A number outside 1 to 5 keeps the earlier choice. Whether the wheel is in use is not checked
    // here; WheelEnabled answers that.
    if (number < 1 || number > 5)
        return;
    chosen_ = number;
    const DateTimeRecord& when = wheels_.Wheel(number).when;
    ChartDate = DateRecordText(when);
    ChartTime = TimeRecordText(when);
}

void LocationModel::FillFrom(const std::string& place, const std::string& country,
                             const ZoneRecord& zone, double latitude, double longitude)
{
    Placename = TrimBlanks(place);
    Country = TrimBlanks(country);
    TimezoneEntry = TimeZoneRecordText(zone);
    Longitude = LongitudeText(longitude);
    Latitude = LatitudeText(latitude);
}

void LocationModel::Natal(bool v)
{
    if (wheels_.AnimationVisible())
        FillFrom(DefaultPlace.placeName, DefaultPlace.country, DefaultPlace.zone,
                 DefaultPlace.latitude, DefaultPlace.longitude);
    natalBold_ = v;
}

void LocationModel::Reloc(bool v)
{
    // The relocated place is read from wheel 1, whichever wheel is chosen to receive the result.
    const AnimationWheel& w = wheels_.Wheel(1);
    FillFrom(w.place, w.country, w.zone, w.latitude, w.longitude);
    natalBold_ = !v;
}

void LocationModel::Apply(bool again)
{
    LocationApplyAgain = again;
    AnimationWheel& w = wheels_.Wheel(chosen_);
    w.place = PlaceEntryField(TrimBlanks(Placename));
    w.country = PlaceEntryField(TrimBlanks(Country));
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(TrimBlanks(TimezoneEntry), hours, abbreviation, error, true);
    if (!error) {
        // The old hours must be saved before the zone is replaced: going from 5 to 6 leaves
        // previousZoneHours at 5 and sets zoneChanged. Equal hours leave that mark as it was.
        w.previousZoneHours = w.zone.hours;
        if (hours != w.zone.hours)
            w.zoneChanged = true;
        w.zone = MakeZoneRecord(hours, abbreviation);
    }
    double value = 0;
    ParseLatitude(TrimBlanks(Latitude), value, error);
    if (!error)
        w.latitude = value;
    ParseLongitude(TrimBlanks(Longitude), value, error);
    if (!error)
        w.longitude = value;
}

void LocationModel::Cancel()
{
    LocationApplyAgain = false;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 6, LocationApplyAgain, [] { LocationApplyAgain = false; });

} // namespace zn
