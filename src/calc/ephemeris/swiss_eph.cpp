// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/swiss_eph.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include <locale.h> // newlocale, uselocale

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/text_cleaning.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

// Last: the library header defines macros (OK, ERR) that clash with names above.
#include <swephexp.h>

namespace zn {

// Wraps the Swiss Ephemeris calls so that the rest of the program sees its own units, signs and
// point numbers. Most calls follow one path: non-finite input is turned away, the thread is
// switched to the "C" locale, the library fills zeroed arrays, and the chosen elements are copied
// out by index. Single positions go through SwissEphCalc, which also counts calls and remembers
// missing asteroid files, while obliquity, nutation, nodes and eclipses call the library directly.
// The folder, the counter and that memory are shared by all callers, so the folder should be set
// before positions are asked for.
const char* const kSwissEphMissingText = "Swiss Ephemeris file/s missing or incorrectly installed.";
const char* const kSwissEphNotANumberText =
    "The chart's date, time, zone or place is not a number: nothing is calculated.";

namespace {

// Counts the swe_calc calls made inside SwissEphCalc and nothing else: requests refused early and
// the direct calls for obliquity, nutation and shadows leave it unchanged.
long long g_positionCalls = 0;

std::string g_ephePath;

// Asteroids whose file the library did not find in the current folder, with
// the library's text: asking again would search the folder again for the
// same missing file at every chart. Forgotten when the folder changes.
std::map<int, std::string> g_missingAsteroidFiles;

// The library's message buffer as text: cut at its first NUL, blanks trimmed.
std::string LibraryText(const char* buffer)
{
    // strnlen stops at AS_MAXCH, so a buffer without a NUL is not read past its end.
    return StripAtNull(std::string_view(buffer, strnlen(buffer, AS_MAXCH)));
}

double JulianDayOfCenturies(double T)
{
    // T = 1 gives 36525 + 2415020 = 2451545, the Julian day of the epoch J2000.
    return T * 36525 + 2415020;
}

// The library does not check its numbers: a NaN Julian day reaches an index
// into its files and crashes it. Nothing non-finite is handed over.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

bool Finite(double x)
{
    return std::isfinite(x);
}

} // namespace

namespace {

locale_t ClassicLocale()
{
    // Created once, on first use, and kept for the life of the program, since a locale must not be
    // freed while some thread may still have it selected.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

} // namespace

// uselocale changes the calling thread only and returns the locale that was active. Scopes can
// nest, because each one puts back exactly what it found.
SwissEphLocaleScope::SwissEphLocaleScope() : previous_(uselocale(ClassicLocale())) {}

SwissEphLocaleScope::~SwissEphLocaleScope()
{
    uselocale(static_cast<locale_t>(previous_));
}

// The header writes these values as plain numbers because it does not include the library's
// header. The asserts stop the build when a number and the library's macro differ; the barycentric
// set, for example, is 256 + 4096 + 2048 + 32 + 16 + 16384 + 131072 = 153904.
static_assert(kSweFlagsSpeed == SEFLG_SPEED);
static_assert(kSweFlagsHeliocentric == (SEFLG_SPEED | SEFLG_HELCTR));
static_assert(kSweFlagsTopocentric == (SEFLG_SPEED | SEFLG_TOPOCTR));
static_assert(kSweNutationObliquity == SE_ECL_NUT);
static_assert(kSweAsteroidOffset == SE_AST_OFFSET);
static_assert(kSweError == ERR);
static_assert(kSweFlagsJ2000EquatorialXYZ ==
              (SEFLG_SPEED | SEFLG_XYZ | SEFLG_EQUATORIAL | SEFLG_J2000));
static_assert(kSweFlagsDateXYZ == (SEFLG_SPEED | SEFLG_XYZ));
static_assert(kSweFlagsMeanDateXYZ == (SEFLG_SPEED | SEFLG_XYZ | SEFLG_NONUT));
static_assert(kSweFlagsBarycentricICRS ==
              (SEFLG_SPEED | SEFLG_XYZ | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_TRUEPOS |
               SEFLG_BARYCTR | SEFLG_ICRS));
static_assert(kSweEarth == SE_EARTH && kSweMercury == SE_MERCURY && kSweMars == SE_MARS);
static_assert(kSweCupido == SE_CUPIDO && kSweIsis == SE_ISIS && kSweVulcan == SE_VULCAN &&
              kSweWhiteMoon == SE_WHITE_MOON);

std::string SwissEphVersion()
{
    char buffer[256] = {};
    return LibraryText(swe_version(buffer));
}

std::string SwissEphFictitiousFile()
{
    // The separator is added only when absent, so "/data/ephe" and "/data/ephe/" give the same
    // path. An empty folder gives the bare file name, not a path from the root.
    std::string folder = g_ephePath;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + SE_FICTFILE;
}

void SwissEphSetPath(std::string folder)
{
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    g_ephePath = folder;
    // The new folder may hold files that the old one lacked, so earlier "not found" answers no
    // longer count.
    g_missingAsteroidFiles.clear();
    const SwissEphLocaleScope classicNumbers;
    swe_set_ephe_path(folder.c_str());
}

const std::string& CurrentSwissEphPath()
{
    // The reference is to the live variable and shows the new folder after the next
    // SwissEphSetPath; copy it to keep the old value.
    return g_ephePath;
}

void CloseSwissEph()
{
    // Asteroids reported missing are asked for again after a close. The stored folder name stays
    // as it was.
    g_missingAsteroidFiles.clear();
    const SwissEphLocaleScope classicNumbers;
    swe_close();
}

bool CheckSwissEphError(int result, const std::string& errorText, bool quiet)
{
    // The text may join several of the library's buffers, so it is cut at its
    // first NUL only, not at the length of one buffer.
    std::string text = StripAtNull(errorText);
    // Either sign is enough: a result that is not -1 still counts as failed when text came with
    // it.
    const bool failed = result == kSweError || !text.empty();
    if (failed && !quiet) {
        // Searched for anywhere in the text, because a caller may have joined several messages.
        // Advice about missing files would mislead when the input itself was no number.
        if (text.find(kSwissEphNotANumberText) != std::string::npos)
            ShowMessage(text, msg::Exclamation, "Zenthra");
        else
            ShowMessage(std::string(kSwissEphMissingText) + "\r\n\r\n" + text, msg::Exclamation,
                        "Zenthra");
    }
    return failed;
}

long long SwissEphPositionCalls()
{
    return g_positionCalls;
}

int SwissEphCalc(double jd, int body, int flags, PointRecord& position, std::string& errorText)
{
    double xx[6] = {0, 0, 0, 0, 0, 0};
    // The record is zeroed and the text set here, so the caller does not go on with values from an
    // earlier call. This return comes before the counter.
    if (!Finite(jd)) {
        position = PointRecord{};
        errorText = kSwissEphNotANumberText;
        return ERR;
    }
    // Only numbered asteroids are looked up, such as 10005 for number 5; planets and fictitious
    // bodies skip the map.
    if (body > SE_AST_OFFSET) {
        const auto missing = g_missingAsteroidFiles.find(body);
        if (missing != g_missingAsteroidFiles.end()) {
            position = PointRecord{};
            errorText = missing->second;
            return ERR;
        }
    }
    char serr[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    ++g_positionCalls;
    const int result = swe_calc(jd, body, flags, xx, serr);
    // Written on failure too, so the record means something only when the result is not ERR.
    position = PointRecord{xx[0], xx[1], xx[2], xx[3], xx[4], xx[5]};
    errorText = LibraryText(serr);
    // Only a missing file is remembered, under the body alone, and so for all dates. Other errors
    // may depend on the date and must reach the library again next time.
    if (result == ERR && body > SE_AST_OFFSET && errorText.find("not found") != std::string::npos)
        g_missingAsteroidFiles[body] = errorText;
    return result;
}

double DeltaT(double jdUT)
{
    if (!Finite(jdUT))
        return kNotANumber;
    const SwissEphLocaleScope classicNumbers;
    return swe_deltat(jdUT);
}

double SwissEphObliquity(double T, bool useTrue)
{
    if (!Finite(T))
        return kNotANumber;
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    swe_calc(JulianDayOfCenturies(T), SE_ECL_NUT, kSweFlagsNone, xx, serr);
    // For this body the library returns the true obliquity in element 0, the mean one in 1, and
    // the nutation in longitude and in obliquity in 2 and 3, which SwissEphNutation reads.
    return useTrue ? xx[0] : xx[1];
}

void SwissEphNutation(double jd, double& nutationLongitude, double& nutationObliquity)
{
    if (!Finite(jd)) {
        // Both outputs are set, so that no caller goes on with old values.
        nutationLongitude = nutationObliquity = kNotANumber;
        return;
    }
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    swe_calc(jd, SE_ECL_NUT, kSweFlagsNone, xx, serr);
    nutationLongitude = xx[2];
    nutationObliquity = xx[3];
}

int SwissEphBodyOfPoint(int point, bool trueNode, bool trueBlackMoon)
{
    if (point == ptMoon)
        return SE_MOON;
    if (point == ptSun)
        return SE_SUN;
    if (point == ptVulcan)
        return SE_VULCAN;
    if (point >= ptMercury && point <= ptPluto)
        return point - 3;
    switch (point) {
    case ptChiron:
        return SE_CHIRON;
    case ptVesta:
        return SE_VESTA;
    case ptPallas:
        return SE_PALLAS;
    case ptJuno:
        return SE_JUNO;
    case ptCeres:
        return SE_CERES;
    case ptHygeia:
        // Bodies without a number of their own in the library are reached by catalogue number
        // above the offset: 10000 + 10 = 10010. They need their own asteroid file.
        return SE_AST_OFFSET + 10;
    case ptAstraea:
        return SE_AST_OFFSET + 5;
    case ptNorthNode:
        return trueNode ? SE_TRUE_NODE : SE_MEAN_NODE;
    case ptTranspluto:
        return SE_ISIS;
    case ptBlackMoon:
        return trueBlackMoon ? SE_OSCU_APOG : SE_MEAN_APOG;
    case ptSelena:
        return SE_WHITE_MOON;
    case ptSedna:
        return SE_AST_OFFSET + 90377;
    case ptEris:
        return SE_AST_OFFSET + 136199;
    default:
        break;
    }
    if (point >= ptCupido && point <= ptPoseidon)
        return point + 13;
    // The marker lies far from the library's numbers; -1 could not serve, being the body for
    // nutation and obliquity.
    return kSweNoBody;
}

bool PointHasPlanetNodes(int point)
{
    // The ranges rely on the order of the chart points: a point inserted inside one of them would
    // be passed on to swe_nod_aps.
    return (point >= ptMercury && point <= ptAstraea) ||
           (point >= ptCupido && point <= ptTranspluto) || point == ptSedna || point == ptEris;
}

void SwissEphAsteroidPosition(double jd, double zodiacOffset, int coordinateCode,
                              const std::vector<std::string>& numbers,
                              std::vector<PointRecord>& positions, int index)
{
    PointRecord& target = positions.at(static_cast<size_t>(index));
    // Marks the entry as not calculated. A real result cannot be mistaken for it, because its
    // longitude is normalised to the circle below.
    target.longitude = -1.0;
    const double value = ValOr(numbers.at(static_cast<size_t>(index)), 0);
    // Zero and negative numbers name no asteroid (10000 + n would be another body),
    // nor does one beyond any catalogue.
    if (!(value >= 1 && value <= 1e9))
        return;
    // The upper limit also keeps the sum with the offset inside an int: 1,000,010,000 at most,
    // against 2,147,483,647.
    const int n = RoundEven(value);
    const int point = AsteroidPointNumber(n);
    // An asteroid that is also a chart point uses that point's body; one that is not, such as a
    // number n with point 0, becomes 10000 + n.
    const int body = point != 0 ? SwissEphBodyOfPoint(point, false, false) : SE_AST_OFFSET + n;
    const int flags = coordinateCode == 2 ? kSweFlagsHeliocentric : kSweFlagsSpeed;
    // A local record is needed because SwissEphCalc overwrites its output on failure too, which
    // would wipe the -1 mark.
    PointRecord result;
    std::string errorText;
    if (SwissEphCalc(jd, body, flags, result, errorText) == kSweError)
        return;
    result.longitude = Norm360(zodiacOffset + result.longitude);
    target = result;
}

std::string SwissEphAsteroidName(int n)
{
    char name[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    swe_get_planet_name(SE_AST_OFFSET + n, name);
    std::string text = LibraryText(name);
    // rfind from position 0 is a test for a prefix. The rest is cut out and trimmed again, and a
    // name without the mark is left whole.
    if (text.rfind("? ", 0) == 0)
        text = LibraryText(text.c_str() + 2);
    return text;
}

void SwissEphPlanetNodes(int point, int coordinateCode, double T, double zodiacOffset,
                         PlanetNodes& nodes)
{
    // Cleared first, so each early return reports failure; the other fields then keep what the
    // caller had in them.
    nodes.ok = false;
    if (!PointHasPlanetNodes(point) || !Finite(T))
        return;
    const int body = SwissEphBodyOfPoint(point, false, false);
    const int flags = coordinateCode == 2 ? kSweFlagsHeliocentric : kSweFlagsSpeed;
    double ascending[6] = {0}, descending[6] = {0}, perihelion[6] = {0}, aphelion[6] = {0};
    char serr[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    const int result =
        swe_nod_aps(JulianDayOfCenturies(T), body, flags, SE_NODBIT_MEAN | SE_NODBIT_OSCU_BAR,
                    ascending, descending, perihelion, aphelion, serr);
    // Any library text counts as failure here, so nodes worked out by a fallback method are
    // dropped without a message.
    if (CheckSwissEphError(result, serr, true))
        return;
    if (!std::isfinite(ascending[0]) || !std::isfinite(descending[0]))
        return;
    nodes.ascendingLongitude = Norm360(zodiacOffset + ascending[0]);
    nodes.descendingLongitude = Norm360(zodiacOffset + descending[0]);
    // Element 3 is the speed in longitude. The zodiac offset is added to the longitudes alone and
    // is treated as constant.
    nodes.ascendingSpeed = ascending[3];
    nodes.descendingSpeed = descending[3];
    nodes.ok = true;
}

bool SwissEphEclipseBefore(double jdUT, bool lunar, bool totalOnly, double& maximumUT)
{
    SwissEphEclipse eclipse;
    const bool found = lunar ? SwissEphLunarEclipse(jdUT, true, eclipse, totalOnly)
                             : SwissEphSolarEclipse(jdUT, true, eclipse, totalOnly);
    // maximumUT is left untouched when nothing is found.
    if (found)
        maximumUT = eclipse.maximumUT;
    return found;
}

namespace {

// The library gives the Saros series as a number, or a large negative one
// when it does not know it.
int SarosOf(double value)
{
    // The range test comes before the cast, since converting NaN or a huge double to int is
    // undefined. 139.0 gives 139, and a negative value gives 0.
    return std::isfinite(value) && value > 0 && value < 1000 ? static_cast<int>(value) : 0;
}

} // namespace

bool SwissEphSolarEclipse(double jdUT, bool backward, SwissEphEclipse& eclipse, bool totalOnly)
{
    eclipse = SwissEphEclipse{};
    if (!Finite(jdUT))
        return false;
    double times[10] = {0};
    char serr[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    const int result = swe_sol_eclipse_when_glob(jdUT, SEFLG_SWIEPH, totalOnly ? SE_ECL_TOTAL : 0,
                                                 times, backward ? 1 : 0, serr);
    // Zero or less means an error or no eclipse. The output was reset above, so it then holds only
    // defaults.
    if (result <= 0 || !std::isfinite(times[0]) || times[0] <= 0)
        return false;
    eclipse.maximumUT = times[0];
    eclipse.typeBits = result;
    // The library gives the begin and end of the whole eclipse in 2 and 3, and of totality in 4
    // and 5. secondContact and thirdContact stay 0 for a solar eclipse.
    eclipse.firstContact = times[2];
    eclipse.fourthContact = times[3];
    eclipse.totalityBegin = times[4];
    eclipse.totalityEnd = times[5];
    double where[10] = {0}, attributes[20] = {0};
    // A failure here does not undo the find: the times remain valid and true is returned, with
    // place, magnitude and Saros left at 0.
    if (swe_sol_eclipse_where(times[0], SEFLG_SWIEPH, where, attributes, serr) >= 0 &&
        std::isfinite(where[0]) && std::isfinite(where[1])) {
        eclipse.longitude = -where[0];
        eclipse.latitude = where[1];
        eclipse.magnitude = attributes[8];
        eclipse.saros = SarosOf(attributes[9]);
    }
    return true;
}

bool SwissEphLunarEclipse(double jdUT, bool backward, SwissEphEclipse& eclipse, bool totalOnly)
{
    eclipse = SwissEphEclipse{};
    if (!Finite(jdUT))
        return false;
    double times[10] = {0};
    char serr[AS_MAXCH] = {0};
    const SwissEphLocaleScope classicNumbers;
    const int result = swe_lun_eclipse_when(jdUT, SEFLG_SWIEPH, totalOnly ? SE_ECL_TOTAL : 0, times,
                                            backward ? 1 : 0, serr);
    if (result <= 0 || !std::isfinite(times[0]) || times[0] <= 0)
        return false;
    eclipse.maximumUT = times[0];
    eclipse.typeBits = result;
    // The library's order differs from the solar one: 6 and 7 bound the penumbral phase, 2 and 3
    // the partial one, 4 and 5 totality. In time they run 6, 2, 4, maximum, 5, 3, 7.
    eclipse.firstContact = times[6];
    eclipse.secondContact = times[2];
    eclipse.thirdContact = times[3];
    eclipse.fourthContact = times[7];
    eclipse.totalityBegin = times[4];
    eclipse.totalityEnd = times[5];
    double attributes[20] = {0};
    // The magnitudes and the Saros number do not depend on the observer, so any place will do.
    double place[3] = {0, 0, 0};
    if (swe_lun_eclipse_how(times[0], SEFLG_SWIEPH, place, attributes, serr) >= 0) {
        eclipse.magnitude = attributes[0];
        eclipse.penumbralMagnitude = attributes[1];
        eclipse.saros = SarosOf(attributes[9]);
    }
    return true;
}

namespace {

struct EarthRadiiVector {
    double x = 0, y = 0, z = 0;
};

double Dot(const EarthRadiiVector& a, const EarthRadiiVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Fills an equatorial vector of date, with z towards the north celestial pole. The caller must
// hold the locale scope and have checked the date.
bool GeometricOfDate(double jdET, int body, EarthRadiiVector& v)
{
    constexpr double kEarthRadiusKm = 6378.137;
    constexpr double kAstronomicalUnitKm = 149597870.7;
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    if (swe_calc(jdET, body,
                 SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_XYZ | SEFLG_NOABERR | SEFLG_NOGDEFL, xx,
                 serr) < 0)
        return false;
    // One AU is about 23454.8 Earth radii, so a Moon at 0.00257 AU comes out near 60.3.
    const double scale = kAstronomicalUnitKm / kEarthRadiusKm;
    v = {xx[0] * scale, xx[1] * scale, xx[2] * scale};
    return true;
}

} // namespace

double SwissEphShadowGamma(double jdUT, bool lunar)
{
    if (!Finite(jdUT))
        return std::numeric_limits<double>::quiet_NaN();
    const SwissEphLocaleScope classicNumbers;
    // The positions need ephemeris time, so Delta T is added to the universal time first.
    const double jdET = jdUT + swe_deltat_ex(jdUT, SEFLG_SWIEPH, nullptr);
    EarthRadiiVector sun, moon;
    if (!GeometricOfDate(jdET, SE_SUN, sun) || !GeometricOfDate(jdET, SE_MOON, moon))
        return std::numeric_limits<double>::quiet_NaN();
    if (lunar) {
        const double n = std::sqrt(Dot(sun, sun));
        // Unit vector from the Earth away from the Sun, the axis of the Earth's shadow. Taking the
        // Moon's part along it away leaves the offset across the shadow: with u = (1, 0, 0) and
        // the Moon at (60, 0, -0.5), d is (0, 0, -0.5) and the result -0.5.
        const EarthRadiiVector u{-sun.x / n, -sun.y / n, -sun.z / n};
        const double along = Dot(moon, u);
        const EarthRadiiVector d{moon.x - along * u.x, moon.y - along * u.y, moon.z - along * u.z};
        const double g = std::sqrt(Dot(d, d));
        return d.z < 0 ? -g : g;
    }
    // The axis runs from the Sun through the Moon. With the Earth's centre as origin, the Moon's
    // vector minus its part along the axis is the point of that line nearest the centre, and its z
    // gives the sign.
    const EarthRadiiVector axis{moon.x - sun.x, moon.y - sun.y, moon.z - sun.z};
    const double n = std::sqrt(Dot(axis, axis));
    const EarthRadiiVector u{axis.x / n, axis.y / n, axis.z / n};
    const double along = Dot(moon, u);
    const EarthRadiiVector c{moon.x - along * u.x, moon.y - along * u.y, moon.z - along * u.z};
    const double g = std::sqrt(Dot(c, c));
    return c.z < 0 ? -g : g;
}

int SwissEphCentralDuration(double maximumUT, double longitude, double latitude)
{
    if (!Finite(maximumUT) || !Finite(longitude) || !Finite(latitude))
        return 0;
    const SwissEphLocaleScope classicNumbers;
    double geopos[3] = {-longitude, latitude, 0};
    double tret[10] = {0}, attr[20] = {0};
    char serr[AS_MAXCH] = {0};
    // The search runs forward from a day earlier, because the maximum seen at the place can fall
    // before the global one. If this eclipse is not visible there the library goes on to a later
    // one, which the 0.1 day (2.4 hour) limit rejects.
    const int bits =
        swe_sol_eclipse_when_loc(maximumUT - 1, SEFLG_SWIEPH, geopos, tret, attr, 0, serr);
    // tret[0] is the maximum, tret[2] the 2nd contact, tret[3] the 3rd.
    if (bits <= 0 || std::fabs(tret[0] - maximumUT) > 0.1 || tret[2] <= 0 || tret[3] <= tret[2])
        return 0;
    // Days to whole seconds: 0.003 day is 259.2 and becomes 259.
    return static_cast<int>(std::lround((tret[3] - tret[2]) * 86400.0));
}

bool SwissEphEclipseIsTotal(int typeBits)
{
    // The kind is one bit among several, since the library also marks central and non-central
    // eclipses: a central total one is 4 + 1 = 5. Test the bit, not equality.
    return (typeBits & SE_ECL_TOTAL) != 0;
}
bool SwissEphEclipseIsAnnular(int typeBits)
{
    return (typeBits & SE_ECL_ANNULAR) != 0;
}
bool SwissEphEclipseIsHybrid(int typeBits)
{
    // Hybrid has a bit of its own and is not the annular and total bits together.
    return (typeBits & SE_ECL_ANNULAR_TOTAL) != 0;
}
bool SwissEphEclipseIsPartial(int typeBits)
{
    return (typeBits & SE_ECL_PARTIAL) != 0;
}
bool SwissEphEclipseIsPenumbral(int typeBits)
{
    return (typeBits & SE_ECL_PENUMBRAL) != 0;
}

bool SwissEphTopocentricMoon(double T, double zodiacOffset, double latitude, double longitude,
                             PointRecord& moon)
{
    if (!Finite(T) || !Finite(latitude) || !Finite(longitude))
        return false; // told by the caller, once for a run
    {
        const SwissEphLocaleScope classicNumbers;
        // The place is state inside the library, used by later topocentric calls, so it must be
        // set before SwissEphCalc. The library wants east positive, hence the sign.
        swe_set_topo(-longitude, latitude, 0);
    }
    std::string errorText;
    const int result =
        SwissEphCalc(JulianDayOfCenturies(T), SE_MOON, kSweFlagsTopocentric, moon, errorText);
    if (CheckSwissEphError(result, errorText, false))
        return false;
    moon.longitude = Norm360(moon.longitude + zodiacOffset);
    return true;
}

} // namespace zn
