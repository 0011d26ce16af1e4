#pragma once

#include <cstdint>

namespace zn {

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
