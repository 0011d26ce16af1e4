/*
 * Computes angles, distances and midpoints on the circle and the sphere, together with firdaria
 * periods and the numbering and grouping of chart points. The great-circle functions build on one
 * another: the midpoint is the point at fraction 0.5, and that point takes its arc from the
 * angular distance. Angles go in and come out in degrees, with radians used only inside.
 * PointCount is shared state, while the one-argument PointInPlanetOrder reads a shared order
 * table.
 */
#include "core/values/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/tables/planet_order.h"
#include "core/basic/vb.h"

namespace zn {

std::int16_t PointCount = 50;

// Replaces the count rather than adding to it: calling this twice with 3 leaves 53. The range of
// the argument is not checked here.
void SetExtraPointCount(int extraPoints)
{
    PointCount = static_cast<std::int16_t>(extraPoints + 50);
}

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

double Mod360(double x)
{
    return x - 360.0 * std::floor(x / 360.0);
}

} // namespace

int SexDivisionPolarity(float longitude, float orb)
{
    constexpr double division = 12.85714286; // 360 / 28
    const int c = static_cast<int>(Int(longitude / division + 0.5));
    const int r = c % 28;
    // The gap is measured from c, not from r. At 359 degrees c is 28 and the gap is 1; with r = 0
    // it would be 359.
    const float gap = std::fabs(static_cast<float>(c * division) - longitude);
    if (gap > orb)
        return 0;
    // a holds when r mod 7 is 4, 5 or 6, and b when r mod 4 is 1 or 2; the polarity is +1 when
    // exactly one holds. Boundary 2 has only b and gives +1, boundary 0 has neither and gives -1.
    const bool a = ((2 * r) % 7) % 2 == 1;
    const bool b = ((4 - (r % 4)) % 4) >= 2;
    return a != b ? 1 : -1;
}

double MidpointLongitude(double a, double b)
{
    const double m = Mod360((a + b) * 0.5);
    // For longitudes within 0..360 the half-sum lies half their difference away from a. Beyond 90
    // degrees the opposite point is the nearer midpoint: (350, 20) gives 185, which is 165 away,
    // so the result is 5.
    if (Mod360(std::fabs(a - m)) > 90.0)
        return Mod360(m + 180.0);
    return m;
}

double AngularDistance(double lon1, double lat1, double lon2, double lat2)
{
    const double la1 = lat1 * kDegToRad, la2 = lat2 * kDegToRad;
    double c = std::cos(la1) * std::cos(la2) * std::cos((lon1 - lon2) * kDegToRad) +
               std::sin(la1) * std::sin(la2);
    c = std::clamp(c, -1.0, 1.0);
    double d = std::acos(c) / kDegToRad;
    if (d < 0.1666) {
        // The longitude difference is taken the short way round, so that two
        // positions either side of 0 Aries are not 360 degrees apart.
        const double dlon = Mod360(lon2 - lon1 + 180.0) - 180.0;
        // A degree of longitude shrinks with the cosine of the latitude, taken here at the mean of
        // the two.
        const double dx = dlon * kDegToRad * std::cos((lat1 + lat2) / 2 * kDegToRad);
        const double dy = (lat2 - lat1) * kDegToRad;
        d = std::sqrt(dx * dx + dy * dy) / kDegToRad;
    }
    return d;
}

void GreatCirclePoint(double lon1, double lat1, double lon2, double lat2, double f, double& lon,
                      double& lat)
{
    // This test and the next come before the divisions by sin(d), which is 0 for equal positions
    // and for antipodes.
    if (lon1 == lon2 && lat1 == lat2) {
        lon = lon1;
        lat = lat1;
        return;
    }
    const double dl = lon1 - lon2;
    if (lat1 == -lat2 && dl - 180.0 * std::floor(dl / 180.0) == 0.0)
        return;
    const double d = AngularDistance(lon1, lat1, lon2, lat2) * kDegToRad;
    // Weights of the two unit vectors. At f = 0 they are 1 and 0. Halfway between (0, 0) and (90,
    // 0) both are 0.7071, so x = y and the longitude is 45.
    const double a = std::sin((1 - f) * d) / std::sin(d);
    const double b = std::sin(f * d) / std::sin(d);
    const double l1 = lon1 * kDegToRad, p1 = lat1 * kDegToRad;
    const double l2 = lon2 * kDegToRad, p2 = lat2 * kDegToRad;
    const double x = a * std::cos(p1) * std::cos(l1) + b * std::cos(p2) * std::cos(l2);
    const double y = a * std::cos(p1) * std::sin(l1) + b * std::cos(p2) * std::sin(l2);
    const double z = a * std::sin(p1) + b * std::sin(p2);
    lat = std::atan2(z, std::sqrt(x * x + y * y)) / kDegToRad;
    lon = std::atan2(y, x) / kDegToRad;
}

