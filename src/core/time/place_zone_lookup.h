// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/records/date_time_record.h"
#include "core/records/kv_place_class.h"

namespace zn {

class PlaceZoneLookup;

// The zone-lookup context of a chart's place: the atlas's two time-change
// table codes (-20000 when the atlas does not know the place), the flag the
// builder was given, the place's longitude (degrees, west positive), the
// zone to fall back on and the look-up that answers for the place.
constexpr std::int16_t kNoAtlasPlaceCode = -20000;
struct PlaceZoneContext {
    std::int16_t codeA = kNoAtlasPlaceCode;
    std::int16_t codeB = kNoAtlasPlaceCode;
    std::int16_t reserved = 0;
    std::int16_t flag = 0;
    double longitude = 0;
    ZoneRecord zone;
    PlaceZoneLookup* lookup = nullptr;
};

// What the searches and reports need of the atlas: the command that starts
// them hands it in (the atlas's own is AtlasZoneLookup in data/places).
// Without it every place is unknown and the context's own zone holds at every
// moment.
class PlaceZoneLookup {
  public:
    virtual ~PlaceZoneLookup() = default;
    virtual void FindCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB) = 0;
    // The zone at a Julian day (read as universal time) at the atlas place.
    virtual ZoneRecord ZoneAtDate(double jd, const PlaceZoneContext& context) = 0;
};

} // namespace zn
