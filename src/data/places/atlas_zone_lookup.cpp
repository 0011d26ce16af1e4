// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_zone_lookup.h"

#include "data/places/atlas_interface.h"

namespace zn {

// Both overrides pass straight through to the atlas functions; the look-up keeps no state, taking
// codes, zone and longitude from the caller's context.
void AtlasZoneLookup::FindCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB)
{
    FindAtlasCity(place, codeA, codeB, false);
}

ZoneRecord AtlasZoneLookup::ZoneAtDate(double jd, const PlaceZoneContext& context)
{
    return AtlasZoneAtDate(jd, context.codeA, context.codeB, -1, context.zone, context.longitude);
}

} // namespace zn
