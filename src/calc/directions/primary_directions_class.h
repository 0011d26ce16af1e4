// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/directions/direction_report.h"
#include "calc/directions/sphere_place.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The primary directions object: rate keys, direction types and methods,
// converse methods, the arcs of direction and their dates. The start-up
// state creates the one program instance and the settings loader sets its
// rate key, converse method and user rate; a page table makes an instance
// of its own. Degrees throughout; a year is 365.24219907 days. An arc of
// 999 cannot exist (a Placidus direction with a point that never crosses
// the horizon); an arc that cannot be formed is NaN. Neither passes a
// range test.
class PrimaryDirectionsClass {
  public:
    std::int16_t NumRateMethods() const { return 7; }
    std::int16_t NumDirectionTypes() const { return 2; }
    std::int16_t NumConverseMethods() const { return 2; }
    std::int16_t PrimaryRateKey() const { return rateKey_; }
    void SetPrimaryRateKey(std::int16_t key) { rateKey_ = key; }
    std::int16_t ConverseMethod() const { return converseMethod_; }
    void SetConverseMethod(std::int16_t method) { converseMethod_ = method; }
    // The key shown at list position 1..7, and the position of a key.
    static int PrimaryRateKeyOrder(int position);
    static int LookupKeyOrderIndex(int key);
    // Names of key 1..7, type 1..2, method 1..2, converse method 1..2; 0 the
    // current one. Another number throws std::out_of_range.
    std::string PrimaryRateName(int key);
    std::string PrimaryDirectionTypeName(int type);
    std::string PrimaryDirectionMethodName(int method);
    std::string ConverseMethodName(int method);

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
    // "UserDirRate", degrees of arc per year (rate key 6). A rate that is
    // not above 0 (or not a number) is refused and 1.0 used, so the key
    // never divides by zero.
    double UserDirRate() const { return userDirRate_; }
    void SetUserDirRate(double rate) { userDirRate_ = ValidUserDirRate(rate); }
    static double ValidUserDirRate(double rate) { return rate > 0 && rate < 1e300 ? rate : 1.0; }

    // The chart slot being directed, 0 none. Setting it (even to the same
    // slot) empties the solar-rate caches and the specula.
    int Chart() const { return chart_; }
    void SetChart(int slot);
    // The speculum of point 1..100 of the chart, made on first request.
    const Speculum& Spec(int point, const CalcSettings& calc);

    // The arc of direction for an age in years by rate key `rateKey` (0 the
    // current key; 8 as 1; any other key 0). 0 when no chart is set.
    double YearsToDirectedDegree(double years, int rateKey, const CalcSettings& calc);
    // The Julian day (the chart's time scale) of a direction of arc `arc`:
    // the chart's moment plus the years of the key in days (key outside
    // 1..8: no years). 0 when no chart is set. Key 4 measures |arc| along
    // the Sun's right ascension after birth.
    double DirectedDegreeToDate(double arc, int rateKey, const CalcSettings& calc);

    // The arc from an ecliptic longitude (tropical) to the significator,
    // chart point `significator`: method 1 Placidus (999 when the
    // significator never crosses the horizon), else Regiomontanus. Method 0
    // is the current method.
    double LongitudeToArc(double longitude, int significator, int method, const CalcSettings& calc);
    // The same towards a point on the ecliptic (no horizon test).
    double LongitudeToLongitudeArc(double promissor, double significator, int method);
    // The arc that brings chart point `promissor` to the aspect point
    // `aspect` degrees from chart point `significator`, by the type (1
    // mundane, 2 zodiacal) and method; 0 the current ones, written back.
    // dirPos: the directed place (a mundane position for the mundane type,
    // a tropical longitude for the zodiacal). The classical converse
    // exchanges the two points.
    double ComputeArc(int promissor, int significator, double aspect, double& dirPos, int& method,
                      int& type, const CalcSettings& calc);
    // The zodiacal arc of the promissor's aspect point to the significator.
    double ZodiacalArc(int promissor, int significator, double aspect, int method,
                       const CalcSettings& calc);
    // The arc that brings chart point `promissor` to a tropical ecliptic
    // longitude (a sign boundary, a house cusp), and the directed place.
    double ArcToLongitude(int promissor, double longitude, double& dirPos, int& method, int& type,
                          const CalcSettings& calc);
    // The ecliptic longitude, in the chart's zodiac, whose mundane position
    // (method 1 Placidus, else Regiomontanus; 0 current) is mundPos: 0 gives
    // the Ascendant, 270 the MC. A search ending more than 10 degrees off
    // gives its first estimate.
    double MundanePositionToLongitude(double mundPos, int method);
    // The longitude (in the chart's zodiac, as stored) whose arc to the
    // significator equals `arc`, searched from `startLongitude` in at most 20
    // steps. Zodiacal type (2, Makransky off): the arc to the significator's
    // degree on the ecliptic; else to its speculum. Method and type 0 are the
    // current ones. An arc that cannot be formed keeps the last estimate.
    double ComputeDirectionalPlace(int significator, double arc, double startLongitude, int method,
                                   int type, const CalcSettings& calc);

