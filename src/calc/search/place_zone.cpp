// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/place_zone.h"
#include "platform/program_state.h"

namespace zn {

// Pairs a place with its time zone and decides which zone holds at a given moment. A context is
// built once, carrying the atlas codes and a fixed zone, and later queries choose between the two.
PlaceZoneContext CurrentPlaceZoneContext;

PlaceZoneContext MakePlaceZoneContext(const KVPlaceClass& place, const ZoneRecord& zone, bool flag,
                                      PlaceZoneLookup* lookup)
{
    PlaceZoneContext context;
    context.lookup = lookup;
    if (lookup)
        lookup->FindCity(place, context.codeA, context.codeB);
    context.flag = flag ? -1 : 0;
    context.longitude = place.Longi();
    context.zone = zone;
    return context;
}

ZoneRecord ZoneAtDateOfContext(double jd, const PlaceZoneContext& context)
{
    // An unresolved place has no codes to query with, so its fixed zone answers for all dates.
    if (!context.lookup || context.codeA == kNoAtlasPlaceCode)
        return context.zone;
    return context.lookup->ZoneAtDate(jd, context);
}

void ResetPlaceZone()
{
    CurrentPlaceZoneContext = PlaceZoneContext{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 17, PlaceZone, ResetPlaceZone);

} // namespace zn
