// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/calc_test_env.h"
#include <cstdint>

#include "calc/search/search_control.h"

#include "support/swiss_ephemeris.h"

namespace zn::test {

// Julian day (TT) of a date and UT clock time, and back to UT: the searches
// work in ephemeris time, published tables give universal time.
inline double TTOfUT(int year, int month, int day, double hours)
{
    const double ut = swe_julday(year, month, day, hours, SE_GREG_CAL);
    return ut + swe_deltat(ut);
}
inline double UTOfTT(double tt)
{
    return tt - swe_deltat(tt);
}

constexpr double kMinute = 1.0 / 1440;

// The window's answer when the user has pressed Cancel.
inline bool StopAtOnce(std::int64_t, std::int64_t)
{
    return false;
}

// Longitude and speed of a body by the library directly (TT, geocentric).
inline void LibraryPosition(double tt, int body, double& longitude, double& speed)
{
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(tt, body, SEFLG_SPEED, xx, serr);
    longitude = xx[0];
    speed = xx[3];
}

} // namespace zn::test
