// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/angles.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

double Degrees(double radians)
{
    return RadToDeg(radians);
}

// d/dt atan2(x, y) for x, y moving at x', y': ((x y' - y x') / x^2) / (1 + (y/x)^2).
double ArcTanMotion(double x, double y, double xSpeed, double ySpeed)
{
    // Divides by x, so callers deal with an x close to zero first. The rates are passed in
    // multiplied by kRAMCPerDay and the result keeps that unit, so no conversion from radians is
    // needed.
    return ((x * ySpeed - y * xSpeed) / (x * x)) / (1 + (y / x) * (y / x));
}

} // namespace

// An hour of sidereal time is 15 degrees. The longitude is subtracted, so it counts positive to
// the west: 6 hours at longitude 75 gives RAMC 15.
double RAMCFromSiderealTime(double siderealHours, double longitude)
{
    return Norm360(siderealHours * 15 - longitude);
}

// ArcTan2 takes x first and y second, and the signs of both pick the quadrant, so no later
// correction by 180 is needed. At latitude 0 and offset 0, RAMC 270 gives x = cos(obliquity) and y
// = 0, an Ascendant of 0. The offset is added last because the formula works from the equinox.
double AscendantOf(double ramc, double obliquity, double latitude, double zodiacOffset)
{
    const double x = -SinDeg(ramc) * CosDeg(obliquity) - SinDeg(obliquity) * TanDeg(latitude);
    return ModReal(Degrees(ArcTan2(x, CosDeg(ramc))) + zodiacOffset, 360);
}

// Beyond the polar circles the culminating degree can lie below the horizon. Then exactly one of
// the two angles is turned by 180: the MC if mcAlwaysAbove is set, otherwise the Ascendant.
void CalcMCAndAscendant(double ramc, double obliquity, double latitude, double zodiacOffset,
                        double& ascendant, double& mc, bool mcAlwaysAbove)
{
    const bool polar = !(90 - obliquity >= std::fabs(latitude));
    // With a positive x the arctangent covers only -90 to 90, so the next steps restore the half
    // circle from the RAMC, which must be within 0 to 360. RAMC 300 gives about -62, then 118,
    // then 298.
    mc = Degrees(ArcTan2(CosDeg(obliquity), TanDeg(ramc)));
    if (mc < 0)
        mc += 180;
    if (ramc > 180)
        mc += 180;
    bool below = false;
    if (polar) {
        // Uses the MC before the zodiac offset is added, since declination depends on the distance
        // from the equinox.
        const double decl = ASin(SinDeg(obliquity) * SinDeg(mc));
        // Height of the MC on the meridian; only its sign is used. At latitude 70 with the MC at
        // 270 and obliquity 23.4, the declination is -23.4, the two are 93.4 degrees apart and the
        // height is -3.4.
        const double height =
            ASin(std::cos(decl) * CosDeg(latitude) + std::sin(decl) * SinDeg(latitude));
        below = height < 0;
    }
    if (below && mcAlwaysAbove)
        mc += 180;
    mc = ModReal(mc + zodiacOffset, 360);
    ascendant = AscendantOf(ramc, obliquity, latitude, zodiacOffset);
    if (below && !mcAlwaysAbove)
        ascendant = ModReal(ascendant + 180, 360);
}

void RAMCFromMC(double mc, double zodiacOffset, double obliquity, double& ramc, double latitude)
{
    if (std::fabs(latitude) > 90 - obliquity) {
        double ascendant;
        CalcMCAndAscendant(ramc, obliquity, latitude, zodiacOffset, ascendant, mc, false);
    }
    // The offset has to come off first, because the conversion to the equator holds for longitudes
    // counted from the equinox.
    const double g = mc - zodiacOffset;
    ramc = ModReal(Degrees(ArcTan2(CosDeg(g), CosDeg(obliquity) * SinDeg(g))), 360);
}

