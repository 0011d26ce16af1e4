// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/place_settings.h"

#include "core/records/date_time_record.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"

namespace zn {

// Builds a place entry and a set of look-up options from the global ProgramSettings. Both are put
// together anew at each call, so they follow the settings as they stand at that moment. Place and
// country names lose their outer blanks before PlaceEntryField takes them.
PlaceEntry DefaultPlaceOfSettings()
{
    const ProgramSettingsData& s = ProgramSettings;
    PlaceEntry e;
    e.placeName = PlaceEntryField(TrimBlanks(s.Place));
    e.country = PlaceEntryField(TrimBlanks(s.Country));
    e.longitude = s.DefaultLongitude;
    e.latitude = s.DefaultLatitude;
    // The hours are narrowed to float for the record; quarter hours such as 5.75 stay exact.
    e.zone = MakeZoneRecord(static_cast<float>(s.DefaultZoneHours), s.DefaultZoneAbbrev);
    return e;
}

PlaceLookupOptions PlaceLookupOptionsNow()
{
    PlaceLookupOptions o;
    o.placeFileName = ProgramSettings.PlaceFileName;
    o.atlasInUse = ProgramSettings.ACSAtlas;
    o.homeIsAustralasian = IsHomeZoneAustralasian();
    return o;
}

} // namespace zn
