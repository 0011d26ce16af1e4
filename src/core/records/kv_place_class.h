// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// A place handed around by value: its name, its country (or state) and its
// coordinates in degrees, longitude west and latitude north positive, kept in
// single precision as chart records hold them.
class KVPlaceClass {
  public:
    // Stores the name and the country without leading and trailing blanks.
    void Initialize(const std::string& placeName, const std::string& country, float longitude,
                    float latitude);

    const std::string& Placename() const { return placename_; }
    const std::string& Country() const { return country_; }
    float Longi() const { return longi_; }
    float Lati() const { return lati_; }

  private:
    std::string placename_;
    std::string country_;
    float longi_ = 0;
    float lati_ = 0;
};

} // namespace zn
