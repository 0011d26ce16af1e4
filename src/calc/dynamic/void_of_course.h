// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/settings/calc_settings.h"

namespace zn {

// Methods of the void-of-course test ("VoidOfCourseType").
enum VoidOfCourseMethod : int {
    vocModern = 0,      // the Sun and Mercury to Pluto
    vocTraditional = 1, // the Sun and Mercury to Saturn
    vocLilly = 2,       // as traditional; never void in Taurus, Cancer, Sagittarius, Pisces
};

// The Moon is void of course when it perfects no further major aspect
// (conjunction, sextile, square, trine, opposition; codes 1, 5, 4, 3, 2 of
// the aspect set) to the Sun or a planet of the method before it leaves its
// sign. Julian days of the working state are ephemeris time (TT).
struct VoidOfCourseState {
    double startMoment = 0;
    double moonStart = 0;
    double signEnd = 0; // 30 x the Moon's sign: 360 for Pisces
    double exitMoment = 0;
    std::array<std::int16_t, 13> aspectCode{}; // points 3..12
    std::array<double, 13> aspectAngle{};      // signed: negative with the planet ahead
};

// Results of the void-of-course test and search.
enum class VoidOfCourseStatus {
    Found,    // IsVoid or a period
    NotFound, // not void, or no period (Lilly: the Moon in an exception sign without an aspect)
    NoSlot,   // every temporary chart slot is held
    Failed,   // the ephemeris could not give the Moon or the sign exit
};

// Is the Moon of the chart in `slot` void of course by `method`?
VoidOfCourseStatus IsMoonVoidOfCourse(int slot, int method, const CalcSettings& calc, bool& isVoid);

// One void-of-course period: from the Moon's last exact aspect in a sign
// (planet, aspect code, the two longitudes then) to its sign ingress. Times
// universal time.
struct VoidOfCoursePeriod {
    int planet = 0;
    int aspectCode = 0;
    double moonLongitude = 0;
    double planetLongitude = 0;
    double start = 0;
    double boundary = 0; // longitude of the sign boundary crossed at the end
    double end = 0;
};

// The next void-of-course period that starts after `startUT`, in the zodiac
// `zodiacCode`. A period under way at the start is passed over for the next
// sign. Every temporary slot is released on every path; at most 24 signs are
// tried.
VoidOfCourseStatus FindVoidOfCoursePeriods(double startUT, int zodiacCode, int method,
                                           const CalcSettings& calc, VoidOfCoursePeriod& period);

} // namespace zn
