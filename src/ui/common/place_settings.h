// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/place_entry.h"
#include "data/places/place_lookup.h"

namespace zn {

// What the place look-ups and place lists take from the program settings,
// read when a command starts.

// The default place as the settings hold it ("Place", "Country", the zone,
// latitude and longitude), source 0.
PlaceEntry DefaultPlaceOfSettings();

// The look-up options as the settings stand now.
PlaceLookupOptions PlaceLookupOptionsNow();

} // namespace zn