// Derivative of the arctangent used for the MC. At RAMC 0 the motion is kRAMCPerDay divided by the
// cosine of the obliquity, and near RAMC 90 it is kRAMCPerDay times that cosine.
float MCDailyMotion(double ramc, double obliquity)
{
    const double t2 = TanDeg(ramc) * TanDeg(ramc);
    const double c = CosDeg(obliquity);
    return static_cast<float>(kRAMCPerDay * (1 + t2) / c / (1 + t2 / (c * c)));
}

// Differentiates the formula of AscendantOf, so x and y here must stay the same as there.
float AscendantDailyMotion(double ramc, double obliquity, double latitude)
{
    const double x = -SinDeg(ramc) * CosDeg(obliquity) - SinDeg(obliquity) * TanDeg(latitude);
    // ArcTanMotion would divide by zero here. At x = 0 the rate is -x'/y, in which the cosines of
    // the RAMC cancel and leave this value.
    if (std::fabs(x) < 1e-10)
        return static_cast<float>(kRAMCPerDay * CosDeg(obliquity));
    return static_cast<float>(ArcTanMotion(x, CosDeg(ramc),
                                           -kRAMCPerDay * CosDeg(obliquity) * CosDeg(ramc),
                                           -kRAMCPerDay * SinDeg(ramc)));
}

float VertexDailyMotion(double ramc, double obliquity, double latitude)
{
    // The formula divides by the tangent of the latitude, which is zero at the equator. The
    // parameter is a copy, so the caller's latitude does not change.
    if (latitude == 0)
        latitude = 1e-7;
    const double x = SinDeg(ramc) * CosDeg(obliquity) - SinDeg(obliquity) / TanDeg(latitude);
    if (std::fabs(x) < 1e-10)
        return static_cast<float>(kRAMCPerDay * CosDeg(obliquity));
    return static_cast<float>(ArcTanMotion(x, -CosDeg(ramc),
                                           kRAMCPerDay * CosDeg(ramc) * CosDeg(obliquity),
                                           kRAMCPerDay * SinDeg(ramc)));
}

// The same expression as the Ascendant's at latitude 0, where the term with the tangent drops out.
float EastPointDailyMotion(double ramc, double obliquity)
{
    const double x = -CosDeg(obliquity) * SinDeg(ramc);
    if (std::fabs(x) <= 1e-10)
        return static_cast<float>(kRAMCPerDay * CosDeg(obliquity));
    return static_cast<float>(ArcTanMotion(x, CosDeg(ramc),
                                           -kRAMCPerDay * CosDeg(obliquity) * CosDeg(ramc),
                                           -kRAMCPerDay * SinDeg(ramc)));
}

CoAscendants CalcCoAscendants(double ramc, double obliquity, double latitude, double zodiacOffset,
                              bool withMotion)
{
    CoAscendants result;
    // The complement keeps the hemisphere: 50 becomes 40 and -50 becomes -40.
    const double coLatitude = latitude >= 0 ? 90 - latitude : -90 - latitude;
    result.coAscendant = AscendantOf(ramc, obliquity, coLatitude, zodiacOffset);
    result.polarAscendant = AscendantOf(ramc + 180, obliquity, latitude, zodiacOffset);
    if (withMotion) {
        result.coAscendantSpeed = AscendantDailyMotion(ramc, obliquity, coLatitude);
        result.polarAscendantSpeed = AscendantDailyMotion(ramc + 180, obliquity, latitude);
    }
    return result;
}

