// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Astrodynes: how strongly (power) and how harmoniously (harmony) each
// planet of a chart works, from its aspects (fixed orbs by house and planet
// class, not the user's aspect set), its place in its house, its dignity and
// mutual receptions; then summed by house, sign and groups of them. The
// method keeps its own rulers and dignities, whatever the rulership settings.

// The parallel of declination in the aspect list.
constexpr int kAstrodyneParallel = 25;

struct AstrodyneAspect {
    std::int16_t Point1 = 0; // Point1 < Point2
    std::int16_t Point2 = 0;
    std::int16_t AspectId = 0;   // 0 when the pair is only parallel
    std::int16_t ParallelId = 0; // 25 when parallel
    float Power = 0;
    float Harmony = 0;
};

// Arrays are indexed from 1 (element 0 unused); the three aspect arrays too.
struct AstrodyneResult {
    std::array<float, 51> PointPower{};
    std::array<float, 51> PointHarmony{};
    std::array<float, 13> HousePower{};
    std::array<float, 13> HouseHarmony{};
    std::array<float, 13> SignPower{};
    std::array<float, 13> SignHarmony{};
    std::array<std::int16_t, 51> PointOrder{}; // by PointPower, highest first
    std::array<std::int16_t, 13> HouseOrder{};
    std::array<std::int16_t, 13> SignOrder{};
    float TotalPointPower = 0;
    float TotalPointHarmony = 0;
    float TotalHousePower = 0;
    float TotalHouseHarmony = 0;
    std::int16_t AspectCount = 0;
    std::vector<AstrodyneAspect> AspectList{1}; // in the order found
    std::vector<std::int16_t> AspectPowerOrder{0};
    std::vector<std::int16_t> AspectHarmonyOrder{0};
    std::array<float, 5> ElementPower{}, ElementHarmony{};       // fire, earth, air, water
    std::array<float, 4> QualityPower{}, QualityHarmony{};       // cardinal, fixed, mutable
    std::array<float, 3> PolarityPower{}, PolarityHarmony{};     // odd signs, even signs
    std::array<float, 4> HouseTypePower{}, HouseTypeHarmony{};   // angular, succedent, cadent
    std::array<float, 5> HouseGroupPower{}, HouseGroupHarmony{}; // 1 5 9, 2 6 10, 3 7 11, 4 8 12
    std::array<float, 4> HouseBlockPower{}, HouseBlockHarmony{}; // 12-3, 4-7, 8-11
    std::array<float, 3> HemispherePower{}, HemisphereHarmony{}; // houses 1-6, 7-12
    std::array<float, 3> SidePower{}, SideHarmony{};             // houses 10-3, 4-9
};

// One row of the orb table: six orbs by house class x 2 + planet class.
struct AstrodyneOrbRecord {
    std::int16_t AspectId = 0;
    double Angle = 0;
    std::array<float, 6> Orbs{};
};
struct SignDignityRecord {
    std::uint8_t RulerCount = 0;
    std::uint8_t Ruler1 = 0, Ruler2 = 0;
    std::uint8_t ExaltedPoint = 0;
    std::uint8_t ExaltationDegree = 0;
    std::uint8_t MinorDignityPoint = 0;
};

extern std::array<AstrodyneOrbRecord, 10> AstrodyneOrbs;      // 1..9
extern std::array<std::array<float, 2>, 13> HousePowerRanges; // [house]{at the end, at the cusp}
extern std::array<SignDignityRecord, 13> SignDignities;       // 1..12
// The four element names, then "Cardinal", "Fixed", "Mutable", "Masculine",
// "Feminine", "Angular", "Succedent", "Cadent", "Vitality", "Success",
// "Relating", "Intuition", "Private", "Friendship", "Community", "Below",
// "Above", "East", "West": 1..23.
extern std::array<std::string, 24> AstrodyneLabels;

void InitAstrodyneTables();

// The whole computation for the chart in the slot (1..114); every counted
// point must have a house 1..12 (else VbError subscript out of range).
void CalcAstrodynes(int slot, AstrodyneResult& result);

// Moon, Sun, Mercury to Pluto, Ascendant and Midheaven.
bool IsAstrodynePoint(int point);
// The first aspect of the orb table whose gap from the separation is
// strictly below the larger of the two points' orbs; power = orb - gap.
void AspectPower(int slot, int point1, int point2, std::int16_t& aspect, float& power);
// Declinations within 1 degree (parallel or contraparallel): power =
// (1 - gap) x 15, 13 or 11 by the nearer house class when a luminary or
// Mercury takes part, else 12, 10 or 8.
void ParallelPower(int slot, int point1, int point2, std::int16_t& aspect, float& power);
// +1 trine, sextile, semisextile; -1 opposition, square, semisquare,
// sesquisquare; 0 otherwise.
int AspectNature(int aspect);
// Venus 0.25, Mars -0.25, Jupiter 0.5, Saturn -0.5, else 0.
float PlanetHarmonyFactor(int point);
float AspectHarmony(int point1, int point2, int aspect, float power);
bool IsRulerOfSign(int sign, int point);
// Minor dignity +1 (its opposite -1), rulership +2 (-2), exaltation +3, or
// +4 in the exaltation degree (-3 / -4 in the opposite sign); a later rule
// overrides an earlier one.
float SignDignityScore(int slot, int point);

} // namespace zn
