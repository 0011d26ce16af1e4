#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zn {

// The eclipses the charts and extra points ask for: the nearest solar or
// lunar eclipse before or after a moment, its time, its type text and a
// description. Behind the interface sits a catalogue; until the catalogue
// files are read it is the Swiss Ephemeris's own eclipse search. Julian days
// are universal time.

constexpr int kEclipseSolar = 1;
constexpr int kEclipseLunar = 2;

// Directions of the searches: the last eclipse before the day, or the first
// after it.
constexpr int kEclipseBefore = -1;
constexpr int kEclipseAfter = 0;

// Type codes of a record.
enum class EclipseType { Partial, Annular, Total, Hybrid, Penumbral };

// One solar eclipse: its maximum, its type, the place of greatest eclipse
// (longitude west positive, latitude north, degrees), its magnitude, the
// global beginning and end and those of totality or annularity (0 when
// none).
struct SolarEclipseRecord {
    double maximumUT = 0;
    EclipseType type = EclipseType::Partial;
    bool total = false;
    double longitude = 0, latitude = 0;
    double magnitude = 0;
    double beginUT = 0, endUT = 0, centralBeginUT = 0, centralEndUT = 0;
    std::int16_t series = 0; // Saros series x 10, 0 unknown
};

// One lunar eclipse: its maximum, its type, umbral and penumbral magnitudes,
// the penumbral, partial and total phases (0 when none).
struct LunarEclipseRecord {
    double maximumUT = 0;
    EclipseType type = EclipseType::Penumbral;
    double umbralMagnitude = 0, penumbralMagnitude = 0;
    double penumbralBeginUT = 0, penumbralEndUT = 0;
    double partialBeginUT = 0, partialEndUT = 0;
    double totalBeginUT = 0, totalEndUT = 0;
    std::int16_t series = 0; // Saros series x 10, 0 unknown
};

// What a catalogue answers. failed is set when it holds no eclipse in that
// direction; the record is then empty and jd 0.
struct SolarEclipseFound {
    double jd = 0;
    SolarEclipseRecord record;
    bool failed = true;
};
struct LunarEclipseFound {
    double jd = 0;
    LunarEclipseRecord record;
    bool failed = true;
};
struct EclipseFound {
    double jd = 0;
    int kind = 0; // kEclipseSolar or kEclipseLunar
    SolarEclipseRecord solar;
    LunarEclipseRecord lunar;
    bool failed = true;
};

class EclipseCatalogue {
  public:
    virtual ~EclipseCatalogue() = default;
    virtual SolarEclipseFound FindSolar(double jd, int direction) = 0;
    virtual LunarEclipseFound FindLunar(double jd, int direction) = 0;
};
// nullptr brings back the Swiss Ephemeris search.
void InstallEclipseCatalogue(std::shared_ptr<EclipseCatalogue> catalogue);

SolarEclipseFound FindSolarEclipse(double jd, int direction);
LunarEclipseFound FindLunarEclipse(double jd, int direction);
// The nearer of the solar and the lunar eclipse in the direction (the solar
// one when both fall at the same moment); failed when neither is found.
EclipseFound FindNextEclipse(double jd, int direction);

double SolarEclipseTime(const SolarEclipseRecord& record);
double LunarEclipseTime(const LunarEclipseRecord& record);

// "Total Solar", "Annular Solar", "Hybrid Solar", "Partial Solar"; "Total
// Lunar", "Partial Lunar", "Penumbral Lunar". The suffix (empty here) is what
// the eclipse options add after the word "Eclipse".
std::string SolarEclipseTypeText(EclipseType type, std::string& suffix);
std::string LunarEclipseTypeText(EclipseType type, std::string& suffix);

// Several lines (CR LF): the type, the maximum in universal time, the
// magnitudes, the durations and for a solar eclipse the place of greatest
// eclipse.
std::string EclipseDescriptionText(int kind, const SolarEclipseRecord& solar,
                                   const LunarEclipseRecord& lunar);

} // namespace zn
