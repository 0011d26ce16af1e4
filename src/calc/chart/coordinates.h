// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Zodiacs and coordinate conversions. Angles in degrees everywhere; speeds
// in degrees per day. Ecliptic longitudes in a chart's zodiac are tropical
// longitude + zodiac offset; equatorial and horizon coordinates always come
// from the tropical position.

// Zodiac codes: 1 tropical, 9 draconic, 10 the user's SVP, the others
// sidereal (2 Fagan-Allen, 3 Lahiri, 4 DeLuce, 5 Raman, 6 Usha-Shashi,
// 7 Krishnamurti, 8 Djwhal Khul, 11 Sri Yukteswar, 12 JN Bhasin, 13 Larry
// Ely, 14 Takra I, 15 Takra II, 16 Sundara Rajan, 17 Shill Pond).
constexpr int kTropicalZodiac = 1;
constexpr int kDraconicZodiac = 9;
constexpr int kUserZodiac = 10;
// The zodiac of precession-corrected tropical charts: the first sidereal one.
constexpr int kFaganAllenZodiac = 2;

// Obliquity of the ecliptic at T (centuries since 1900 January 0.5, TT):
// true or mean by the UseTrueObliquity option.
double ObliquityAt(double T, const CalcSettings& options);

// The sidereal longitude of the vernal point in 1900 (degrees) of a
// zodiac; 0 for 1, 9 and codes outside 2..17; the user SVP for 10.
double ZodiacSVP(int code, const CalcSettings& options);

// Degrees to add to a tropical longitude at Julian day jd (TT). Code 0 is
// the default zodiac; 1 gives 0; 9 gives minus the Moon's node (true when
// trueNode); the sidereal codes SVP - 360 + (nutation in longitude reversed,
// less the general precession since 1900).
double ZodiacOffset(int code, double jd, bool trueNode, const CalcSettings& options);
// The offset of the slot's zodiac and node type at T; slot 0 (no chart)
// takes the default zodiac and the TrueNode option.
double ZodiacOffsetForChart(int slot, double T, const CalcSettings& options);
double ZodiacOffsetForChart(const CalcChartSlot& slot, double T, const CalcSettings& options);

bool IsSiderealZodiac(int code);
// The default house system (1..32) for charts in this zodiac.
int DefaultHouseSystemFor(int code, const CalcSettings& options);

// Ecliptic (lambda, beta) to right ascension 0..360 and declination.
// (90, 0) gives alpha 90 and delta = the obliquity.
void EclipticToEquatorial(double lambda, double beta, double sinEps, double cosEps, double& alpha,
                          double& delta);
void PointEquatorialCoordinates(double lambda, double beta, double obliquity, double zodiacOffset,
                                double& alpha, double& delta);
// Declination and right ascension of point `point` of the slot (> 0), or of
// points 1..PointCount (<= 0), from its longitude and latitude.
void CalcEquatorialPositions(CalcChartSlot& slot, double obliquity, double zodiacOffset, int point);

// Equatorial coordinates with their motions from the ecliptic ones. The
// motions are finite at lambda = 90 and 270 (the limit of the formula);
// a declination of exactly +-90 gives a declination motion of 0.
void EclipticToEquatorialSpeeds(double lambda, double lambdaSpeed, double beta, double betaSpeed,
                                double sinEps, double cosEps, double& alpha, double& alphaSpeed,
                                double& delta, double& deltaSpeed);
double DeclinationSpeed(double lambda, double lambdaSpeed, double beta, double betaSpeed,
                        double obliquity, double zodiacOffset);
double PointDeclinationSpeed(const CalcChartSlot& slot, int point, double obliquity);

// The ecliptic longitude (in the slot's zodiac) whose right ascension is alpha.
double LongitudeOfRA(const CalcChartSlot& slot, double sinEps, double cosEps, double alpha);

// One of the two ecliptic longitudes of declination delta: the one nearer
// to `reference`, or with `other` the farther one. Never fails: a |delta|
// beyond the obliquity is folded back.
double LongitudeForDeclination(double delta, double reference, double obliquity, bool other);

// Azimuth (from north through east, 0..360) and altitude of a point at a
// RAMC and latitude; a point on the meridian above the horizon north of it
// has azimuth 180.
void AzimuthAltitudeOf(double alpha, double delta, double ramc, double latitude, double& azimuth,
                       double& altitude);
void AzimuthAltitude(const CalcChartSlot& slot, int point, double& azimuth, double& altitude);

// The two prime-vertical coordinates of a horizon position.
void HorizonToPrimeVertical(double azimuth, double altitude, double& first, double& second);

// Degrees to add to a geographic latitude to get the geocentric one:
// 45 gives -0.19243, 0 gives 0.
double GeocentricLatitudeCorrection(double latitude);

// Polar (lambda, beta, r) and rectangular (x, y, z) with daily rates, the
// rates by the change over one minute.
struct SphericalMotion {
    double lambda = 0, beta = 0, r = 0;
    double lambdaSpeed = 0, betaSpeed = 0, rSpeed = 0;
};
struct RectangularMotion {
    double x = 0, y = 0, z = 0;
    double xSpeed = 0, ySpeed = 0, zSpeed = 0;
};
RectangularMotion SphericalToRectangular(const SphericalMotion& s);
SphericalMotion RectangularToSpherical(const RectangularMotion& r);

// The midpoint of two positions by the method 0..3 of the RADecMPMethod
// option; a mean longitude speed below 0 negates the returned longitude.
struct MidpointInput {
    double lambda = 0, lambdaSpeed = 0, beta = 0, alpha = 0, delta = 0;
};
struct MidpointResult {
    double lambda = 0, beta = 0, alpha = 0, delta = 0;
};
MidpointResult MidpointByMethod(double obliquity, double zodiacOffset, const MidpointInput& a,
                                const MidpointInput& b, int method);

} // namespace zn
