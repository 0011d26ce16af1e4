// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/sidereal_time.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(SiderealTime, NewcombFormulaAndRange)
{
    EXPECT_NEAR(SiderealTimeAt0h(2415020.0), 6.6460656, 1e-12);
    for (double jd : {2415020.0 - 36525 * 3.3, 2299160.5, 1000.5, 2451544.5, 2524593.5}) {
        const double st = SiderealTimeAt0h(jd);
        EXPECT_GE(st, 0.0) << jd;
        EXPECT_LT(st, 24.0) << jd;
    }
    EXPECT_NEAR(SiderealTimeAtHour(23.5, 1), 0.5 + 0.002737908, 1e-12);
    // At noon the Julian day's own sidereal time is half a sidereal day on.
    const double st0 = SiderealTimeAt0h(2451544.5);
    EXPECT_NEAR(SiderealTimeAtJD(2451545.0, 0), SiderealTimeAtHour(st0, 12), 1e-5);
}

} // namespace
} // namespace zn
