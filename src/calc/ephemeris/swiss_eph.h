// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/ephemeris/point_record.h"
#include "core/values/chart_points.h"

namespace zn {

// The one door to the Swiss Ephemeris library. Nothing else in the program
// includes its header.
//
// Units and conventions of every call below:
//  - Julian days handed to the library are ephemeris time (TT) unless a name
//    says otherwise; T is Julian centuries of ephemeris time since 1900
//    January 0.5, and the Julian day of a T is T * 36525 + 2415020.
//  - A position is the library's six doubles: longitude, latitude (degrees),
//    distance (AU), and their speeds per day, in this order (PointRecord).
//  - Geographic longitudes are west positive in this program; the library's
//    are east positive, and the conversion happens here.
//  - Flags are sums of the library's flag bits; the program uses only these:
constexpr int kSweFlagsNone = 0;            // nutation and obliquity body
constexpr int kSweFlagsSpeed = 256;         // geocentric with speeds
constexpr int kSweFlagsHeliocentric = 264;  // speeds + heliocentric (8)
constexpr int kSweFlagsTopocentric = 33024; // speeds + topocentric (32768)
// Rectangular vectors for the program's own apparent places of the fictitious
// bodies: speeds + rectangular (4096) + equatorial (2048) + J2000 (32), as an
// apparent place; the same of date on the true ecliptic; the same on the mean
// ecliptic of date (no nutation, 64); and barycentric (16384) geometric (16)
// in the library's ICRS frame (131072).
constexpr int kSweFlagsJ2000EquatorialXYZ = 6432;
constexpr int kSweFlagsDateXYZ = 4352;
constexpr int kSweFlagsMeanDateXYZ = 4416;
constexpr int kSweFlagsBarycentricICRS = 153904;
//  - The ephemeris choice bits are left 0, which means the library's own
//    files; when a planet's file is missing the library falls back to its
//    analytic method and says so in the error text.
//  - A Julian day, T, latitude or longitude that is not finite (a NaN zone
//    from a damaged record) never reaches the library, which would crash on
//    it: positions fail with kSwissEphNotANumberText, numbers come back NaN,
//    searches find nothing.

// Body numbers of the library that the program names.
constexpr int kSweSun = 0;
constexpr int kSweMoon = 1;
constexpr int kSweMeanNode = 10;
constexpr int kSweTrueNode = 11;
constexpr int kSweNutationObliquity = -1;
constexpr int kSweAsteroidOffset = 10000;
constexpr int kSweEarth = 14;
constexpr int kSweMercury = 2;
constexpr int kSweMars = 4;
constexpr int kSweJupiter = 5;
constexpr int kSweCupido = 40;    // the fictitious bodies: Cupido .. Poseidon 47,
constexpr int kSweIsis = 48;      // Isis-Transpluto,
constexpr int kSweVulcan = 55;    // Vulcan and
constexpr int kSweWhiteMoon = 56; // the White Moon; element set = body - 40

// The library's file of fictitious elements in its folder, and where to find it.
std::string SwissEphFictitiousFile();
// The library's own version ("2.10.03"), for the support e-mail.
std::string SwissEphVersion();
constexpr int kSweNoBody = -99999; // a point without a body of its own

// The library's result code of a failed call.
constexpr int kSweError = -1;

// The library reads numbers from its text files (the orbital elements of
// its fictitious bodies, the fixed stars) with the C library's parsing, which
// follows the locale: under a locale with a decimal comma "1.5" reads as 1.
// Every call below therefore runs under the "C" locale for the calling
// thread, and code that calls the library directly takes the same scope.
class SwissEphLocaleScope {
  public:
    SwissEphLocaleScope();
    ~SwissEphLocaleScope();
    SwissEphLocaleScope(const SwissEphLocaleScope&) = delete;
    SwissEphLocaleScope& operator=(const SwissEphLocaleScope&) = delete;

