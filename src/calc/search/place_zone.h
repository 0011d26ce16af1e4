// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/time/place_zone_lookup.h"

namespace zn {

// The context of the place of the last lunar-phase, prenatal, return or
// rising/setting search; the return search reads it for the zone in force
// at each moment it finds.
extern PlaceZoneContext CurrentPlaceZoneContext;

// lookup may be nullptr: the place is then unknown.
PlaceZoneContext MakePlaceZoneContext(const KVPlaceClass& place, const ZoneRecord& zone, bool flag,
                                      PlaceZoneLookup* lookup);

// The zone in force at jd by the context: the atlas's answer for a known
// place, the context's zone otherwise.
ZoneRecord ZoneAtDateOfContext(double jd, const PlaceZoneContext& context);

void ResetPlaceZone();

} // namespace zn