void GreatCircleMidpoint(double lon1, double lat1, double lon2, double lat2, double& lon,
                         double& lat)
{
    GreatCirclePoint(lon1, lat1, lon2, lat2, 0.5, lon, lat);
}

int LunarPhaseOctant(double moonLongitude, double sunLongitude)
{
    // Mod360 handles a Moon that has passed 0 Aries ahead of the Sun: 10 - 350 = -340 becomes 20,
    // which is octant 1.
    return static_cast<int>(Int(Mod360(moonLongitude - sunLongitude) / 45.0)) + 1;
}

std::string FirdariaTitle(int variant)
{
    switch (variant) {
    case 0:
        return "FIRDARIA (Al Biruni/Schoener)";
    case 1:
        return "FIRDARIA (Nodal Variation)";
    default:
        return {};
    }
}

namespace {

// Years of a main period by its ruler's point number (75 in all).
int FirdariaYears(int ruler)
{
    switch (ruler) {
    case 3:
        return 10; // Sun
    case 1:
        return 9; // Moon
    case 5:
        return 13; // Mercury
    case 6:
        return 8; // Venus
    case 7:
        return 7; // Mars
    case 8:
        return 12; // Jupiter
    case 9:
        return 11; // Saturn
    case 20:
        return 3; // North Node
    case 21:
        return 2; // South Node
    default:
        return 0;
    }
}

std::vector<int> TwoDigitCodes(const std::string& text)
{
    std::vector<int> codes;
    // Takes the digits in pairs, so 0306 gives 3 and 6; a single digit left at the end is ignored.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        codes.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
    return codes;
}

} // namespace

std::vector<FirdariaPeriod> CalcFirdariaPeriods(int variant, bool dayBirth, int count, double base)
{
    static const char* const dayOrder = "030605010908072021";
    static const char* const nightOrders[2] = {"010908070306052021", "010908072021030605"};
    std::vector<FirdariaPeriod> periods;
    // The variant must be checked before it indexes nightOrders, which has two entries.
    if ((variant != 0 && variant != 1) || count <= 0)
        return periods;
    const std::vector<int> rulers = TwoDigitCodes(dayBirth ? dayOrder : nightOrders[variant]);
    std::vector<int> planets;
    for (int code : rulers)
        if (code < 20)
            planets.push_back(code);

    constexpr double yearDays = 365.24219907;
    double acc = base, previous = 0;
    int s = 0;
    for (int main = 0;; ++main) {
        const int ruler = rulers[main % 9];
        const bool node = ruler >= 20;
        const double length = FirdariaYears(ruler) * yearDays;
        // Sub-periods begin with the main ruler and follow the order of the seven planets, so the
        // first day period runs 3, 6, 5, 1, 9, 8, 7 and the second starts at 6.
        if (!node)
            s = static_cast<int>(std::find(planets.begin(), planets.end(), ruler) -
                                 planets.begin());
        for (int k = 1; k <= 7; ++k) {
            // The only way out of the endless outer loop, tested before each entry is added.
            if (static_cast<int>(periods.size()) >= count)
                return periods;
            FirdariaPeriod p;
            p.ruler = ruler;
            if (node) {
                p.subRuler = ruler;
            } else {
                p.subRuler = planets[s % 7];
                // Keeps s in 1..7, and the modulo above turns 7 back into the first planet.
                s = (s % 7) + 1;
            }
            if (k == 1) {
                // acc moves on by the length of the period before, which is 0 for the first one,
                // so base is the first start. With the ten-year period first, its second entry
                // starts 3652.42 / 7 = 521.77 days later.
                acc += previous;
                p.start = acc;
            } else {
                p.start = (k - 1) * length / 7 + acc;
            }
            periods.push_back(p);
            if (node)
                break;
        }
        previous = length;
    }
}

std::string MidpointReportTitle(int kind)
{
    if (kind == 0)
        return "PLANETS TO MIDPOINTS";
    if (kind == 1)
        return "GENERAL MIDPOINTS";
    return {};
}

int PointInPlanetOrder(int n, const std::array<std::int16_t, 101>& order)
{
    // These bounds also keep the index below within 1..50.
    if (order[1] <= 0 || n > 50 || n < 1)
        return n;
    return order[static_cast<size_t>(n)];
}

int PointInPlanetOrder(int n)
{
    return PointInPlanetOrder(n, PlanetOrderTable);
}

int ResearchPointGroup(int point)
{
    if (point == 1 || point == 36)
        return 1;
    if (point >= 2 && point <= 7)
        return 2;
    if (point >= 8 && point <= 12)
        return 5;
    if (point >= 13 && point <= 19)
        return 3;
    if (point == 20 || point == 21)
        return 4;
    if (point >= 27 && point <= 35)
        return 6;
    return 0;
}

std::string TwoDigitText(int n)
{
    return Format(n, "00");
}

} // namespace zn
