#include "calc/directions/primary_directions_class.h"

#include <algorithm>
#include <cmath>

#include "core/basic/numeric.h"

namespace zn {

std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

namespace {

// The diurnal semi-arc of a declination (degrees, 0..180): 90 + the
// ascensional difference, limited to 0 and 180 for circumpolar points.
double DiurnalSemiArc(double latitude, double declination)
{
    const double s = std::clamp(TanDeg(latitude) * TanDeg(declination), -1.0, 1.0);
    return 90 + std::asin(s) / DegToRadFactor;
}

} // namespace

void PrimaryVanDamClass::GetProportionalAscensionFactor(double ramc, double latitude,
                                                        double longitude, double eclipticLatitude,
                                                        double /*ascendant*/, double obliquity,
                                                        double& value, double& factor,
                                                        bool& flag) const
{
    const double se = SinDeg(obliquity), ce = CosDeg(obliquity);
    const double sl = SinDeg(longitude), cl = CosDeg(longitude);
    const double tb = TanDeg(eclipticLatitude);
    double alpha = std::atan2(sl * ce - tb * se, cl) / DegToRadFactor;
    const double delta =
        std::asin(std::clamp(SinDeg(eclipticLatitude) * ce + CosDeg(eclipticLatitude) * se * sl,
                             -1.0, 1.0)) /
        DegToRadFactor;
    factor = TanDeg(latitude) * TanDeg(obliquity);
    double arc = DiurnalSemiArc(latitude, delta);
    double distance = Norm180(alpha - ramc);
    flag = std::fabs(distance) > arc;
    if (flag) {
        alpha += 180;
        arc = DiurnalSemiArc(latitude, -delta);
        distance = Norm180(alpha - ramc);
    }
    value = arc > 0 ? distance / arc : 0;
}

} // namespace zn
