#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "calc/directions/sphere_place.h"
#include "core/settings/calc_settings.h"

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

    // 1 mundane, 2 zodiacal.
    std::int16_t PrimaryDirectionType() const { return directionType_; }
    void SetPrimaryDirectionType(std::int16_t type) { directionType_ = type; }
    // 1 Placidus, 2 Regiomontanus.
    std::int16_t PrimaryDirectionMethod() const { return directionMethod_; }
    void SetPrimaryDirectionMethod(std::int16_t method) { directionMethod_ = method; }
    bool Converse() const { return converse_; }
    void SetConverse(bool converse) { converse_ = converse; }
    bool MakranskyZodiacal() const { return makransky_; }
    void SetMakranskyZodiacal(bool on) { makransky_ = on; }
    // "UserDirRate", degrees of arc per year (rate key 6).
    double UserDirRate() const { return userDirRate_; }
    void SetUserDirRate(double rate) { userDirRate_ = rate; }

    // The chart slot being directed, 0 none. Setting it (even to the same
    // slot) empties the solar-rate caches and the specula.
    int Chart() const { return chart_; }
    void SetChart(int slot);
    // The speculum of point 1..100 of the chart, made on first request.
    const Speculum& Spec(int point, const CalcSettings& calc);

    // The arc of direction for an age in years by rate key `rateKey` (0 the
    // current key; 8 as 1; any other key 0). 0 when no chart is set.
    double YearsToDirectedDegree(double years, int rateKey, const CalcSettings& calc);

    // The arc from an ecliptic longitude (tropical) to the significator,
    // chart point `significator`: method 1 Placidus (999 when the
    // significator never crosses the horizon), else Regiomontanus. Method 0
    // is the current method.
    double LongitudeToArc(double longitude, int significator, int method, const CalcSettings& calc);
    // The same towards a point on the ecliptic (no horizon test).
    double LongitudeToLongitudeArc(double promissor, double significator, int method);
    // The longitude (in the chart's zodiac, as stored) whose arc to the
    // significator equals `arc`, searched from `startLongitude` in at most 20
    // steps. Zodiacal type (2, Makransky off): the arc to the significator's
    // degree on the ecliptic; else to its speculum. Method and type 0 are the
    // current ones. An arc that cannot be formed keeps the last estimate.
    double ComputeDirectionalPlace(int significator, double arc, double startLongitude, int method,
                                   int type, const CalcSettings& calc);

    // The Julian day on which the chart's Ascendant, directed under the rate
    // key, reaches an ecliptic longitude, and the arc; false when it cannot.
    // The directing itself comes with the primary directions: until then it
    // is never found.
    bool DirectAscendant(int slot, double longitude, double& arc, double& julianDay,
                         const CalcSettings& calc);

  private:
    double NatalSolarRate(bool rightAscension, const CalcSettings& calc);
    double TrueSolarArc(double years, const CalcSettings& calc);

    std::int16_t rateKey_ = 1;
    std::int16_t converseMethod_ = 1;
    std::int16_t directionType_ = 1;
    std::int16_t directionMethod_ = 1;
    bool converse_ = false;
    bool makransky_ = false;
    double userDirRate_ = 1.0;
    int chart_ = 0;
    double solarRateRA_ = 0;
    double solarRateLongitude_ = 0;
    std::array<std::optional<Speculum>, 101> specula_;
};

// The arc of a promissor of right ascension alpha and ascensional difference
// ad that brings it to the fraction of its semi-arc that mundane position m
// marks, against the RAMC.
double PlacidusSemiArcArc(double alpha, double ad, double m, double ramc);

// Right ascension of an ecliptic longitude, and back (degrees).
double LongitudeToRightAscension(double longitude, double obliquity);
double RightAscensionToLongitude(double rightAscension, double obliquity);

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

    // What a run's initialisation leaves for its steps: per point first..last
    // of the run, the proportional factor and whether the opposite point
    // gave it, and tan(latitude) tan(obliquity) of the radix chart.
    struct RadixFactors {
        int radixSlot = 0;
        int first = 1;
        int last = 0;
        std::vector<double> factor; // index point - first
        std::vector<bool> below;
        double product = 0;
    };
    RadixFactors& Run() { return run_; }
    const RadixFactors& Run() const { return run_; }

  private:
    RadixFactors run_;
};

extern std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
extern std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

// The program's two objects, made here when the start-up has not made them.
PrimaryDirectionsClass& ProgramPrimaryDirections();
PrimaryVanDamClass& ProgramVanDam();

} // namespace zn
