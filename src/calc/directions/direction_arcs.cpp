// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/primary_directions_class.h"
#include "core/basic/numeric.h"
#include "core/values/chart_points.h"

// The arcs of direction between chart points and the places they direct to.
// A positive arc turns the RAMC forward (the sky's daily motion carries the
// promissor to the significator's place).

namespace zn {

namespace {

constexpr double kNoArc = 999;

double AsinDeg(double x)
{
    return ArcSin(x) / DegToRadFactor;
}

double SignOf(double x)
{
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// The Regiomontanus arc of promissor sp to the place `aspect` degrees
// before significator sq in the oblique ascensions under the poles.
double RegioArcBetweenSpecula(const Speculum& sp, const Speculum& sq, double aspect, double& dirPos)
{
    const double m0 = Norm360(sq.RegioMundanePosition() - aspect);
    dirPos = m0;
    double s = 0, adp = 0;
    if (aspect != 0) {
        // The pole of the house circle through m0: tan pole = tan phi sin |m|,
        // m its distance on the equator from the upper meridian. The side
        // (east: oblique ascension, west: descension) is m's own, below the
        // horizon too: a circle's lower half lies on the side it rises.
        const double m = Norm180(m0 - sq.RAMC());
        s = SignOf(m);
        adp = AsinDeg(TanDeg(sq.Latitude()) * TanDeg(sp.Declination()) * SinDeg(std::fabs(m)));
    } else {
        s = SignOf(sq.UpperMeridianDistance());
        adp = AsinDeg(TanDeg(sp.Declination()) * TanDeg(sq.Pole()));
    }
    const double oap = sp.RightAscension() - s * adp;
    return Norm180(oap - m0);
}

} // namespace

double PrimaryDirectionsClass::Lambda(int point) const
{
    const CalcChartSlot& chart = ChartSlot(chart_);
    return Norm360(chart.Longitude.at(static_cast<std::size_t>(point)) - chart.ZodiacOffset);
}

double PrimaryDirectionsClass::PlacidusMundaneArc(int promissor, int significator, double aspect,
                                                  double& dirPos, const CalcSettings& calc)
{
    const Speculum& q = Spec(significator, calc);
    const Speculum& p = Spec(promissor, calc);
    if (!q.CrossesHorizon() || !p.CrossesHorizon())
        return kNoArc;
    const double m = Norm360(q.PlacidusMundanePosition() - aspect);
    dirPos = m;
    return PlacidusSemiArcArc(p.RightAscension(), p.AscensionalDifference(), m, q.RAMC());
}

double PrimaryDirectionsClass::ComputeArc(int promissor, int significator, double aspect,
                                          double& dirPos, int& method, int& type,
                                          const CalcSettings& calc)
{
    if (method == 0)
        method = directionMethod_;
    if (type == 0)
        type = directionType_;
    const bool classical = ClassicalConverseActive();
    if (classical)
        std::swap(promissor, significator);
    if (type == 1) {
        if (method == 1)
            return PlacidusMundaneArc(promissor, significator, aspect, dirPos, calc);
        return RegioArcBetweenSpecula(Spec(promissor, calc), Spec(significator, calc), aspect,
                                      dirPos);
    }
    dirPos = Lambda(promissor);
    double a = Norm360(dirPos + aspect);
    double arc = 0;
    if (makransky_) {
        arc = LongitudeToArc(a, significator, method, calc);
    } else {
        double t = Lambda(significator);
        if (classical) {
            // The converse carries the aspect with the significator.
            t = Norm360(t + aspect);
            a = Norm360(a - aspect);
        }
        arc = LongitudeToLongitudeArc(a, t, method);
    }
    dirPos = Norm360(dirPos - arc);
    return arc;
}

double PrimaryDirectionsClass::ZodiacalArc(int promissor, int significator, double aspect,
                                           int method, const CalcSettings& calc)
{
    const double a = Norm360(Lambda(promissor) + aspect);
    if (makransky_)
        return LongitudeToArc(a, significator, method, calc);
    return LongitudeToLongitudeArc(a, Lambda(significator), method);
}

double PrimaryDirectionsClass::ArcToLongitude(int promissor, double longitude, double& dirPos,
                                              int& method, int& type, const CalcSettings& calc)
{
    if (method == 0)
        method = directionMethod_;
    if (type == 0)
        type = directionType_;
    if (ClassicalConverseActive()) {
        dirPos = Lambda(promissor);
        const double arc = type == 2 ? LongitudeToLongitudeArc(longitude, dirPos, method)
                                     : LongitudeToArc(longitude, promissor, method, calc);
        dirPos = Norm360(dirPos - arc);
        return arc;
    }
    if (type == 1) {
        Speculum z;
        z.InitToZodiacPt(longitude, chart_);
        const Speculum& p = Spec(promissor, calc);
        if (method == 1) {
            // No horizon test: a circumpolar promissor has no ascensional
            // difference, and the NaN arc passes no range test.
            dirPos = z.PlacidusMundanePosition();
            return PlacidusSemiArcArc(p.RightAscension(), p.AscensionalDifference(), dirPos,
                                      z.RAMC());
        }
        return RegioArcBetweenSpecula(p, z, 0, dirPos);
    }
    dirPos = Lambda(promissor);
    const double arc = LongitudeToLongitudeArc(dirPos, longitude, method);
    dirPos = Norm360(dirPos - arc);
    return arc;
}

double PrimaryDirectionsClass::MundaneStartLongitude(double mundPos, int method) const
{
    if (method != 1)
        return mundPos;
    const double q = mundPos / 90;
    const int k = std::min(std::max(static_cast<int>(std::floor(q)), 0), 3);
    const double f = q - k;
    static constexpr int from[4] = {ptAscendant, ptIC, ptDescendant, ptMC};
    static constexpr int to[4] = {ptIC, ptDescendant, ptMC, ptAscendant};
    const double l1 = Lambda(from[k]);
    const double l2 = Lambda(to[k]);
    return Norm360(l1 + Norm360(l2 - l1) * f);
}

double PrimaryDirectionsClass::MundanePositionToLongitude(double mundPos, int method)
{
    if (method == 0)
        method = directionMethod_;
    // Searched on tropical longitudes (the specula's), given in the chart's
    // zodiac like the chart's own points.
    const double start = MundaneStartLongitude(mundPos, method);
    double lambda = start;
    double d = 0;
    for (int i = 0; i < 10; ++i) {
        Speculum z;
        z.InitToZodiacPt(lambda, chart_);
        const double p = method == 1 ? z.PlacidusMundanePosition() : z.RegioMundanePosition();
        d = Norm180(mundPos - p);
        if (!std::isfinite(d))
            break;
        lambda = Norm360(lambda + d);
        if (std::fabs(d) < 0.01)
            break;
    }
    const double result = std::fabs(d) > 10 || !std::isfinite(d) ? start : lambda;
    return Norm360(result + ChartSlot(chart_).ZodiacOffset);
}

} // namespace zn