namespace {

// These angles lie on the ecliptic, so their latitude is 0.
void SetAngle(CalcChartSlot& slot, int point, double longitude, double speed)
{
    slot.Longitude[point] = longitude;
    slot.Latitude[point] = 0;
    slot.LongitudeSpeed[point] = speed;
}

// Reads the Ascendant, Sun and Moon from the slot, so their longitudes and speeds must be in place
// before the call.
void PartOfFortune(CalcChartSlot& slot, bool dayPartOnly)
{
    const auto& lon = slot.Longitude;
    const auto& speed = slot.LongitudeSpeed;
    // The half circle that follows the Ascendant lies below the horizon, so a Sun in it means
    // night. With the Ascendant at 100, Sun at 150 and Moon at 200, the night part is 50; the day
    // formula would give 150.
    const bool night = Norm360(lon[ptSun] - lon[ptAscendant]) <= 180;
    if (night && !dayPartOnly) {
        slot.Longitude[ptFortune] = Norm360(lon[ptAscendant] + lon[ptSun] - lon[ptMoon]);
        slot.Latitude[ptFortune] = -slot.Latitude[ptMoon];
        slot.LongitudeSpeed[ptFortune] = speed[ptAscendant] + speed[ptSun] - speed[ptMoon];
    } else {
        slot.Longitude[ptFortune] = Norm360(lon[ptAscendant] + lon[ptMoon] - lon[ptSun]);
        slot.Latitude[ptFortune] = slot.Latitude[ptMoon];
        slot.LongitudeSpeed[ptFortune] = speed[ptAscendant] + speed[ptMoon] - speed[ptSun];
    }
}

} // namespace

// Fills the angles from the RAMC. The order matters: the Part of Fortune needs the Ascendant just
// stored, and the opposite points copy angles that must already be final. The Sun and Moon have to
// be in the slot beforehand.
void CalcAngles(CalcChartSlot& slot, double ramc, double obliquity, double latitude,
                double zodiacOffset, const CalcSettings& options)
{
    double ascendant, mc;
    CalcMCAndAscendant(ramc, obliquity, latitude, zodiacOffset, ascendant, mc,
                       options.mcAlwaysAbove);
    SetAngle(slot, ptAscendant, ascendant, AscendantDailyMotion(ramc, obliquity, latitude));
    SetAngle(slot, ptMC, mc, MCDailyMotion(ramc, obliquity));

    // At the equator the prime vertical is the equator itself and the Vertex
    // its crossing with the ecliptic in the west: the limit of the formula,
    // taken at 1e-7 degree as its daily motion is (a fixed 90 put it a
    // quarter of the circle away).
    const double vertexLatitude = latitude == 0 ? 1e-7 : latitude;
    double vertex = Degrees(
        ArcTan2(SinDeg(ramc) * CosDeg(obliquity) - SinDeg(obliquity) / TanDeg(vertexLatitude),
                -CosDeg(ramc)));
    vertex = Norm360(vertex + zodiacOffset);
    // Keeps the Vertex on the western side, where the MC lies 0 to 180 degrees ahead of it. With
    // the MC at 100, a result of 170 leaves 290 and is turned to 350.
    if (Norm360(mc - vertex) > 180)
        vertex = Norm360(vertex + 180);
    SetAngle(slot, ptVertex, vertex, VertexDailyMotion(ramc, obliquity, latitude));

    // When the cosine of the RAMC is negative the arctangent is negative too, so both corrections
    // apply and add a full turn: RAMC 180 gives -90, then 90, then 270.
    double east = Degrees(ArcTan2(-SinDeg(ramc) * CosDeg(obliquity), CosDeg(ramc)));
    if (east < 0)
        east += 180;
    if (CosDeg(ramc) < 0)
        east += 180;
    SetAngle(slot, ptEastPoint, Norm360(east + zodiacOffset),
             EastPointDailyMotion(ramc, obliquity));

    PartOfFortune(slot, options.dayPartOnly);

    const CoAscendants co = CalcCoAscendants(ramc, obliquity, latitude, zodiacOffset, true);
    SetAngle(slot, ptCoAscendant, co.coAscendant, co.coAscendantSpeed);
    SetAngle(slot, ptPolarAscendant, co.polarAscendant, co.polarAscendantSpeed);

    SetOppositePoint(slot, ptAscendant, ptDescendant);
    SetOppositePoint(slot, ptMC, ptIC);
    SetOppositePoint(slot, ptVertex, ptAntiVertex);
    SetOppositePoint(slot, ptEastPoint, ptEquatorialDescendant);
    SetOppositePoint(slot, ptCoAscendant, ptCoDescendant);
    SetOppositePoint(slot, ptPolarAscendant, ptPolarDescendant);
    // Cleared before the Libra point is derived from it. The Aries point stays at the start of the
    // zodiac in use, while the vernal point below is placed at the zodiac offset.
    ClearPoint(slot, ptAriesPoint);
    SetOppositePoint(slot, ptAriesPoint, ptLibraPoint);
    ClearPoint(slot, ptVernalPoint);
    slot.Longitude[ptVernalPoint] = Norm360(zodiacOffset);
}

