// SPDX-License-Identifier: AGPL-3.0-or-later
// The available-asteroid list of the asteroid selection editor with 200,000
// asteroids: its items sorted in number order and in name order, and a quick
// select of a name range over it. The floor is a bare std::sort of the same
// item texts; the goal is each within three times that floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ui/files/asteroid_editor_model.h"

namespace zn {
namespace {

constexpr int kAsteroids = 200000;

// Numbers 1..200000 in a shuffled order, each with a made-up name.
const std::vector<AsteroidEntry>& Entries()
{
    static const std::vector<AsteroidEntry> entries = [] {
        std::vector<AsteroidEntry> out;
        std::mt19937 random(7);
        std::uniform_int_distribution<int> letter('a', 'z');
        for (int n = 1; n <= kAsteroids; ++n) {
            std::string name(1, static_cast<char>(letter(random) - 32));
            for (int k = 0; k < 7; ++k)
                name += static_cast<char>(letter(random));
            out.push_back({std::to_string(n), name});
        }
        std::shuffle(out.begin(), out.end(), random);
        return out;
    }();
    return entries;
}

void BM_FillByNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SortedAsteroidItems(Entries(), false));
}
BENCHMARK(BM_FillByNumber)->Unit(benchmark::kMillisecond);

void BM_FillByName(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SortedAsteroidItems(Entries(), true));
}
BENCHMARK(BM_FillByName)->Unit(benchmark::kMillisecond);

// "C" to "F" by name over the whole list, from nothing selected.
void BM_QuickSelectNameRange(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        AsteroidEditModel model;
        model.SetAvailable(Entries());
        model.Refill(true);
        state.ResumeTiming();
        model.QuickSelectOn(AsteroidRangeOf(true, "C", "F"));
        benchmark::DoNotOptimize(model.SelectedCount());
    }
}
BENCHMARK(BM_QuickSelectNameRange)->Unit(benchmark::kMillisecond);

// The floor: the texts alone, sorted.
void BM_FloorSortTexts(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (const AsteroidEntry& e : Entries())
        texts.push_back(AsteroidItemText(e, true));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = texts;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_FloorSortTexts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zn

BENCHMARK_MAIN();
