// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/semi_arcs.h"

#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"

namespace zn {

namespace {

// Turns a meridian distance into a position by measuring it against the day or the night semi-arc.
// Both public functions only reduce RAMC less right ascension to a signed distance and pass it on;
// they differ on the lower meridian, where SemiArcPosition gives +180 and ChartSemiArcPosition
// -180.
void PositionFromMeridianDistance(double md, double latitude, double declination, double& position,
                                  std::int16_t& flag)
{
    const auto x = static_cast<float>(TanDeg(latitude) * TanDeg(declination));
    if (std::fabs(x) > 1) {
        flag = -1;
        return;
    }
    const double xd = x;
    const auto ad = static_cast<float>(ArcTan2(std::sqrt(1 - xd * xd), xd) / DegToRadFactor);
    const float dsa = 90 + ad;
    const auto m = static_cast<float>(md);
    double q = 0;
    // A dsa of 0 meets `<=` here, so the division in the day branch never sees zero.
    if (m > dsa || m <= -dsa) {
        const float nsa = 180 - dsa;
        if (nsa <= 0) {
            flag = -1;
            return;
        }
        // With dsa 120 and md 180, nsa is 60 and ModReal(420, 360) is 60, so q is 180 * 60 / 120 +
        // 180 = 270.
        q = 180 * ModReal(nsa + md + 180, 360) / (2 * static_cast<double>(nsa)) + 180;
    } else {
        q = (dsa + md) * 180 / (2 * static_cast<double>(dsa));
    }
    position = ModReal(q, 360);
    flag = 0;
}

} // namespace

void SemiArcPosition(double ramc, double latitude, double rightAscension, double declination,
                     double& position, std::int16_t& flag)
{
    double md = ModReal(ramc - rightAscension, 360);
    if (md > 180)
        md -= 360;
    PositionFromMeridianDistance(md, latitude, declination, position, flag);
}

void ChartSemiArcPosition(int slot, double rightAscension, double declination, double& position,
                          std::int16_t& flag)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    PositionFromMeridianDistance(Norm180(chart.RAMC - rightAscension), chart.LatitudeUsed,
                                 declination, position, flag);
}

} // namespace zn
