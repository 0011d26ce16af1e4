// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/coordinates.h"

#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/great_circle.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Indexed by zodiac code. Codes 0 and 1 have no value of their own, 9 is the draconic zodiac,
// worked out from the node, and 10 takes its value from the options.
constexpr double kSVP1900[18] = {
    0, 0, 336.6560694, 337.53953, 333.58695, 338.98556, 341.33904, 337.636111,  333.0369024,
    0, 0, 340.51556,   338.65833, 333.38889, 336.89246, 336.85051, 338.4930556, 340.822778};

double DegreesOf(double radians)
{
    return RadToDeg(radians);
}

} // namespace

double ObliquityAt(double T, const CalcSettings& options)
{
    return SwissEphObliquity(T, options.useTrueObliquity);
}

double ZodiacSVP(int code, const CalcSettings& options)
{
    if (code == kUserZodiac)
        return options.userSVP;
    if (code < 2 || code > 17)
        return 0;
    return kSVP1900[code];
}

double ZodiacOffset(int code, double jd, bool trueNode, const CalcSettings& options)
{
    if (code == 0)
        code = options.ayanamsa;
    if (code == kTropicalZodiac)
        return 0;
    if (code == kDraconicZodiac) {
        PointRecord node;
        std::string errorText;
        SwissEphCalc(jd, trueNode ? kSweTrueNode : kSweMeanNode, kSweFlagsSpeed, node, errorText);
        // The node itself lands on 0 degrees: with the node at 100, a tropical 130 becomes 30.
        return -node.longitude;
    }
    const double t = JulianCenturies1900(jd);
    const double node = ModReal((933060 - 6962911 * t + 7.5 * t * t) / 3600, 360);
    const double twiceSun = (2013816 + 259205536 * t) / 3600;
    // k is in arc seconds: nutation terms from the node and twice the Sun's longitude, less the
    // precession since 1900. For code 2 at t = 0 it is about -17.3, so the offset is 336.6561 -
    // 360 - 0.0048 = -23.349 and a tropical 30 becomes about 6.65.
    const double k = 1.27 * SinDeg(twiceSun) + 17.23 * SinDeg(node) - (5025.64 * t + 1.11 * t * t);
    return ZodiacSVP(code, options) - 360 + k / 3600;
}

double ZodiacOffsetForChart(const CalcChartSlot& slot, double T, const CalcSettings& options)
{
    // T counts Julian centuries from 1900 and is turned back into a Julian day, so T = 1 gives
    // 2451545. The slot's own node type decides, not the option.
    return ZodiacOffset(slot.Chart.Zodiac, T * 36525 + 2415020, slot.NodeType != 0, options);
}

double ZodiacOffsetForChart(int slot, double T, const CalcSettings& options)
{
    if (slot == 0)
        return ZodiacOffset(options.ayanamsa, T * 36525 + 2415020, options.trueNode, options);
    return ZodiacOffsetForChart(ChartSlot(slot), T, options);
}

bool IsSiderealZodiac(int code)
{
    return code != kTropicalZodiac && code != kDraconicZodiac;
}

int DefaultHouseSystemFor(int code, const CalcSettings& options)
{
    return IsSiderealZodiac(code) ? options.houseSystemSid : options.houseSystem;
}

// lambda must be tropical, with any zodiac offset already taken out. ArcTan2 takes x before y,
// unlike std::atan2; both its arguments have the factor cos beta divided out, which leaves the
// tangent.
void EclipticToEquatorial(double lambda, double beta, double sinEps, double cosEps, double& alpha,
                          double& delta)
{
    delta = DegreesOf(ASin(CosDeg(beta) * sinEps * SinDeg(lambda) + SinDeg(beta) * cosEps));
    alpha = Norm360(
        DegreesOf(ArcTan2(CosDeg(lambda), SinDeg(lambda) * cosEps - TanDeg(beta) * sinEps)));
}

void PointEquatorialCoordinates(double lambda, double beta, double obliquity, double zodiacOffset,
                                double& alpha, double& delta)
{
    EclipticToEquatorial(lambda - zodiacOffset, beta, SinDeg(obliquity), CosDeg(obliquity), alpha,
                         delta);
}

void CalcEquatorialPositions(CalcChartSlot& slot, double obliquity, double zodiacOffset, int point)
{
    const double sinEps = SinDeg(obliquity), cosEps = CosDeg(obliquity);
    const int first = point > 0 ? point : 1;
    const int last = point > 0 ? point : PointCount;
    for (int p = first; p <= last && p <= kMaxPoints; ++p)
        EclipticToEquatorial(slot.Longitude[p] - zodiacOffset, slot.Latitude[p], sinEps, cosEps,
                             slot.RightAscension[p], slot.Declination[p]);
}