void CalcAnglesAtTime(int day, int month, int year, int hour, int minute, int second,
                      double latitude, double longitude, double zoneHours, double zodiacOffset,
                      double& ascendant, double& mc, const CalcSettings& options)
{
    // Zone hours are added, so zones west of Greenwich are positive. The sum may pass 24: 22:30 in
    // zone 5 gives 27.5, still counted from 0h of the date given.
    const double hours = hour + minute / 60.0 + second / 3600.0 + zoneHours;
    const double jd = JulianDayOfDateTime(day, month, year, hours);
    // Delta T enters only the time for the obliquity; sidereal time is taken from the hours
    // without it.
    const double T = JulianCenturies1900(jd + DeltaT(jd));
    const double obliquity = ObliquityAt(T, options);
    const double sidereal =
        SiderealTimeAtHour(SiderealTimeAt0h(JulianDayOfDate(day, month, year)), hours);
    const double ramc = RAMCFromSiderealTime(sidereal, longitude);
    CalcMCAndAscendant(ramc, obliquity, latitude, zodiacOffset, ascendant, mc,
                       options.mcAlwaysAbove);
}

// Finds when the Ascendant reaches the target by correcting the MC step by step. The mc argument
// is the starting guess on entry and holds the last MC tried on return.
AscendantTime TimeForAscendant(double target, double longitude, double latitude, double jd,
                               double& mc, double zodiacOffset, double zoneHours,
                               const CalcSettings& options)
{
    AscendantTime result;
    const double obliquity = ObliquityAt(JulianCenturies1900(jd), options);
    double ramc = 0;
    RAMCFromMC(mc, zodiacOffset, obliquity, ramc, latitude);
    double previous = 0;
    for (int step = 0;; ++step) {
        const double ascendant = AscendantOf(ramc, obliquity, latitude, zodiacOffset);
        // Signed difference the short way round: Ascendant 359 and target 1 give -2, not 358.
        const double d = ModReal(ascendant - target + 180, 360) - 180;
        if (std::fabs(d) < 0.00013)
            break;
        float k = 1;
        // Later steps scale the correction by how the error responded: an error falling from 10 to
        // 2 changed by 8, so k is 1.25 and the MC moves back by 2.5. An unchanged error would
        // divide by zero and gets 0.
        if (step > 0)
            k = d != previous ? static_cast<float>(std::fabs(previous / (d - previous))) : 0.0f;
        mc = ModReal(mc - k * d, 360);
        RAMCFromMC(mc, zodiacOffset, obliquity, ramc, latitude);
        previous = d;
        if (step + 1 >= 50) {
            // The date and clock time are still filled in from the last RAMC, so callers must
            // check this flag before using them.
            result.failed = true;
            break;
        }
    }
    // Clock hours after the local midnight of the day that holds jd. The RAMC
    // found comes back every sidereal day, 24 / 1.00273790935 solar hours,
    // not every 24 hours: a clock time outside the day is moved into it by
    // whole sidereal days, which keeps the Ascendant (a move by 24 solar hours
    // would turn the sky by about 1 degree).
    constexpr double kSolarToSidereal = 1.00273790935;
    constexpr double kSiderealDayHours = 24 / kSolarToSidereal;
    // Julian days begin at noon, so midnight ends in .5: jd 2451545.1 in zone 5 gives 2451544.5.
    const double jd0 = Int(jd - zoneHours / 24 + 0.5) - 0.5;
    // Reverses RAMCFromSiderealTime. With RAMC 90, longitude 75 and 2 hours of sidereal time at
    // 0h, 5 + 4 = 9 sidereal hours are about 8.975 solar hours, or 3.975 on a clock in zone 5.
    double clock =
        (longitude / 15 + ModReal(ramc / 15 - SiderealTimeAt0h(jd0), 24)) / kSolarToSidereal -
        zoneHours;
    if (clock < 0 || clock >= 24)
        clock = ModReal(clock, kSiderealDayHours);
    result.clockHours = static_cast<float>(clock);
    float day;
    DateOfJulianDay(jd0, day, result.month, result.year);
    result.day = static_cast<int>(Int(day));
    return result;
}

