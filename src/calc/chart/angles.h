// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Chart angles from the RAMC. Degrees throughout: RAMC 0..360, obliquity,
// latitude north positive, longitude west positive, zodiac offset added to
// the tropical results. Latitudes beyond 90 - obliquity are polar: there the
// MC degree may lie below the horizon.

// The RAMC advances 360.985647366 degrees per day; every angle's motion is
// taken at this rate.
constexpr double kRAMCPerDay = 360.985647366;

// Norm360(hours * 15 - longitude).
double RAMCFromSiderealTime(double siderealHours, double longitude);

double AscendantOf(double ramc, double obliquity, double latitude, double zodiacOffset);

// Ascendant and MC. At a polar latitude with the MC degree below the
// horizon, the MC moves by 180 when `mcAlwaysAbove`, else the Ascendant.
void CalcMCAndAscendant(double ramc, double obliquity, double latitude, double zodiacOffset,
                        double& ascendant, double& mc, bool mcAlwaysAbove);

// The RAMC whose MC is `mc`. At polar latitudes the RAMC passed in comes back.
void RAMCFromMC(double mc, double zodiacOffset, double obliquity, double& ramc, double latitude);

// Daily motions in degrees per day (single precision, as kept).
float MCDailyMotion(double ramc, double obliquity);
float AscendantDailyMotion(double ramc, double obliquity, double latitude);
float VertexDailyMotion(double ramc, double obliquity, double latitude);
float EastPointDailyMotion(double ramc, double obliquity);

struct CoAscendants {
    double coAscendant = 0, polarAscendant = 0;
    float coAscendantSpeed = 0, polarAscendantSpeed = 0;
};
CoAscendants CalcCoAscendants(double ramc, double obliquity, double latitude, double zodiacOffset,
                              bool withMotion);

// Points 22-26 and 37-47 of the slot: Ascendant, MC, Vertex, East Point,
// Part of Fortune (from the slot's Sun and Moon), co- and polar Ascendant,
// their opposites and the Aries, Libra and Vernal points.
void CalcAngles(CalcChartSlot& slot, double ramc, double obliquity, double latitude,
                double zodiacOffset, const CalcSettings& options);

// Ascendant and MC of a local date and clock time at a place.
void CalcAnglesAtTime(int day, int month, int year, int hour, int minute, int second,
                      double latitude, double longitude, double zoneHours, double zodiacOffset,
                      double& ascendant, double& mc, const CalcSettings& options);

// The local clock time (0 <= hours < 24) on the local day that holds jd (TT)
// at which `target` rises, with the program's mean sidereal time. Near the
// start of the day two moments a sidereal day apart may both qualify; either
// is given. mc goes in as the starting MC and comes back as the last MC
// tried. failed is set after 50 steps without convergence (always so at polar
// latitudes, unless the start is already within 0.00013 degree).
struct AscendantTime {
    int day = 0, month = 0, year = 0;
    float clockHours = 0;
    bool failed = false;
};
AscendantTime TimeForAscendant(double target, double longitude, double latitude, double jd,
                               double& mc, double zodiacOffset, double zoneHours,
                               const CalcSettings& options);

// The Ascendant at RAMC ra1 and the Descendant at RAMC ra2, with the slot's
// obliquity, latitude used and zodiac offset.
void EclipticDegreesOfRA(const CalcChartSlot& slot, double ra1, double ra2, double& ascendant,
                         double& descendant);

// The house 1..12 of a longitude among cusps 1..12 (element 0 unused). A
// longitude on a cusp is in the house that cusp begins. When the walk does
// not end within one turn (a house of 180 degrees or more) the house whose
// arc holds the longitude is taken; on cusps that are all equal, the first
// guess.
int HouseOfLongitude(double longitude, const std::array<double, 13>& cusps);

// The house of points 1..PointCount of `slot` in the cusps of `houses`;
// the slot's HouseSlot records houseSlotNumber.
void AssignHousePositions(CalcChartSlot& slot, const CalcChartSlot& houses, int houseSlotNumber);
void AssignHousePositions(int slot, int houseSlot);

} // namespace zn