void EclipticToEquatorialSpeeds(double lambda, double lambdaSpeed, double beta, double betaSpeed,
                                double sinEps, double cosEps, double& alpha, double& alphaSpeed,
                                double& delta, double& deltaSpeed)
{
    EclipticToEquatorial(lambda, beta, sinEps, cosEps, alpha, delta);
    const double sinL = SinDeg(lambda), cosL = CosDeg(lambda);
    const double tanB = TanDeg(beta);
    const double u = sinL * cosEps - tanB * sinEps;
    // d/dt atan(u / cos L), written over cos^2 L + u^2 so that it stays
    // finite where cos L is 0.
    alphaSpeed = (cosL * (lambdaSpeed * cosEps * cosL - betaSpeed * sinEps * (1 + tanB * tanB)) +
                  u * lambdaSpeed * sinL) /
                 (cosL * cosL + u * u);
    const double sinD = SinDeg(delta);
    // Rounding can push sin squared slightly over 1, which max catches before the root. At a
    // celestial pole, where the division is impossible, the speed is given as 0.
    const double cosD = std::sqrt(std::max(0.0, 1 - sinD * sinD));
    const double numerator =
        sinEps * (lambdaSpeed * cosL * CosDeg(beta) - betaSpeed * sinL * SinDeg(beta)) +
        betaSpeed * cosEps * CosDeg(beta);
    deltaSpeed = cosD > 0 ? numerator / cosD : 0;
}

double DeclinationSpeed(double lambda, double lambdaSpeed, double beta, double betaSpeed,
                        double obliquity, double zodiacOffset)
{
    double alpha, alphaSpeed, delta, deltaSpeed;
    EclipticToEquatorialSpeeds(lambda - zodiacOffset, lambdaSpeed, beta, betaSpeed,
                               SinDeg(obliquity), CosDeg(obliquity), alpha, alphaSpeed, delta,
                               deltaSpeed);
    return deltaSpeed;
}

double PointDeclinationSpeed(const CalcChartSlot& slot, int point, double obliquity)
{
    return DeclinationSpeed(slot.Longitude.at(point), slot.LongitudeSpeed[point],
                            slot.Latitude[point], slot.LatitudeSpeed[point], obliquity,
                            slot.ZodiacOffset);
}

double LongitudeOfRA(const CalcChartSlot& slot, double sinEps, double cosEps, double alpha)
{
    // The bracket equals 1 / cosEps, so this solves tan(longitude) = tan(alpha) / cosEps for a
    // point of latitude 0 on the ecliptic.
    const double y = (cosEps + sinEps * sinEps / cosEps) * SinDeg(alpha);
    return ModReal(DegreesOf(ArcTan2(CosDeg(alpha), y)) + slot.ZodiacOffset, 360);
}

double LongitudeForDeclination(double delta, double reference, double obliquity, bool other)
{
    double s = SinDeg(delta) / SinDeg(obliquity);
    // A declination beyond the obliquity has no longitude on the ecliptic, so s is mirrored at the
    // limit: 1.2 becomes 0.8 and -1.2 becomes -0.8.
    while (std::fabs(s) > 1)
        s = s > 1 ? 2 - s : -s - 2;
    const double first = ModReal(DegreesOf(ASin(s)), 360);
    // Two longitudes share a declination: 30 goes with 150, and 330 with 210.
    const double second = first > 180 ? 540 - first : 180 - first;
    const double d1 = std::fabs(ModCentered(first - reference, 360));
    const double d2 = std::fabs(ModCentered(second - reference, 360));
    // The nearer one to the reference, or the farther when other is set. At equal distance this
    // gives second and the call with other gives first, so the two calls still cover both.
    if (!other)
        return d1 < d2 ? first : second;
    return d1 > d2 ? first : (d1 < d2 ? second : first);
}

void AzimuthAltitudeOf(double alpha, double delta, double ramc, double latitude, double& azimuth,
                       double& altitude)
{
    // h is the hour angle, positive west of the meridian. At latitude 50 and declination 0, h = 0
    // gives azimuth 180 and altitude 40, and h = -90 gives azimuth 90 and altitude 0: azimuth runs
    // from north through east.
    const double h = Norm180(ramc - alpha);
    azimuth =
        ModReal(DegreesOf(ArcTan2(CosDeg(h) * SinDeg(latitude) - TanDeg(delta) * CosDeg(latitude),
                                  SinDeg(h))) +
                    180,
                360);
    altitude = DegreesOf(
        ASin(CosDeg(delta) * CosDeg(latitude) * CosDeg(h) + SinDeg(delta) * SinDeg(latitude)));
}

void AzimuthAltitude(const CalcChartSlot& slot, int point, double& azimuth, double& altitude)
{
    AzimuthAltitudeOf(slot.RightAscension.at(point), slot.Declination[point], slot.RAMC,
                      slot.LatitudeUsed, azimuth, altitude);
}

