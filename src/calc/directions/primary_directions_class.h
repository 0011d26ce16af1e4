#pragma once

#include <cstdint>
#include <memory>

namespace zn {

// The primary directions object: its rate methods and converse methods. The
// start-up state creates the one instance and the settings loader sets the
// rate key and the converse method, each limited to its count. The rates,
// types and methods themselves come with the primary directions.
class PrimaryDirectionsClass {
  public:
    std::int16_t NumRateMethods() const { return 7; }
    std::int16_t NumConverseMethods() const { return 2; }
    std::int16_t PrimaryRateKey() const { return rateKey_; }
    void SetPrimaryRateKey(std::int16_t key) { rateKey_ = key; }
    std::int16_t ConverseMethod() const { return converseMethod_; }
    void SetConverseMethod(std::int16_t method) { converseMethod_ = method; }

  private:
    std::int16_t rateKey_ = 1;
    std::int16_t converseMethod_ = 1;
};

// The van Dam primary directions object. Degrees throughout.
class PrimaryVanDamClass {
  public:
    // The proportional semi-arc of an ecliptic point (longitude, latitude,
    // tropical) at a RAMC and latitude: value = the point's meridian distance
    // (right ascension - RAMC, -180..180) over its diurnal semi-arc, factor =
    // tan(latitude) tan(obliquity), so that the ecliptic degree of right
    // ascension x has the diurnal semi-arc 90 + asin(factor sin x). A point
    // below the horizon is measured by its opposite point, and flag is set:
    // its place is that of the opposite turned by 180. A point whose
    // semi-arc is undefined (circumpolar) takes the semi-arc limit, 0 or 180.
    // The Ascendant is accepted for the callers' sake; the horizon follows
    // from the semi-arc itself.
    void GetProportionalAscensionFactor(double ramc, double latitude, double longitude,
                                        double eclipticLatitude, double ascendant, double obliquity,
                                        double& value, double& factor, bool& flag) const;
};

extern std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
extern std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

} // namespace zn
