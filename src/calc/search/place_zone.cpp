#include "calc/search/place_zone.h"
#include "platform/program_state.h"

namespace zn {

PlaceZoneContext CurrentPlaceZoneContext;

namespace {
std::shared_ptr<PlaceZoneLookup> g_lookup;
}

void InstallPlaceZoneLookup(std::shared_ptr<PlaceZoneLookup> lookup)
{
    g_lookup = std::move(lookup);
}

PlaceZoneContext MakePlaceZoneContext(const KVPlaceClass& place, const ZoneRecord& zone, bool flag)
{
    PlaceZoneContext context;
    if (g_lookup)
        g_lookup->FindCity(place, context.codeA, context.codeB);
    context.flag = flag ? -1 : 0;
    context.longitude = place.Longi();
    context.zone = zone;
    return context;
}

ZoneRecord ZoneAtDateOfContext(double jd, const PlaceZoneContext& context)
{
    if (!g_lookup || context.codeA == kNoAtlasPlaceCode)
        return context.zone;
    return g_lookup->ZoneAtDate(jd, context);
}

void ResetPlaceZone()
{
    CurrentPlaceZoneContext = PlaceZoneContext{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 17, PlaceZone, ResetPlaceZone);

} // namespace zn
