// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/house_systems.h"

#include <cmath>

#include "core/basic/numeric.h"
#include "core/messages/messages.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

// Computes the twelve house cusps of a chart slot. CalcHouses checks its input, turns some systems
// into Equal near the poles and has SystemCusps run the chosen formula on a copy, which reaches
// the slot only when all twelve cusps are finite. Formulas based on the right ascension of the
// meridian work in tropical degrees and add the zodiac offset last; Porphyry and Hindu Bhava start
// from slot points already in the chart's zodiac. The slot's points must therefore be calculated
// first. Two flags carry the polar notice over to TakePolarHouseNotice.
const char* const kPolarHouseSwitchText =
    "Switching to the Equal house system (latitude above the Arctic Circle), though the "
    "selected house system will continue to be displayed on the chart.";

namespace {

// The polar notice: shown once until a calculation without the switch.
// g_polarSwitchShown is that latch; g_polarNoticeDue says the window layer
// has yet to show it.
bool g_polarSwitchShown = false;
bool g_polarNoticeDue = false;

using Cusps = std::array<double, 13>;

// Degrees of ArcTan2 (x first) brought into 0..360.
double AtanDeg360(double x, double y)
{
    return Norm360(RadToDeg(ArcTan2(x, y)));
}

// The ecliptic longitude of right ascension ra on the meridian: atan of
// tan(ra) / cos(obliquity), in the half of the circle of ra.
double MeridianLongitude(double ra, double obliquity)
{
    double cusp = RadToDeg(ArcTan2(CosDeg(obliquity), TanDeg(ra)));
    if (cusp < 0)
        cusp += 180;
    // With an obliquity of 23.44, ra 160 gives -21.6 and then 158.4; ra 200 gives 21.6, and its
    // negative sine lifts that to 201.6.
    if (SinDeg(ra) < 0)
        cusp += 180;
    return cusp;
}

// Angle of house circle i, counted eastward from the upper meridian: cusp 10 gives 360, the
// meridian itself, cusp 1 gives 90 and cusp 4 gives 180.
double HouseCircle(int i)
{
    return 30.0 * i + 60;
}

// Also reduces each cusp to one turn, so callers may leave sums such as +180 unreduced.
void AddOffset(Cusps& cusps, int first, int last, double offset)
{
    for (int i = first; i <= last; ++i)
        cusps[i] = ModReal(cusps[i] + offset, 360);
}

// The first half must already hold the offset, because cusps 7 to 12 are copied from it.
void OppositeHalf(Cusps& cusps)
{
    for (int i = 1; i <= 6; ++i)
        cusps[i + 6] = ModReal(cusps[i] + 180, 360);
}

void Campanus(Cusps& c, double ramc, double eps, double phi, double off)
{
    for (int i = 1; i <= 12; ++i) {
        // v = atan(tan A cos phi) in the quadrant of A, taken without the
        // tangent so that A = 90 and 270 need no nudge (a nudge of 0.000001
        // degree moved cusp 7 by 0.0001 degree at 66 degrees of latitude).
        const double a = HouseCircle(i);
        const double v = ModReal(ArcTan2(CosDeg(a), SinDeg(a) * CosDeg(phi)), 2 * Pi);
        // v is in radians and ramc in degrees, hence the conversion. For cusp 10, v is 0 and the
        // result is the longitude of the MC.
        const double q = DegToRad(ramc) + v;
        const double x = std::cos(q) * CosDeg(eps) - TanDeg(phi) * std::sin(v) * SinDeg(eps);
        c[i] = AtanDeg360(x, std::sin(q));
    }
    AddOffset(c, 1, 12, off);
}

// The offset is taken off the Ascendant and MC to get tropical degrees and put back on all twelve
// cusps at the end.
void Koch(Cusps& c, const CalcChartSlot& s, double ramc, double eps, double phi, double off)
{
    c[1] = s.Longitude[ptAscendant] - off;
    c[10] = s.Longitude[ptMC] - off;
    const double decl = std::asin(SinDeg(eps) * SinDeg(c[10]));
    // A third of the semi-diurnal arc of the MC's degree, 30 when its declination is 0. If that
    // degree never rises or sets, acos gives NaN, and the finite check in CalcHouses leads to
    // Equal houses.
    const double third = RadToDeg(std::acos(-TanDeg(phi) * std::tan(decl)) / 3);
    const int cusp[4] = {2, 3, 11, 12};
    const int weight[4] = {1, 2, -2, -1};
    // Each cusp is the degree that would rise with the meridian moved by its weight in thirds:
    // cusp 11 two back, cusp 3 two forward.
    for (int k = 0; k < 4; ++k) {
        const double z = ramc + weight[k] * third;
        c[cusp[k]] =
            RadToDeg(ArcTan2(-(CosDeg(eps) * SinDeg(z) + SinDeg(eps) * TanDeg(phi)), CosDeg(z)));
    }
    const int from[6] = {10, 11, 12, 1, 2, 3};
    for (int k = 0; k < 6; ++k)
        c[4 + k] = c[from[k]] + 180;
    AddOffset(c, 1, 12, off);
}

// Takes the ecliptic degrees that share their right ascension with 30-degree steps along the
// equator. Cusp 10 is the MC, but cusp 1 is in general not the Ascendant.
void Meridian(Cusps& c, double ramc, double eps, double off)
{
    for (int i = 1; i <= 12; ++i) {
        const double h = HouseCircle(i) + ramc;
        c[i] = AtanDeg360(CosDeg(eps) * CosDeg(h), SinDeg(h));
    }
    AddOffset(c, 1, 12, off);
}

// Uses the same equator steps as Meridian but takes the ecliptic longitude of the equator point
// itself, so the cosine of the obliquity multiplies the sine here.
void Morinus(Cusps& c, double ramc, double eps, double off)
{
    for (int i = 1; i <= 12; ++i) {
        const double h = HouseCircle(i) + ramc;
        c[i] = AtanDeg360(CosDeg(h), CosDeg(eps) * SinDeg(h));
    }
    AddOffset(c, 1, 12, off);
}

void Placidus(Cusps& c, const CalcChartSlot& s, double ramc, double eps, double phi, double off)
{
    c[4] = s.Longitude[ptMC] + 180 - off;
    c[1] = s.Longitude[ptAscendant] - off;
    // PlacidusCusp overwrites h, so each call needs a fresh guess. The guesses are the answers for
    // latitude 0, where the semi-arc is 90: 90 / 3 gives ramc + 30.
    double h = ramc + 30;
    // The diurnal calls yield cusps 11 and 12; adding 180 stores them as 5 and 6, and OppositeHalf
    // turns them back.
    c[5] = PlacidusCusp(true, h, 3, ramc, eps, phi) + 180;
    h = ramc + 60;
    c[6] = PlacidusCusp(true, h, 1.5, ramc, eps, phi) + 180;
    h = ramc + 120;
    c[2] = PlacidusCusp(false, h, 1.5, ramc, eps, phi);
    h = ramc + 150;
    c[3] = PlacidusCusp(false, h, 3, ramc, eps, phi);
    AddOffset(c, 1, 6, off);
    OppositeHalf(c);
}

// Divides the arcs between the Ascendant and the meridian into thirds. With MC 10 and Ascendant
// 130, q is 40 and r is 20: cusps 5 and 6 are 230 and 270, cusps 2, 3 and 4 are 150, 170 and 190.
void Porphyry(Cusps& c, const CalcChartSlot& s)
{
    const double asc = s.Longitude[ptAscendant];
    const double mc = s.Longitude[ptMC];
    const double q = ModReal(asc - mc, 360) / 3;
    c[5] = ModReal(mc + 180 + q, 360);
    c[6] = ModReal(mc + 180 + 2 * q, 360);
    const double r = ModReal(mc + 180 - asc, 360) / 3;
    c[1] = ModReal(asc, 360);
    for (int k = 1; k <= 3; ++k)
        c[1 + k] = ModReal(asc + k * r, 360);
    OppositeHalf(c);
}

void Regiomontanus(Cusps& c, double ramc, double eps, double phi, double off)
{
    for (int i = 1; i <= 12; ++i) {
        const double h = HouseCircle(i);
        // TanDeg(phi) * SinDeg(h) is the tangent of the house circle's pole height; it is 0 at
        // cusp 10, which leaves the MC.
        const double x = CosDeg(eps) * CosDeg(h + ramc) - TanDeg(phi) * SinDeg(h) * SinDeg(eps);
        c[i] = AtanDeg360(x, SinDeg(h + ramc));
    }
    AddOffset(c, 1, 12, off);
}

void Topocentric(Cusps& c, CalcChartSlot& s, double ramc, double eps, double phi, double off)
{
    const double asc = s.Longitude[ptAscendant];
    const double mc = s.Longitude[ptMC];
    c[1] = asc - off;
    // Ascendant 100 and MC 10 give 90, so the MC is cusp 10. Ascendant 10 and MC 100 give -90: the
    // MC becomes cusp 4, and the cleared flag keeps CalcHouses from writing it into cusp 10.
    if (ModReal(asc - mc + 180, 360) - 180 > 0) {
        c[4] = mc + 180 - off;
        s.Cusp10IsMC = -1;
    } else {
        c[4] = mc - off;
        s.Cusp10IsMC = 0;
    }
    // The poles' tangents are one and two thirds of the latitude's: about 18.4 and 33.7 at
    // latitude 45.
    const double p1 = RadToDeg(ArcTan2(3, TanDeg(phi)));
    const double p2 = RadToDeg(ArcTan2(3, 2 * TanDeg(phi)));
    c[5] = TopocentricCusp(p1, ModReal(ramc + 30, 360), eps) + 180;
    c[6] = TopocentricCusp(p2, ModReal(ramc + 60, 360), eps) + 180;
    c[2] = TopocentricCusp(p2, ModReal(ramc + 120, 360), eps);
    c[3] = TopocentricCusp(p1, ModReal(ramc + 150, 360), eps);
    AddOffset(c, 1, 6, off);
    OppositeHalf(c);
}

// Each cusp is the midpoint of a Porphyry cusp and the one before it, so the Ascendant falls
// inside house 1 and not on its edge.
void HinduBhava(Cusps& c, const CalcChartSlot& s)
{
    Cusps porphyry{};
    Porphyry(porphyry, s);
    for (int l = 1; l <= 6; ++l) {
        const double m = MidpointLongitude(porphyry[l], porphyry[l == 1 ? 12 : l - 1]);
        c[l] = m;
        c[l + 6] = ModReal(m + 180, 360);
    }
}

// False when the Ascendant's degree never rises or sets at this latitude.
bool Alcabitius(Cusps& c, const CalcChartSlot& s, double ramc, double eps, double phi, double off)
{
    c[7] = s.Longitude[ptAscendant] + 180 - off;
    c[10] = s.Longitude[ptMC] - off;
    const double decl = std::asin(SinDeg(eps) * SinDeg(s.Longitude[ptAscendant] - off));
    const float k = static_cast<float>(std::tan(decl) * TanDeg(phi));
    if (std::fabs(k) > 1)
        return false;
    // Semi-diurnal arc of the Ascendant's degree. With k = 0.5 it is 120 and nsa is 60, so cusps
    // 11 and 12 stand 40 and 80 degrees east of the meridian, 9 and 8 stand 20 and 40 west.
    const float dsa = static_cast<float>(RadToDeg(std::asin(k)) + 90);
    const float nsa = 180 - dsa;
    const int cusp[4] = {11, 12, 9, 8};
    const double ra[4] = {ramc + dsa / 3.0, ramc + 2 * dsa / 3.0, ramc - nsa / 3.0,
                          ramc - 2 * nsa / 3.0};
    for (int n = 0; n < 4; ++n) {
        const double a = ModReal(ra[n], 360);
        double cusp_ = RadToDeg(ArcTan2(CosDeg(eps), TanDeg(a)));
        if (cusp_ < 0)
            cusp_ += 180;
        if (a > 180)
            cusp_ += 180;
        c[cusp[n]] = cusp_;
    }
    AddOffset(c, 7, 12, off);
    for (int i = 1; i <= 6; ++i)
        c[i] = ModReal(c[i + 6] + 180, 360);
    return true;
}

// The starting degree of an equal kind.
double EqualStart(const CalcChartSlot& s, int code)
{
    const auto& lon = s.Longitude;
    switch (code) {
    case hsEqual:
        return lon[ptAscendant];
    case hsZeroAries:
        return 0;
    case hsSolarSign:
        return 30.0 * (SignOfLongitude(lon[ptSun]) - 1);
    case hsSunOnFirst:
        return lon[ptSun];
    case hsMoonOnFirst:
        return lon[ptMoon];
    case hsNorthNodeOnFirst:
        return lon[ptNorthNode];
    case hsVertexOnSeventh:
        return Norm360(lon[ptVertex] + 180);
    case hsEastPointOnFirst:
        return lon[ptEastPoint];
    case hsMCOnTenth:
        // Cusp 10 lies 270 degrees after cusp 1, so a start at MC + 90 puts the MC on it.
        return ModReal(lon[ptMC] + 90, 360);
    case hsWholeSigns:
        return 30.0 * (SignOfLongitude(lon[ptAscendant]) - 1);
    case hsFortuneOnFirst:
        return lon[ptFortune];
    case hsAscInFirst:
        return ModReal(lon[ptAscendant] - 15, 360);
    case hsWholeSignsFortune:
        return 30.0 * (SignOfLongitude(lon[ptFortune]) - 1);
    case hsSouthNodeOnFirst:
        return Norm360(lon[ptNorthNode] + 180);
    default:
        return lon[code - 14 + ptMercury]; // 14..21: Mercury..Pluto on 1st
    }
}

// Morinus and the equal kinds keep their own rule at any latitude.
bool IsPolarSwitched(int code)
{
    switch (code) {
    case hsCampanus:
    case hsKoch:
    case hsMeridian:
    case hsPlacidus:
    case hsPorphyry:
    case hsRegiomontanus:
    case hsTopocentric:
    case hsHinduBhava:
    case hsAlcabitius:
        return true;
    default:
        return false;
    }
}

// Runs the system's own step into `c` and sets the slot's flags. False when
// the system cannot be computed here (Alcabitius without a rising degree).
bool SystemCusps(Cusps& c, CalcChartSlot& s, double ramc, double eps, double phi, int code,
                 double off)
{
    // A set flag (-1) makes CalcHouses overwrite that cusp with the exact point, so it must be 0
    // where the cusp is another degree.
    auto flags = [&s](bool asc, bool mc) {
        s.Cusp1IsAscendant = asc ? -1 : 0;
        s.Cusp10IsMC = mc ? -1 : 0;
    };
    switch (code) {
    case hsCampanus:
        Campanus(c, ramc, eps, phi, off);
        flags(true, true);
        break;
    case hsKoch:
        Koch(c, s, ramc, eps, phi, off);
        flags(true, true);
        break;
    case hsMeridian:
        Meridian(c, ramc, eps, off);
        flags(false, true);
        break;
    case hsMorinus:
        Morinus(c, ramc, eps, off);
        flags(false, false);
        break;
    case hsPlacidus:
        Placidus(c, s, ramc, eps, phi, off);
        flags(true, true);
        break;
    case hsPorphyry:
        Porphyry(c, s);
        flags(true, true);
        break;
    case hsRegiomontanus:
        Regiomontanus(c, ramc, eps, phi, off);
        flags(true, true);
        break;
    case hsTopocentric:
        // Topocentric sets Cusp10IsMC itself, so the flags helper is not used here.
        s.Cusp1IsAscendant = -1;
        Topocentric(c, s, ramc, eps, phi, off);
        break;
    case hsHinduBhava:
        HinduBhava(c, s);
        flags(false, false);
        break;
    case hsAlcabitius:
        if (!Alcabitius(c, s, ramc, eps, phi, off))
            return false;
        flags(true, true);
        break;
    default: // the equal kinds
        flags(code == hsEqual, code == hsMCOnTenth);
        break;
    }
    if (IsEqualKindHouseSystem(code)) {
        const double start = EqualStart(s, code);
        for (int i = 1; i <= 12; ++i)
            c[i] = ModReal(start + 30.0 * (i - 1), 360);
    }
    return true;
}

} // namespace

