// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// House system codes 1..32 (a ChartRecord's house-system byte).
enum HouseSystemCode : int {
    hsCampanus = 1,
    hsKoch = 2,
    hsMeridian = 3,
    hsMorinus = 4,
    hsPlacidus = 5,
    hsPorphyry = 6,
    hsRegiomontanus = 7,
    hsTopocentric = 8,
    hsEqual = 9,
    hsZeroAries = 10,
    hsSolarSign = 11,
    hsSunOnFirst = 12,
    hsMoonOnFirst = 13,
    hsNorthNodeOnFirst = 22,
    hsVertexOnSeventh = 23,
    hsEastPointOnFirst = 24,
    hsMCOnTenth = 25,
    hsWholeSigns = 26,
    hsHinduBhava = 27,
    hsAlcabitius = 28,
    hsFortuneOnFirst = 29,
    hsAscInFirst = 30,
    hsWholeSignsFortune = 31,
    hsSouthNodeOnFirst = 32,
};

// The message shown the first time a quadrant system is replaced by Equal
// houses at a polar latitude.
extern const char* const kPolarHouseSwitchText;

// Codes 9..26 and 29..32: twelve 30-degree houses from a starting degree.
bool IsEqualKindHouseSystem(int code);

// The twelve cusps (degrees 0..360 in the chart's zodiac) and the two cusp
// flags of the slot for house system `code`.
//
// RAMC, obliquity and latitude (north positive) in degrees; zodiacOffset is
// added to tropical longitudes. The slot's points 1, 3, 5-12, 20 and 22-26
// must already be calculated, in the chart's zodiac.
//
// Boundary cases: the quadrant systems (1-3, 5-8) and 27-28 switch to Equal
// when |obliquity| + |latitude| > 89.99 (exactly 89.99 does not); the polar
// notice is then due once until a call without the switch (the calculation
// never shows it: TakePolarHouseNotice). Morinus never switches. A code
// outside 1..32 shows "Unrecognised house system" and leaves the cusps as
// they were. A system whose formulas fail (no rising or setting for the
// degrees it divides) falls back to Equal. A non-finite RAMC, obliquity,
// latitude or offset leaves the cusps as they were.
enum class HouseStatus {
    Calculated,
    PolarEqual,    // a quadrant system replaced by Equal at a polar latitude
    FallbackEqual, // the system's formulas failed: Equal houses
    UnknownSystem, // cusps unchanged
    Unchanged,     // non-finite input, or Equal itself failed
};
HouseStatus CalcHouses(CalcChartSlot& slot, double ramc, double obliquity, double latitude,
                       int code, double zodiacOffset);

// One Placidus cusp by the semi-arc iteration. diurnal: cusps 11 and 12
// (divisors 3 and 1.5), else cusps 2 and 3. rightAscension goes in as the
// starting guess and comes back as the cusp's right ascension. Degrees;
// the result is the tropical longitude 0..360.
double PlacidusCusp(bool diurnal, double& rightAscension, double divisor, double ramc,
                    double obliquity, double latitude);

// One topocentric cusp: the ecliptic degree on the house circle of pole
// height `pole` through right ascension `rightAscension`. Degrees.
double TopocentricCusp(double pole, double rightAscension, double obliquity);

// The polar-switch latch, and its reset (tests).
bool PolarHouseSwitchShown();
void ResetPolarHouseSwitch();
// True once after a calculation made the polar notice due: the window layer
// asks when the command that calculated is done and shows
// kPolarHouseSwitchText, so a run of many charts tells it once, after the
// run, never from inside it.
bool TakePolarHouseNotice();

} // namespace zn
