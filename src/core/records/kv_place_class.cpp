// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/records/kv_place_class.h"

#include "core/text/entry_text.h"

namespace zn {

// Fills a place in one call, replacing all four values; blanks inside a name stay, and the
// coordinates are kept as given.
void KVPlaceClass::Initialize(const std::string& placeName, const std::string& country,
                              float longitude, float latitude)
{
    placename_ = TrimBlanks(placeName);
    country_ = TrimBlanks(country);
    longi_ = longitude;
    lati_ = latitude;
}

} // namespace zn