bool IsEqualKindHouseSystem(int code)
{
    return (code >= 9 && code <= 26) || (code >= 29 && code <= 32);
}

// Passes of the semi-arc iteration. Near the polar circles it converges
// slowly: 21 passes left cusps 6 and 12 up to 0.002 degree short at 66
// degrees of latitude; converged cusps stop long before this bound.
constexpr int kPlacidusPasses = 200;

double PlacidusCusp(bool diurnal, double& rightAscension, double divisor, double ramc,
                    double obliquity, double latitude)
{
    const double side = diurnal ? -1 : 1;
    double h = rightAscension;
    for (int pass = 0; pass < kPlacidusPasses; ++pass) {
        // The semi-arc of the degree at h, above the horizon when diurnal, else below it. The arc
        // depends on h and h on the arc, hence the loop.
        double g = std::acos(side * SinDeg(h) * TanDeg(obliquity) * TanDeg(latitude));
        if (g < 0)
            g += Pi;
        const double arc = RadToDeg(g / divisor);
        const double next = diurnal ? ramc + arc : ramc + 180 - arc;
        const bool done = std::fabs(next - h) < 1.1574074074074074e-6;
        h = next;
        if (done)
            break;
    }
    rightAscension = h;
    return MeridianLongitude(h, obliquity);
}

