// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// Chart point numbers. Points 1..50 are the fixed points; 51..100 are extra
// points (user-defined points, extra point sets).
enum ChartPoint : int {
    ptMoon = 1,
    ptEarth = 2,
    ptSun = 3,
    ptVulcan = 4,
    ptMercury = 5,
    ptVenus = 6,
    ptMars = 7,
    ptJupiter = 8,
    ptSaturn = 9,
    ptUranus = 10,
    ptNeptune = 11,
    ptPluto = 12,
    ptChiron = 13,
    ptVesta = 14,
    ptPallas = 15,
    ptJuno = 16,
    ptCeres = 17,
    ptHygeia = 18,
    ptAstraea = 19,
    ptNorthNode = 20,
    ptSouthNode = 21,
    ptAscendant = 22,
    ptMC = 23,
    ptVertex = 24,
    ptEastPoint = 25,
    ptFortune = 26,
    ptCupido = 27,
    ptHades = 28,
    ptZeus = 29,
    ptKronos = 30,
    ptApollon = 31,
    ptAdmetos = 32,
    ptVulcanus = 33,
    ptPoseidon = 34,
    ptTranspluto = 35,
    ptBlackMoon = 36,
    ptCoAscendant = 37,
    ptPolarAscendant = 38,
    ptDescendant = 39,
    ptIC = 40,
    ptAntiVertex = 41,
    ptEquatorialDescendant = 42,
    ptCoDescendant = 43,
    ptPolarDescendant = 44,
    ptAriesPoint = 45,
    ptLibraPoint = 46,
    ptVernalPoint = 47,
    ptSelena = 48,
    ptSedna = 49,
    ptEris = 50,
};
constexpr int kFixedPoints = 50;
constexpr int kMaxPoints = 100;

// The number of chart points in use: the 50 standard points plus the
// displayed extra points, at most 100. It sizes the point colour file, the
// planet order text and the point labels; the chart list allows at most 100
// charts while it is above 50.
extern std::int16_t PointCount;

// Point count = 50 + extraPoints. Callers pass 0..50.
void SetExtraPointCount(int extraPoints);

// Research groups of the points: 1 Moon and Black Moon, 2 Earth to Mars,
// 3 Chiron to Astraea, 4 the nodes, 5 Jupiter to Pluto, 6 the hypothetical
// points 27..35, 0 the others.
int ResearchPointGroup(int point);

// The chart point of an asteroid that has one: 1 Ceres (17), 2 Pallas (15),
// 3 Juno (16), 4 Vesta (14), 5 Astraea (19), 10 Hygiea (18), 2060 Chiron
// (13); 0 for every other number, zero and negative numbers included.
int AsteroidPointNumber(int asteroid);

} // namespace zn
