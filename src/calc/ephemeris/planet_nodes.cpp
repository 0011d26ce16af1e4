// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/planet_nodes.h"

#include <cmath>

#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"

namespace zn {

namespace {

// Gives a point's two orbital nodes and their daily motion, from the Swiss Ephemeris when it
// answers and otherwise from a polynomial element series. The fallback evaluates the series at
// both times, projects the nodes to the Earth for geocentric charts, and gets the speeds by
// differencing the two results.
constexpr double kDaysPerCentury = 36525.0;

// Evaluates four coefficients from index first in nested form: 1, 2, 3, 4 at T = 2 give 1 + (2 +
// (3 + 8) x 2) x 2 = 49.
double Cubic(const PlanetNodeSeries& s, int first, double T)
{
    const auto i = static_cast<std::size_t>(first);
    return s[i] + (s[i + 1] + (s[i + 2] + s[i + 3] * T) * T) * T;
}

struct NodePair {
    double ascending = 0;
    double descending = 0;
};

// The nodes from the series at one time.
NodePair SeriesNodes(const PlanetNodeSeries& s, int coordinateCode, double T, double zodiacOffset,
                     double sunLongitude, double sunDistance)
{
    const double a = s[0];
    const double e = Cubic(s, 1, T);
    const double perihelion = Cubic(s, 5, T);
    const double node = Norm360(Cubic(s, 9, T) + zodiacOffset);
    NodePair nodes{node, Norm360(node + 180.0)};
    if (coordinateCode != 1)
        return nodes;
    // p is the ellipse's semi-latus rectum. With a = 1.5, e = 0.1 and perihelion 0 it is 1.485, so
    // the radii are 1.35 at the ascending node and 1.65 at the descending. An e below 1 keeps both
    // denominators positive.
    const double p = (1.0 - e * e) * a;
    const double c = e * CosDeg(perihelion);
    const double delta = node - sunLongitude;
    // The x axis points from the Earth to the Sun, so adding sunDistance moves the origin from Sun
    // to Earth; adding sunLongitude turns the angle back to the zodiac.
    const auto geocentric = [&](double r) {
        const double y = r * SinDeg(delta);
        const double x = r * CosDeg(delta) + sunDistance;
        return Norm360(sunLongitude + ArcTan2(x, y) / DegToRadFactor);
    };
    nodes.ascending = geocentric(p / (1.0 + c));
    // The negative radius places this point opposite the ascending node without a second delta.
    nodes.descending = geocentric(-p / (1.0 - c));
    return nodes;
}

} // namespace

void CalcPlanetaryNodes(int point, int coordinateCode, double T1, double T2, double zodiacOffset,
                        double sunLongitude1, double sunDistance1, double sunLongitude2,
                        double sunDistance2, const PlanetNodeSeries& series, double& ascending,
                        double& descending, double& ascendingSpeed, double& descendingSpeed,
                        std::int16_t& found)
{
    PlanetNodes library;
    SwissEphPlanetNodes(point, coordinateCode, T1, zodiacOffset, library);
    if (library.ok) {
        ascending = library.ascendingLongitude;
        descending = library.descendingLongitude;
        ascendingSpeed = library.ascendingSpeed;
        descendingSpeed = library.descendingSpeed;
        found = -1;
        return;
    }
    if (series[0] == 0) {
        found = 0;
        return;
    }
    found = -1;
    const double dt = (T2 - T1) * kDaysPerCentury;
    const NodePair first =
        SeriesNodes(series, coordinateCode, T1, zodiacOffset, sunLongitude1, sunDistance1);
    const NodePair second =
        SeriesNodes(series, coordinateCode, T2, zodiacOffset, sunLongitude2, sunDistance2);
    ascending = first.ascending;
    descending = first.descending;
    // Equal times would divide by zero; the positions already set stay valid.
    if (dt == 0) {
        ascendingSpeed = 0;
        descendingSpeed = 0;
        return;
    }
    // The change is wrapped before it is divided: a node passing 0 degrees
    // moves by a little, not by nearly a whole circle.
    ascendingSpeed = Norm180(second.ascending - first.ascending) / dt;
    // From 359.9 to 0.1 over two days the raw -359.8 becomes 0.2, or 0.1 degree a day.
    descendingSpeed = Norm180(second.descending - first.descending) / dt;
}

} // namespace zn