double TopocentricCusp(double pole, double rightAscension, double obliquity)
{
    // tan C = tan H cos A / cos(A + e) with tan A = tan P / cos H, written
    // without A: the two forms agree, but through A the cusp loses all
    // precision where cos H is 0 (a cusp 9 degrees off at H = 90).
    const double x = CosDeg(rightAscension) * CosDeg(obliquity) - TanDeg(pole) * SinDeg(obliquity);
    // With pole 0 this is the longitude that shares the given right ascension, as in Meridian.
    return Norm360(RadToDeg(ArcTan2(x, SinDeg(rightAscension))));
}

HouseStatus CalcHouses(CalcChartSlot& slot, double ramc, double obliquity, double latitude,
                       int code, double zodiacOffset)
{
    // Comes first so that such a call changes neither the slot nor the polar latch.
    if (!std::isfinite(ramc) || !std::isfinite(obliquity) || !std::isfinite(latitude) ||
        !std::isfinite(zodiacOffset))
        return HouseStatus::Unchanged;
    HouseStatus status = HouseStatus::Calculated;
    // With obliquity 23.44, latitudes 66.56 and -66.56 both sum to 90 and switch; 66.5 sums to
    // 89.94 and does not.
    if (IsPolarSwitched(code) && std::fabs(obliquity) + std::fabs(latitude) > 89.99) {
        code = hsEqual;
        status = HouseStatus::PolarEqual;
        if (!g_polarSwitchShown) {
            g_polarSwitchShown = true;
            g_polarNoticeDue = true;
        }
    } else {
        g_polarSwitchShown = false;
    }
    if (code < 1 || code > 32) {
        ShowMessage("Unrecognised house system", msg::Critical, "Sub CalcHouses");
        return HouseStatus::UnknownSystem;
    }

    Cusps cusps = slot.Cusps;
    const std::int16_t oldAsc = slot.Cusp1IsAscendant, oldMC = slot.Cusp10IsMC;
    bool ok = SystemCusps(cusps, slot, ramc, obliquity, latitude, code, zodiacOffset);
    if (ok) {
        // The exact point replaces the computed cusp, so rounding in the formula cannot set the
        // two apart.
        if (slot.Cusp1IsAscendant)
            cusps[1] = slot.Longitude[ptAscendant];
        if (slot.Cusp10IsMC)
            cusps[10] = slot.Longitude[ptMC];
        for (int i = 1; i <= 12; ++i)
            ok = ok && std::isfinite(cusps[i]);
    }
    if (!ok) {
        // SystemCusps writes the flags straight into the slot, so they are put back before the
        // Equal retry saves them as its own old values.
        slot.Cusp1IsAscendant = oldAsc;
        slot.Cusp10IsMC = oldMC;
        // Equal houses fail only on values no place or moment has (NaN,
        // infinity): the cusps then stay as they were, with no second try.
        if (code == hsEqual)
            return HouseStatus::Unchanged;
        // Recurses once at most, since a failure with hsEqual has already returned.
        const HouseStatus equal =
            CalcHouses(slot, ramc, obliquity, latitude, hsEqual, zodiacOffset);
        return equal == HouseStatus::Calculated ? HouseStatus::FallbackEqual : equal;
    }
    for (int i = 1; i <= 12; ++i)
        slot.Cusps[i] = ModReal(cusps[i], 360);
    return status;
}

bool PolarHouseSwitchShown()
{
    return g_polarSwitchShown;
}
void ResetPolarHouseSwitch()
{
    g_polarSwitchShown = false;
    g_polarNoticeDue = false;
}

// Clears only the due flag. The latch stays set, so more polar charts raise no new notice until a
// call without the switch.
bool TakePolarHouseNotice()
{
    const bool due = g_polarNoticeDue;
    g_polarNoticeDue = false;
    return due;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 11, PolarHouseSwitch, ResetPolarHouseSwitch);

} // namespace zn