    // Sets the chart to `slot` and turns its RAMC until the Ascendant
    // stands at `longitude` (in the chart's zodiac), in at most 1000 steps:
    // arc (0..360) is the turn and julianDay its date by the current key.
    // False (julianDay untouched) when the Ascendant was not brought there.
    bool DirectAscendant(int slot, double longitude, double& arc, double& julianDay,
                         const CalcSettings& calc);

    // Every direction of the report's directed points to its radix points
    // by every enabled aspect of the current aspect set whose date lies in
    // the report's range, with the entering and leaving hits when doEL, as
    // report lines of type 7. The report's write-time flag is set for the
    // call and restored however it ends.
    void GetDirectionsToRadix(PrimaryDirectionReport& report, bool doEL, const CalcSettings& calc);
    // The directions of the directed points to the sign boundaries (doSign)
    // and the house cusps (doHouse) within the report's range.
    void GetIngresses(PrimaryDirectionReport& report, bool doSign, bool doHouse,
                      const CalcSettings& calc);

    bool ClassicalConverseActive() const { return converse_ && converseMethod_ == 1; }
    bool ModernConverseActive() const { return converse_ && converseMethod_ == 2; }

  private:
    void LoadNames();
    double NatalSolarRate(bool rightAscension, const CalcSettings& calc);
    double TrueSolarArc(double years, const CalcSettings& calc);
    double TrueSolarArcYears(double arc, const CalcSettings& calc);
    double FindSolarLongitudeDate(double target, double offset, const CalcSettings& calc);
    double Lambda(int point) const;
    double PlacidusMundaneArc(int promissor, int significator, double aspect, double& dirPos,
                              const CalcSettings& calc);
    double MundaneStartLongitude(double mundPos, int method) const;
    // The longitude in the chart's zodiac that a directed place stands for.
    double HousePlace(double dirPos);
    void GetArcRange(double jd1, double jd2, double& minArc, double& maxArc,
                     const CalcSettings& calc);
    void StoreDirectionHit(PrimaryDirectionReport& report, int b, int c, int j, double arc,
                           double dirPos, int step, const CalcSettings& calc);
    void StoreIngress(PrimaryDirectionReport& report, int i, int raPoint, double arc, double dirPos,
                      double raPos, int house, const CalcSettings& calc);

    std::int16_t rateKey_ = 1;
    std::int16_t converseMethod_ = 1;
    std::int16_t directionType_ = 1;
    std::int16_t directionMethod_ = 1;
    bool converse_ = false;
    bool makransky_ = false;
    bool namesLoaded_ = false;
    std::vector<std::string> rateNames_, typeNames_, methodNames_, converseNames_;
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
    // The proportional semi-arc of an ecliptic point (longitude tropical,
    // latitude 0; the ecliptic latitude argument is not used) at a RAMC and
    // geographic latitude: value = its meridian distance in right ascension
    // (-180..180) over its diurnal semi-arc; factor = tan(latitude)
    // tan(obliquity), so that the ecliptic degree of right ascension x has
    // the diurnal semi-arc 90 + asin(factor sin x). A point in the half of
    // the zodiac after the Ascendant (the same zodiac as the longitude) is
    // below: it is measured by its opposite point, and flag is set. A point
    // exactly on the Ascendant is not below. Where the semi-arc cannot be
    // formed (beyond the polar circles) it is held at 0 or 180, value 0 at 0.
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
