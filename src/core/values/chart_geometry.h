#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The number of chart points in use: the 50 standard points plus the
// displayed extra points, at most 100. It sizes the point colour file, the
// planet order text and the point labels; the chart list allows at most 100
// charts while it is above 50.
extern std::int16_t PointCount;

// Point count = 50 + extraPoints. Callers pass 0..50.
void SetExtraPointCount(int extraPoints);

// The prenatal epoch divides the circle into 28 parts of 360/28 degrees.
// Returns +1 or -1, the polarity of the division boundary nearest to the
// longitude, or 0 when that boundary is more than `orb` degrees away.
// Longitudes 0..360 (360 - epsilon rounds to boundary 28, which is boundary 0).
int SexDivisionPolarity(float longitude, float orb);

// The midpoint of two longitudes (degrees) nearer to both, in [0, 360). When
// both midpoints lie exactly 90 degrees from the first longitude, the half-sum
// is returned: (100, 280) gives 190.
double MidpointLongitude(double a, double b);

// Great-circle distance in degrees between two positions given as longitude
// and latitude in degrees. Below 0.1666 degree the plane approximation is
// used (with the longitude difference taken the short way round), which keeps
// precision where the cosine formula loses it; the cosine is
// clamped to [-1, 1] so that rounding never yields NaN for (anti)coincident
// points.
double AngularDistance(double lon1, double lat1, double lon2, double lat2);

// The point at fraction f (0 = first position, 1 = second) of the way along
// the great circle. Longitude out in (-180, 180], not brought to 0..360.
// Two equal positions give that position. Otherwise, when lat1 = -lat2 and
// the longitudes are equal modulo 180 (antipodes, and the same meridian with
// opposite latitudes) the outputs are left unchanged.
void GreatCirclePoint(double lon1, double lat1, double lon2, double lat2, double f, double& lon,
                      double& lat);
void GreatCircleMidpoint(double lon1, double lat1, double lon2, double lat2, double& lon,
                         double& lat);

// The lunar phase octant 1..8 from the Moon's elongation from the Sun:
// 0 <= elongation < 45 gives 1, ..., 315..360 gives 8.
int LunarPhaseOctant(double moonLongitude, double sunLongitude);

// Firdaria (time-lord) periods. Variant 0 the Al Biruni/Schoener order,
// variant 1 the nodal variation (the nodes follow Mars by night).
std::string FirdariaTitle(int variant);

struct FirdariaPeriod {
    int ruler = 0;    // point number of the main period's ruler
    int subRuler = 0; // point number of the sub-period's ruler
    double start = 0; // base + days (a year is 365.24219907 days)
};

// The first `count` sub-periods from `base` on (entry k is element k - 1).
// A planet's main period gives seven sub-periods of a seventh of its length
// each; a node's period has no sub-periods and gives one entry; a full 75-year
// cycle gives 51 entries. Variants other than 0 and 1 give an empty list.
std::vector<FirdariaPeriod> CalcFirdariaPeriods(int variant, bool dayBirth, int count, double base);

// "PLANETS TO MIDPOINTS" (0), "GENERAL MIDPOINTS" (1), "" otherwise.
std::string MidpointReportTitle(int kind);

// The point number shown at display position n (1 or more). `order` maps
// positions 1..100 to point numbers (element 0 unused) and counts as unset
// when its entry 1 is 0 or less; positions above 50 are never reordered.
int PointInPlanetOrder(int n, const std::array<std::int16_t, 101>& order);
// The same with the program's planet order (the "PlanetOrder" setting).
int PointInPlanetOrder(int n);

// Research groups of the points: 1 Moon and Black Moon, 2 Earth to Mars,
// 3 Chiron to Astraea, 4 the nodes, 5 Jupiter to Pluto, 6 the hypothetical
// points 27..35, 0 the others.
int ResearchPointGroup(int point);

// The number with at least two digits ("05", "12", "-05").
std::string TwoDigitText(int n);

} // namespace zn
