// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/personal_places_model.h"

#include "calc/ephemeris/swiss_eph.h"
#include "core/text/entry_text.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"

namespace zn {

// Keeps the rows, the selected row and the details text for the personal places held in the global
// PersonalAtlas. Fill builds the rows and selects the first; Select, PrepareAdd and Delete reach
// the stored entry through a row's ItemData, which counts from 1. PrepareAdd hands a copy over in
// PlaceAddTemplate, so it has to run before a PlaceAddModel is constructed.
PlaceEntry PlaceAddTemplate;

double PresentAtlasJulianDay()
{
    const DateTimeRecord now = CurrentDateTimeRecord();
    // The sum can pass the end of the day while the date stays as it is: 22:30 with zone hours of
    // 5 gives 27.5.
    const double ut = now.hour + now.minute / 60.0 + now.second / 3600.0 + DefaultPlace.zone.hours;
    const double jd = JulianDayOfDateTime(now.day, now.month, now.year, ut);
    return jd + DeltaT(jd);
}

PersonalPlacesModel::PersonalPlacesModel()
{
    Fill();
}

void PersonalPlacesModel::Fill()
{
    rows_.clear();
    selected_ = -1;
    details_.clear();
    for (std::size_t i = 0; i < PersonalAtlas.size(); ++i)
        rows_.push_back(
            {TrimBlanks(PersonalAtlas[i].placeName) + ", " + TrimBlanks(PersonalAtlas[i].country),
             static_cast<std::int32_t>(i + 1)});
    if (!rows_.empty())
        Select(0);
}

std::string PersonalPlacesModel::Select(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return details_;
    selected_ = row;
    // A reference, so the refreshed zone lands in PersonalAtlas itself and PrepareAdd copies it
    // from there.
    PlaceEntry& entry = PersonalAtlas[static_cast<std::size_t>(rows_[row].ItemData - 1)];
    if (entry.source == psAtlas)
        entry.zone = AtlasZoneAtDate(PresentAtlasJulianDay(), entry.firstCode, entry.secondCode,
                                     CurrentDateTimeRecord().year + 1, entry.zone, entry.longitude);
    details_ = LatitudeText(entry.latitude) + ", " + LongitudeText(entry.longitude) + ", " +
               TimeZoneRecordText(entry.zone);
    return details_;
}

void PersonalPlacesModel::PrepareAdd() const
{
    PlaceAddTemplate = selected_ >= 0
                           ? PersonalAtlas[static_cast<std::size_t>(rows_[selected_].ItemData - 1)]
                           : DefaultPlace;
}

void PersonalPlacesModel::Delete()
{
    if (selected_ < 0)
        return;
    // ItemData 1 erases begin() + 0. Later entries move down by one, so the rows must be rebuilt.
    PersonalAtlas.erase(PersonalAtlas.begin() + (rows_[selected_].ItemData - 1));
    SavePersonalAtlas();
    Fill();
}

} // namespace zn
