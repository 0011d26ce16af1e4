// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/planet_library.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>

#include "calc/ephemeris/swiss_eph.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Finds the Moon's horizontal parallax from its Swiss Ephemeris distance, takes a star's catalogue
// values to an apparent place through ERFA, and packs those values into a 26-byte record or
// unpacks them. The functions share no state. Angles come in and go out in degrees and are radians
// in between.
constexpr double kEarthRadiusKm = 6378.137; // WGS 84 equatorial radius
constexpr double kAstronomicalUnitKm = 149597870.7;
constexpr double kMicroArcsecond = ERFA_DAS2R * 1e-6;

double Deg(double radians)
{
    return radians * ERFA_DR2D;
}

} // namespace

void CalcMonParallax(double T, double& parallax)
{
    PointRecord moon;
    std::string errorText;
    // T = 1 gives Julian day 2451545. The distance test also keeps zero out of the division below:
    // 0.00257 AU is about 384467 km, so the parallax is about 0.95 degree.
    if (SwissEphCalc(T * 36525 + 2415020, kSweMoon, kSweFlagsSpeed, moon, errorText) == kSweError ||
        moon.distance <= 0) {
        parallax = 0;
        return;
    }
    parallax = Deg(std::asin(kEarthRadiusKm / (moon.distance * kAstronomicalUnitKm)));
}

void CalcStarPos(double coordinate1, double coordinate2, std::int32_t value1, std::int32_t value2,
                 std::int16_t value3, double jd, double /*sunLongitude*/, double& rightAscension,
                 double& declination, double& longitude, double& latitude)
{
    const double rc = coordinate1 * ERFA_DD2R;
    const double dc = coordinate2 * ERFA_DD2R;
    const double cosDec = std::cos(dc);
    // ERFA wants the rate of change of the right ascension itself.
    const double pr = cosDec > 0 ? value1 * kMicroArcsecond / cosDec : 0;
    const double pd = value2 * kMicroArcsecond;
    const double px = value3 * 1e-4; // arc seconds
    double ri = 0, di = 0, eo = 0;
    // The 0.0 after px is the radial velocity; the one after jd is the second part of ERFA's
    // two-part date.
    eraAtci13(rc, dc, pr, pd, px, 0.0, jd, 0.0, &ri, &di, &eo);
    const double ra = eraAnp(ri - eo); // equation of the origins: CIO to true equinox

    double nutationLongitude = 0, nutationObliquity = 0;
    // Only the obliquity term is used below, since ra already counts from the true equinox.
    eraNut06a(jd, 0.0, &nutationLongitude, &nutationObliquity);
    const double eps = eraObl06(jd, 0.0) + nutationObliquity;
    const double sinEps = std::sin(eps), cosEps = std::cos(eps);
    // Both arguments are divided by cos(di), which is positive, so the quadrant holds.
    const double lon = std::atan2(std::sin(ra) * cosEps + std::tan(di) * sinEps, std::cos(ra));
    const double lat = std::asin(std::sin(di) * cosEps - std::cos(di) * sinEps * std::sin(ra));

    rightAscension = Deg(ra);
    declination = Deg(di);
    longitude = Deg(eraAnp(lon));
    latitude = Deg(lat);
}

StarCatalogueValues DecodeStarData(std::string_view bytes)
{
    std::string data(bytes.substr(0, kStarDataBytes));
    // Zero padding lets a short record decode like a full one: 8 + 4 + 8 + 4 + 2 bytes.
    data.resize(kStarDataBytes, '\0');
    RecordReader reader(data);
    StarCatalogueValues values;
    values.rightAscension = reader.Double();
    values.properMotionRA = reader.Int32();
    values.declination = reader.Double();
    values.properMotionDeclination = reader.Int32();
    values.parallax = reader.Int16();
    return values;
}

std::string EncodeStarData(const StarCatalogueValues& values)
{
    RecordWriter writer;
    // This order must match DecodeStarData; it is the file's, not the struct's.
    writer.Double(values.rightAscension);
    writer.Int32(values.properMotionRA);
    writer.Double(values.declination);
    writer.Int32(values.properMotionDeclination);
    writer.Int16(values.parallax);
    return writer.Take();
}

} // namespace zn
