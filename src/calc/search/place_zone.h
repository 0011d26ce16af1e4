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

// The context of the place of the last lunar-phase, prenatal, return or
// rising/setting search; the return search reads it for the zone in force
// at each moment it finds.
extern PlaceZoneContext CurrentPlaceZoneContext;

// What the searches need of the atlas, which lives in a layer above: the
// command that starts a search hands it in. Without it every place is unknown
// and the context's own zone holds at every moment.
class PlaceZoneLookup {
  public:
    virtual ~PlaceZoneLookup() = default;
    virtual void FindCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB) = 0;
    // The zone at a Julian day (read as universal time) at the atlas place.
    virtual ZoneRecord ZoneAtDate(double jd, const PlaceZoneContext& context) = 0;
};

// lookup may be nullptr: the place is then unknown.
PlaceZoneContext MakePlaceZoneContext(const KVPlaceClass& place, const ZoneRecord& zone, bool flag,
                                      PlaceZoneLookup* lookup);

// The zone in force at jd by the context: the atlas's answer for a known
// place, the context's zone otherwise.
ZoneRecord ZoneAtDateOfContext(double jd, const PlaceZoneContext& context);

void ResetPlaceZone();

} // namespace zn