  private:
    void* previous_; // the thread's locale before the scope (a locale_t)
};

// Hands the library its data folder (one trailing backslash is removed).
// SetSwissEphPath (calc/chart/ephemeris_path.h) adds the test run.
void SwissEphSetPath(std::string folder);

// The data folder most recently handed to the library ("" before any).
const std::string& CurrentSwissEphPath();

// Releases the library's files and state.
void CloseSwissEph();

// The text of the missing-files warning, without the library's own text.
extern const char* const kSwissEphMissingText;

// The error text of a position asked for at a moment or place that is not a
// finite number; CheckSwissEphError shows it without the missing-files text.
extern const char* const kSwissEphNotANumberText;

// True when `result` is -1 or the library left text in its error buffer (a
// fallback to the analytic method counts). Not quiet: shows the warning with
// the library's text appended after two CR LF.
bool CheckSwissEphError(int result, const std::string& errorText, bool quiet);

// One plain `swe_calc` call: jd in ephemeris time, the library's body and
// flags. An asteroid whose file the library reported missing is not asked
// again until the folder is set again or the library closed: the call fails
// at once with the same text. Returns the library's result (-1 on failure); errorText receives the
// library's message, cut at its NUL and trimmed (empty when it wrote none).
int SwissEphCalc(double jd, int body, int flags, PointRecord& position, std::string& errorText);

// How many position calls SwissEphCalc (and so every point position) has
// made since the program started; the benchmarks of the searches count them.
long long SwissEphPositionCalls();

// Delta T in days for a Julian day in universal time.
double DeltaT(double jdUT);

// Obliquity of the ecliptic in degrees: true (with nutation) when useTrue,
// mean otherwise. T in Julian centuries since 1900 January 0.5 (TT).
double SwissEphObliquity(double T, bool useTrue);

// Nutation in longitude and obliquity (degrees) at a Julian day (TT).
void SwissEphNutation(double jd, double& nutationLongitude, double& nutationObliquity);

// The library body of chart point 1..50, or kSweNoBody for points derived
// from others (2 Earth, 21 South Node) and the angles and parts. Point 20
// is the true node when trueNode, point 36 the osculating apogee when
// trueBlackMoon.
int SwissEphBodyOfPoint(int point, bool trueNode, bool trueBlackMoon);
// True for the points whose orbital nodes the library can give.
bool PointHasPlanetNodes(int point);

// Fills positions[index] for the asteroid whose number is the text
// numbers[index]: longitude -1.0 first; a text that is no number, 0 or a
// negative number calls nothing; asteroids 1-4 and 2060 go to the library's main-asteroid bodies,
// all others to 10000 + number. No message.
void SwissEphAsteroidPosition(double jd, double zodiacOffset, int coordinateCode,
                              const std::vector<std::string>& numbers,
                              std::vector<PointRecord>& positions, int index);

// The library's name of asteroid n, without a leading "? ".
std::string SwissEphAsteroidName(int n);

// Ascending and descending node longitudes (in the zodiac of the offset) and
// their speeds of a point's orbit, by the library's mean and barycentric
// osculating nodes. ok is false, and nothing is called, for points without
// nodes; false on a library error too (quietly).
struct PlanetNodes {
    double ascendingLongitude = 0;
    double descendingLongitude = 0;
    double ascendingSpeed = 0;
    double descendingSpeed = 0;
    bool ok = false;
};
void SwissEphPlanetNodes(int point, int coordinateCode, double T, double zodiacOffset,
                         PlanetNodes& nodes);

// The maximum (Julian day, universal time) of the last eclipse before jdUT:
// a lunar one when lunar, else a solar one, only total ones when totalOnly.
// False when the library finds none.
bool SwissEphEclipseBefore(double jdUT, bool lunar, bool totalOnly, double& maximumUT);

// One eclipse as the library finds it: the maximum (Julian day, universal
// time), the library's type bits, the contacts (0 when the eclipse has none
// of that kind), and for a solar eclipse the place of greatest eclipse
// (longitude west positive, latitude north) and its magnitude; for a lunar
// eclipse the umbral and penumbral magnitudes.
struct SwissEphEclipse {
    double maximumUT = 0;
    int typeBits = 0;
    double firstContact = 0, secondContact = 0, thirdContact = 0, fourthContact = 0;
    double totalityBegin = 0, totalityEnd = 0;
    double longitude = 0, latitude = 0;
    double magnitude = 0, penumbralMagnitude = 0;
    int saros = 0; // the Saros series, 0 when the library does not know it
};
// The first eclipse after jdUT (backward false) or the last before it, only
// total ones when totalOnly. False when the library finds none or reports an
// error.
bool SwissEphSolarEclipse(double jdUT, bool backward, SwissEphEclipse& eclipse,
                          bool totalOnly = false);
bool SwissEphLunarEclipse(double jdUT, bool backward, SwissEphEclipse& eclipse,
                          bool totalOnly = false);
// The signed distance (Earth radii, north positive) of the shadow axis from
// the Earth's centre at jdUT, at its nearest point: the Moon's shadow for a
// solar eclipse, the Earth's (the Moon's centre from the anti-solar axis) for
// a lunar one. Geometric positions of date, without aberration or light
// deflection; NaN when the library gives no position.
double SwissEphShadowGamma(double jdUT, bool lunar);
// Seconds from the 2nd to the 3rd contact of the solar eclipse whose maximum
// is maximumUT, seen from the place (longitude west positive, latitude north)
// of greatest eclipse; 0 when that place sees no central phase.
int SwissEphCentralDuration(double maximumUT, double longitude, double latitude);
// Library type bits of the eclipses.
bool SwissEphEclipseIsTotal(int typeBits);
bool SwissEphEclipseIsAnnular(int typeBits);
bool SwissEphEclipseIsHybrid(int typeBits);
bool SwissEphEclipseIsPartial(int typeBits);
bool SwissEphEclipseIsPenumbral(int typeBits);

// The Moon seen from the chart's place (latitude north positive, longitude
// west positive, height 0), its longitude in the zodiac of the offset. On an
// error the warning is shown and false is returned, `moon` unspecified.
bool SwissEphTopocentricMoon(double T, double zodiacOffset, double latitude, double longitude,
                             PointRecord& moon);

} // namespace zn
