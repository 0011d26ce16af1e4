// SPDX-License-Identifier: AGPL-3.0-or-later
// Aspect pattern search: every shipped pattern over one chart's matrix of all
// 50 points, as the aspects analysis report runs it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/pattern_finding.h"
#include "calc/chartlist/calc_chart_list.h"

namespace {

using namespace zn;

// Slot 1 with 50 points at pseudo-random longitudes (a fixed seed), its
// matrix under the standard set, and the shipped definitions.
struct PatternSetup {
    AspectMatrix matrix;
    std::vector<AspectPatternDef> defs;
    PatternSetup()
    {
        // Runs before BuildAspectMatrix, so the matrix is built from freshly reset aspect sets and
        // not from whatever an earlier step left.
        ResetAspectSets();
        // The fixed seed gives both benchmarks, each with its own setup, the same longitudes, so
        // their times compare like with like.
        std::mt19937 random(20261217);
        std::uniform_real_distribution<double> longitude(0, 360);
        for (int p = 1; p <= kFixedPoints; ++p)
            ChartSlot(1).Longitude[p] = longitude(random);
        // One entry more than there are points, because points are numbered from 1 and index 0 is
        // only filler.
        std::vector<std::int16_t> all(kFixedPoints + 1, -1);
        BuildAspectMatrix(1, 1, all, all, matrix, false);
        std::int32_t count = 0;
        ReadAspectPatternFile(std::string(ZN_RESOURCES_DIR) + "AspPat.ini", count, defs);
    }
};

void BM_FindAllShippedPatterns(benchmark::State& state)
{
    // Static, so the setup is built once, outside the timed loop, even when the library calls this
    // function again to settle the iteration count.
    static PatternSetup setup;
    std::int64_t occurrences = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one pass over the definitions, not a total
        // that grows with the iterations.
        occurrences = 0;
        // Starts at 1, so defs[0] is not searched; with fewer than two entries nothing runs and
        // the counter stays 0.
        for (std::size_t i = 1; i < setup.defs.size(); ++i) {
            std::int16_t count = 0;
            std::vector<FoundAspectPattern> found;
            FindAspectPattern(setup.defs[i], setup.matrix, true, count, found);
            occurrences += count;
        }
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["occurrences"] = static_cast<double>(occurrences);
}
BENCHMARK(BM_FindAllShippedPatterns)->Unit(benchmark::kMicrosecond);

void BM_FirstOccurrenceOfEachPattern(benchmark::State& state)
{
    static PatternSetup setup;
    for (auto _ : state) {
        for (std::size_t i = 1; i < setup.defs.size(); ++i) {
            std::int16_t count = 0;
            std::vector<FoundAspectPattern> found;
            // Passing false is the only change from the search call above; the returned value is
            // kept so the call cannot be optimised away.
            benchmark::DoNotOptimize(
                FindAspectPattern(setup.defs[i], setup.matrix, false, count, found));
        }
    }
}
BENCHMARK(BM_FirstOccurrenceOfEachPattern)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