// Treats each right ascension as the RAMC of the moment. The descendant is the Ascendant for ra2
// turned by 180, so the two results belong to different moments unless ra1 equals ra2.
void EclipticDegreesOfRA(const CalcChartSlot& slot, double ra1, double ra2, double& ascendant,
                         double& descendant)
{
    ascendant = AscendantOf(ra1, slot.Obliquity, slot.LatitudeUsed, slot.ZodiacOffset);
    descendant =
        ModReal(AscendantOf(ra2, slot.Obliquity, slot.LatitudeUsed, slot.ZodiacOffset) + 180, 360);
}

int HouseOfLongitude(double longitude, const std::array<double, 13>& cusps)
{
    // A value that is not finite would break the conversion to int and the comparisons below, so
    // it is answered with house 1.
    if (!std::isfinite(longitude) ||
        !std::all_of(cusps.begin() + 1, cusps.end(), [](double c) { return std::isfinite(c); }))
        return 1;
    double g = ModReal(longitude - cusps[1], 360);
    // Rounding can turn a tiny negative difference into 360 itself, which would make the guess 13
    // and index past the cusps.
    if (g >= 360)
        g = 0;
    const int guess = static_cast<int>(Int(g / 30)) + 1;
    int i = guess;
    // Starts from the equal-house guess and walks: back if the longitude lies before cusp i,
    // forward if it has reached the next cusp. With cusps at 0, 25 and 55, longitude 27 starts in
    // house 1 and ends in house 2. A longitude exactly on a cusp belongs to the house that begins
    // there.
    for (int step = 0; step < 12; ++step) {
        const int next = i == 12 ? 1 : i + 1;
        const double w = ModReal(longitude - cusps[i], 360);
        const double c = ModReal(longitude - cusps[next], 360);
        if (w >= 180)
            i = i == 1 ? 12 : i - 1;
        else if (c > 180)
            return i;
        else
            i = next;
    }
    // The walk assumes houses narrower than 180 degrees; past one of 180 or
    // more it can swing between two cusps. Then the house is the one whose
    // arc from its cusp to the next holds the longitude.
    for (int h = 1; h <= 12; ++h) {
        const int next = h == 12 ? 1 : h + 1;
        if (ModReal(longitude - cusps[h], 360) < ModReal(cusps[next] - cusps[h], 360))
            return h;
    }
    // Reached when no arc holds the longitude, for example when the cusps coincide and the arcs
    // have no width.
    return guess;
}

// Places the points of one chart in the houses of another, or in its own when both arguments are
// the same slot. The house slot number is stored so that the source of the houses stays known.
void AssignHousePositions(CalcChartSlot& slot, const CalcChartSlot& houses, int houseSlotNumber)
{
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p)
        slot.PointHouse[p] =
            static_cast<std::int16_t>(HouseOfLongitude(slot.Longitude[p], houses.Cusps));
    slot.HouseSlot = static_cast<std::int16_t>(houseSlotNumber);
}

void AssignHousePositions(int slot, int houseSlot)
{
    AssignHousePositions(ChartSlot(slot), ChartSlot(houseSlot), houseSlot);
}

} // namespace zn
