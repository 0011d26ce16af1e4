// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/chart_shapes.h"

#include <span>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/sorting.h"
#include "platform/program_state.h"

namespace zn {

// Names the shape of a chart from the empty arcs between its planets. ClassifyChartShape drives
// the work: it takes the planets sorted by longitude, turns them into gaps, then runs the span,
// seesaw and handle tests in turn, and the first that applies ends the search. List and gaps share
// 1-based positions, so the position of a gap also names the planet after it. The shape table is
// shared state, filled by the first classification and emptied by the reset.
std::array<std::string, kShapeCount> ShapeNames;
std::array<bool, kShapeCount> ShapeHasPlanet{};
std::array<std::string, kShapeCount> ShapePlanetLabels;
std::array<std::int16_t, kShapeCount> ShapeIDs{};
bool ShapeTableReady = false;

namespace {

// Lists here are 1-based: element 0 is unused.
int Count(const std::vector<ShapePlanet>& list)
{
    return static_cast<int>(list.size()) - 1;
}

// Brings a position outside 1..n back onto the circle; n must be above 0. With n = 10, position 0
// gives 10, 11 gives 1 and -2 gives 8. The second remainder is needed because % keeps the sign of
// a negative left side.
int Wrap(int position, int n)
{
    return ((position - 1) % n + n) % n + 1;
}

bool FormAspect(int chart, int point1, int point2, int aspect)
{
    std::int16_t found = 0;
    float orb = 0;
    bool applying = false;
    GetChartAspect(chart, chart, point1, point2, found, ocNatal, false, orb, applying);
    return found == aspect;
}

constexpr double kWideGap = 60;

} // namespace

void InitChartShapeNames()
{
    ShapeNames = {"Unclassified", "Splash", "Bundle", "Bowl", "Locomotive",
                  "Seesaw",       "Sling",  "Bucket", "Splay"};
    ShapeHasPlanet = {false, false, false, true, true, false, true, true, false};
    ShapePlanetLabels = {
        "", "", "", "Lead Planet", "Lead Planet", "", "Handle Planet", "Handle Planet", ""};
    for (int i = 0; i < kShapeCount; ++i)
        ShapeIDs[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    ShapeTableReady = true;
}

// ShapeTableReady must fall together with the arrays: left true, the next ClassifyChartShape would
// skip the refill and the names would stay blank.
void ResetChartShapeNames()
{
    ShapeNames = {};
    ShapeHasPlanet = {};
    ShapePlanetLabels = {};
    ShapeIDs = {};
    ShapeTableReady = false;
}

// Until the table is filled all IDs are 0, so any id gives 0.
std::int16_t FindShapeIndex(std::int32_t id)
{
    for (int i = 0; i < kShapeCount; ++i)
        if (ShapeIDs[static_cast<std::size_t>(i)] == id)
            return static_cast<std::int16_t>(i);
    return 0;
}

bool IsShapePlanet(int point)
{
    return point == ptMoon || point == ptSun || (point >= ptMercury && point <= ptPluto);
}

void CollectShapePlanets(int chart, std::vector<ShapePlanet>& list, std::int32_t& n)
{
    const CalcChartSlot& slot = ChartSlot(chart);
    std::vector<ShapePlanet> planets;
    for (int p = 1; p <= kFixedPoints; ++p)
        if (IsShapePlanet(p))
            planets.push_back({static_cast<std::int16_t>(p), slot.Longitude[p]});
    n = static_cast<std::int32_t>(planets.size());
    std::vector<double> keys(planets.size() + 1, 0);
    std::vector<std::int16_t> index(planets.size() + 1, 0);
    for (int k = 1; k <= n; ++k) {
        keys[static_cast<std::size_t>(k)] = planets[static_cast<std::size_t>(k - 1)].Longitude;
        index[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
    }
    SortIndexByDoubles(keys, index, static_cast<std::int16_t>(n), VbFalse, 1);
    list.assign(1, {});
    for (int k = 1; k <= n; ++k)
        list.push_back(planets[static_cast<std::size_t>(index[static_cast<std::size_t>(k)] - 1)]);
}

void ComputeShapeGaps(const std::vector<ShapePlanet>& list, std::vector<double>& gaps)
{
    const int n = Count(list);
    gaps.assign(list.size(), 0);
    // Planet 1 takes its gap from planet n, across 0 degrees: with planet 1 at 10 and planet n at
    // 350, -340 becomes 20. A list of one planet is measured against itself and gets 0.
    for (int k = 1; k <= n; ++k)
        gaps[static_cast<std::size_t>(k)] =
            ModReal(list[static_cast<std::size_t>(k)].Longitude -
                        list[static_cast<std::size_t>(Wrap(k - 1, n))].Longitude,
                    360);
}

double LargestShapeGap(const std::vector<double>& gaps, std::int32_t& position,
                       std::int32_t exclude)
{
    double largest = 0;
    position = 0;
    for (int k = 1; k < static_cast<int>(gaps.size()); ++k) {
        if (k == exclude)
            continue;
        if (gaps[static_cast<std::size_t>(k)] > largest) {
            largest = gaps[static_cast<std::size_t>(k)];
            position = k;
        }
    }
    return largest;
}

double SmallestSixPlanetArc(const std::vector<ShapePlanet>& list)
{
    const int n = Count(list);
    double smallest = 360;
    // Positions j - 5 to j are six planets, wrapping at the start of the list: for j = 3 of ten,
    // Wrap(-2, 10) is 8, so the arc runs over 8, 9, 10, 1, 2, 3. The list needs at least six
    // planets for this to hold.
    for (int j = 1; j <= n; ++j) {
        const double arc = ModReal(list[static_cast<std::size_t>(j)].Longitude -
                                       list[static_cast<std::size_t>(Wrap(j - 5, n))].Longitude,
                                   360);
        if (arc < smallest)
            smallest = arc;
    }
    return smallest;
}

bool HasWideGapBefore(int position, const std::vector<double>& gaps)
{
    return gaps.at(static_cast<std::size_t>(position)) > kWideGap;
}

// A gap is stored with the planet that ends it, so the one after a position is read at the next
// position, and for the last planet at 1.
bool HasWideGapAfter(int position, const std::vector<double>& gaps)
{
    const int n = static_cast<int>(gaps.size()) - 1;
    return gaps.at(static_cast<std::size_t>(Wrap(position + 1, n))) > kWideGap;
}

bool TestShapeSpan(int chart, const std::vector<ShapePlanet>& list, std::int32_t before,
                   std::int32_t after, double largestGap, double span, int aspect)
{
    std::vector<double> gaps;
    ComputeShapeGaps(list, gaps);
    std::int32_t other = 0;
    // The gap stored at after is the main empty arc and must be left out, or it would fail the
    // test by itself whenever it exceeds 90.
    if (LargestShapeGap(gaps, other, after) > 90)
        return false;
    const double occupied = 360 - largestGap;
    if (occupied <= span)
        return true;
    // The extra 30 degrees count only with the aspect between the two edge planets. A largest gap
    // of 220 leaves 140 occupied: over 120, so a Bundle needs the trine, and without it the 180
    // test passes and gives a Bowl.
    return occupied <= span + 30 &&
           FormAspect(chart, list.at(static_cast<std::size_t>(before)).Point,
                      list.at(static_cast<std::size_t>(after)).Point, aspect);
}

void FindShapeHandles(int chart, const std::vector<ShapePlanet>& list,
                      std::vector<ShapeHandle>& handles, std::int32_t& count)
{
    const int n = Count(list);
    count = 0;
    handles.assign(1, {});
    std::vector<double> gaps;
    ComputeShapeGaps(list, gaps);
    int start = 1;
    for (int p = 1; p <= n; ++p) {
        if (!HasWideGapAfter(p, gaps)) {
            start = p;
            break;
        }
        if (p == n)
            start = 1;
    }
    int e = 0, d = 0;
    for (int step = 0; step < n; ++step) {
        const int p = Wrap(start + step, n);
        if (HasWideGapBefore(p, gaps))
            e = p;
        if (HasWideGapAfter(p, gaps))
            d = p;
        if (e == 0 || d == 0)
            continue;
        if (d < e)
            std::swap(d, e);
        const int size = d - e + 1;
        if (size <= 2) {
            // A planet with wide gaps on both sides sets e and d to itself, which gives size 1 and
            // needs no aspect; two planets must be conjunct.
            const bool passes =
                e == d || FormAspect(chart, list[static_cast<std::size_t>(e)].Point,
                                     list[static_cast<std::size_t>(d)].Point, aspConjunction);
            if (passes) {
                ++count;
                handles.push_back({static_cast<std::int16_t>(e), static_cast<std::int16_t>(d),
                                   static_cast<std::int16_t>(size)});
            }
        }
        e = 0;
        d = 0;
    }
}

bool IsInShapeHandle(std::int32_t position, const ShapeHandle& handle)
{
    if (handle.Last >= handle.First)
        return position >= handle.First && position <= handle.Last;
    return position >= handle.First || position <= handle.Last;
}

void ClassifyChartShape(int chart, ShapeResult& result)
{
    if (!ShapeTableReady)
        InitChartShapeNames();
    // Planets is not cleared here, so entries beyond NumPlanets may be left from an earlier call.
    result.ShapeID = shUnclassified;
    result.NumPlanets = 0;

    std::vector<ShapePlanet> list;
    std::int32_t n = 0;
    CollectShapePlanets(chart, list, n);
    std::vector<double> gaps;
    ComputeShapeGaps(list, gaps);
    std::int32_t L = 0;
    const double g1 = LargestShapeGap(gaps, L, -1);

    if (g1 <= 90) {
        result.ShapeID = SmallestSixPlanetArc(list) < 60 ? shSplash : shSplay;
        return;
    }
    const int B = L == 1 ? n : L - 1;
    const std::int16_t lead = list[static_cast<std::size_t>(L)].Point;
    // The narrowest span goes first, because a chart within 120 degrees would pass the wider tests
    // too.
    if (TestShapeSpan(chart, list, B, L, g1, 120, aspTrine)) {
        result.ShapeID = shBundle;
    } else if (TestShapeSpan(chart, list, B, L, g1, 180, aspOpposition)) {
        result.ShapeID = shBowl;
        result.NumPlanets = 1;
        result.Planets[1] = lead;
    } else if (TestShapeSpan(chart, list, B, L, g1, 240, aspTrine)) {
        result.ShapeID = shLocomotive;
        result.NumPlanets = 1;
        result.Planets[1] = lead;
    }
    if (result.ShapeID != shUnclassified)
        return;

    std::int32_t L2 = 0;
    const double g2 = LargestShapeGap(gaps, L2, L);
    if (g1 > 60 && g2 > 60) {
        // The two gaps cut the circle into groups of m and n - m planets: gaps before planets 2
        // and 7 of ten leave 2 to 6 and 7 round to 1, five each.
        const int m = std::abs(L2 - L);
        if (m >= 3 && n - m >= 3) {
            result.ShapeID = shSeesaw;
            return;
        }
    }

    std::vector<ShapeHandle> handles;
    std::int32_t handleCount = 0;
    FindShapeHandles(chart, list, handles, handleCount);
    if (handleCount != 1)
        return;
    const ShapeHandle& h = handles[1];
    std::vector<ShapePlanet> rest(1);
    for (int k = 1; k <= n; ++k)
        if (!IsInShapeHandle(k, h))
            rest.push_back(list[static_cast<std::size_t>(k)]);
    // Taking the handle out joins the arcs on its two sides: 100 before and 120 after a single
    // planet become one gap of 220. LR and BR are therefore positions in rest, not in list.
    std::vector<double> restGaps;
    ComputeShapeGaps(rest, restGaps);
    std::int32_t LR = 0;
    const double gr = LargestShapeGap(restGaps, LR, -1);
    // No gap above 0 means that rest is empty or its planets share one longitude, and there is no
    // position to index.
    if (LR == 0)
        return;
    const int BR = LR == 1 ? Count(rest) : LR - 1;
    if (TestShapeSpan(chart, rest, BR, LR, gr, 120, aspTrine))
        result.ShapeID = shSling;
    else if (TestShapeSpan(chart, rest, BR, LR, gr, 180, aspOpposition))
        result.ShapeID = shBucket;
    else
        return;
    result.NumPlanets = h.Size;
    for (int k = 0; k < h.Size; ++k)
        result.Planets[static_cast<std::size_t>(k) + 1] =
            list[static_cast<std::size_t>(Wrap(h.First + k, n))].Point;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 8, ChartShapeNames, ResetChartShapeNames);

} // namespace zn
