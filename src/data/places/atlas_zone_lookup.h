// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/time/place_zone_lookup.h"

namespace zn {

// The atlas as searches and reports see it: a place's time-table codes and
// the zone in force at each moment at it.
class AtlasZoneLookup : public PlaceZoneLookup {
  public:
    void FindCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB) override;
    ZoneRecord ZoneAtDate(double jd, const PlaceZoneContext& context) override;
};

} // namespace zn
