// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// How the ten planets (Moon, Sun, Mercury to Pluto) spread round the zodiac.
enum ChartShapeId : std::int32_t {
    shUnclassified = 0,
    shSplash = 1,
    shBundle = 2,
    shBowl = 3,
    shLocomotive = 4,
    shSeesaw = 5,
    shSling = 6,
    shBucket = 7,
    shSplay = 8,
};
constexpr int kShapeCount = 9;

// The shape table, indexes 0..8: name, whether the result names a planet,
// and the label of that planet ("Lead Planet", "Handle Planet").
extern std::array<std::string, kShapeCount> ShapeNames;
extern std::array<bool, kShapeCount> ShapeHasPlanet;
extern std::array<std::string, kShapeCount> ShapePlanetLabels;
extern std::array<std::int16_t, kShapeCount> ShapeIDs;
extern bool ShapeTableReady;

struct ShapeResult {
    std::int32_t ShapeID = shUnclassified;
    std::int16_t NumPlanets = 0;           // 1 for Bowl and Locomotive, 1 or 2 for Sling and Bucket
    std::array<std::int16_t, 3> Planets{}; // 1..NumPlanets: point numbers
};

// One planet of the list sorted by longitude; positions 1..n wrap round.
struct ShapePlanet {
    std::int16_t Point = 0;
    double Longitude = 0;
};
// A planet or a conjunct pair standing apart: list positions First..Last.
struct ShapeHandle {
    std::int16_t First = 0;
    std::int16_t Last = 0;
    std::int16_t Size = 0;
};

void InitChartShapeNames();

// The shape of the chart in the slot; the first rule that applies wins:
// no empty arc above 90 degrees: Splash when six consecutive planets lie
// within 60 degrees, else Splay; all planets within 120 degrees (150 when
// the two planets beside the empty arc are trine): Bundle; within 180 (210
// with an opposition): Bowl; within 240 (270 with a trine): Locomotive, both
// led by the planet after the empty arc; two empty arcs above 60 degrees
// with at least three planets on each side: Seesaw; one handle (a planet or a
// conjunct pair with empty arcs above 60 degrees on both sides) and the rest
// a Bundle or a Bowl: Sling or Bucket. A span test fails whenever a second
// empty arc above 90 degrees remains. Aspects are those of the current
// aspect set with natal orbs.
void ClassifyChartShape(int chart, ShapeResult& result);

// 0..8 map to themselves, anything else to 0.
std::int16_t FindShapeIndex(std::int32_t id);

// The steps, for the report and the tests.
bool IsShapePlanet(int point);
void CollectShapePlanets(int chart, std::vector<ShapePlanet>& list, std::int32_t& n);
// gaps[k]: the empty arc from planet k - 1 forward to planet k, [0, 360).
void ComputeShapeGaps(const std::vector<ShapePlanet>& list, std::vector<double>& gaps);
// The largest gap, position skipped (-1 none); the first of equal gaps wins;
// position 0 when none is above 0.
double LargestShapeGap(const std::vector<double>& gaps, std::int32_t& position,
                       std::int32_t exclude);
double SmallestSixPlanetArc(const std::vector<ShapePlanet>& list);
bool HasWideGapBefore(int position, const std::vector<double>& gaps);
bool HasWideGapAfter(int position, const std::vector<double>& gaps);
void FindShapeHandles(int chart, const std::vector<ShapePlanet>& list,
                      std::vector<ShapeHandle>& handles, std::int32_t& count);
bool IsInShapeHandle(std::int32_t position, const ShapeHandle& handle);
bool TestShapeSpan(int chart, const std::vector<ShapePlanet>& list, std::int32_t before,
                   std::int32_t after, double largestGap, double span, int aspect);

void ResetChartShapeNames();

} // namespace zn