void HorizonToPrimeVertical(double azimuth, double altitude, double& first, double& second)
{
    // The same rotation with an obliquity of 90 degrees. The east point of the horizon (azimuth
    // 90) gives first 0, the west point 180; second is negated so that north is positive, 90 at
    // azimuth 0.
    EclipticToEquatorial(azimuth + 270, altitude, 1, 0, first, second);
    second = -second;
}

double GeocentricLatitudeCorrection(double latitude)
{
    // The terms are arc seconds and the result degrees: about -0.1924 at latitude 45 and 0 at the
    // equator and poles, with the sign turned round in the south.
    return (-692.743 * SinDeg(2 * latitude) + 1.1633 * SinDeg(4 * latitude) -
            0.0026 * SinDeg(6 * latitude)) /
           3600;
}

namespace {

void ToRectangular(double lambda, double beta, double r, double& x, double& y, double& z)
{
    x = r * CosDeg(lambda) * CosDeg(beta);
    y = r * SinDeg(lambda) * CosDeg(beta);
    z = r * SinDeg(beta);
}

void ToSpherical(double x, double y, double z, double& lambda, double& beta, double& r)
{
    lambda = ModReal(DegreesOf(ArcTan2(x, y)), 360);
    r = std::sqrt(x * x + y * y + z * z);
    if (r != 0)
        beta = DegreesOf(ASin(z / r));
}

constexpr double kMinutesPerDay = 1440;

} // namespace

RectangularMotion SphericalToRectangular(const SphericalMotion& s)
{
    RectangularMotion out;
    ToRectangular(s.lambda, s.beta, s.r, out.x, out.y, out.z);
    double x1, y1, z1;
    ToRectangular(s.lambda + s.lambdaSpeed / kMinutesPerDay, s.beta + s.betaSpeed / kMinutesPerDay,
                  s.r + s.rSpeed / kMinutesPerDay, x1, y1, z1);
    out.xSpeed = (x1 - out.x) * kMinutesPerDay;
    out.ySpeed = (y1 - out.y) * kMinutesPerDay;
    out.zSpeed = (z1 - out.z) * kMinutesPerDay;
    return out;
}

SphericalMotion RectangularToSpherical(const RectangularMotion& r)
{
    SphericalMotion out;
    ToSpherical(r.x, r.y, r.z, out.lambda, out.beta, out.r);
    // Starting as a copy matters when the moved vector has length 0: ToSpherical then leaves beta
    // alone, and the beta speed becomes 0.
    SphericalMotion later = out;
    ToSpherical(r.x + r.xSpeed / kMinutesPerDay, r.y + r.ySpeed / kMinutesPerDay,
                r.z + r.zSpeed / kMinutesPerDay, later.lambda, later.beta, later.r);
    // Wrapped to -180..180, so that a step from 359.9999 to 0.0001 counts as 0.0002 and not as
    // nearly a full turn back.
    out.lambdaSpeed = (ModReal(later.lambda - out.lambda + 180, 360) - 180) * kMinutesPerDay;
    out.betaSpeed = (later.beta - out.beta) * kMinutesPerDay;
    out.rSpeed = (later.r - out.r) * kMinutesPerDay;
    return out;
}

MidpointResult MidpointByMethod(double obliquity, double zodiacOffset, const MidpointInput& a,
                                const MidpointInput& b, int method)
{
    const double sinEps = SinDeg(obliquity), cosEps = CosDeg(obliquity);
    MidpointResult m;
    if (method == 3) {
        GreatCircleMidpoint(a.lambda, a.beta, b.lambda, b.beta, m.lambda, m.beta);
        m.lambda = Norm360(m.lambda);
    } else {
        m.lambda = MidpointLongitude(a.lambda, b.lambda);
        m.beta = (a.beta + b.beta) / 2;
    }
    if (method == 1) {
        m.alpha = MidpointLongitude(a.alpha, b.alpha);
        m.delta = (a.delta + b.delta) / 2;
    } else {
        // Method 2 takes the point on the ecliptic itself, latitude 0; methods 0 and 3 convert
        // with the latitude found above.
        EclipticToEquatorial(m.lambda - zodiacOffset, method == 2 ? 0 : m.beta, sinEps, cosEps,
                             m.alpha, m.delta);
    }
    // A negative longitude marks a midpoint whose mean speed is retrograde: 100 with speeds 0.5
    // and -0.9 becomes -100. This has to come last, as the conversion above needs the plain
    // longitude.
    if ((a.lambdaSpeed + b.lambdaSpeed) / 2 < 0)
        m.lambda = -m.lambda;
    return m;
}

} // namespace zn
