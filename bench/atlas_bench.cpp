// SPDX-License-Identifier: AGPL-3.0-or-later
// The world atlas file: loading it (reading, checking and indexing every
// place), one look-up by name and country, and the nearest place to a point
// over every place of the atlas. Needs the file made by
// scripts/install-deps.sh.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "data/places/atlas_file.h"
#include "data/places/atlas_interface.h"
#include "data/places/file_atlas_library.h"

namespace {

using namespace zn;

// The path is looked up once, in the static initialiser, and later calls return the same string.
// With no atlas installed the process exits with status 1, so no caller ever gets an empty path.
const std::string& AtlasPath()
{
    static const std::string path = [] {
        std::string p = FindInstalledAtlasFile();
        if (p.empty()) {
            std::fprintf(stderr, "The atlas file is missing: run scripts/install-deps.sh\n");
            std::exit(1);
        }
        return p;
    }();
    return path;
}

// The look-up benches share this one library, loaded on the first call. A ZSetPathsA result of
// zero or less counts as a failed load and ends the process with the library's own error text.
std::shared_ptr<FileAtlasLibrary> Library()
{
    static const std::shared_ptr<FileAtlasLibrary> library = [] {
        auto l = std::make_shared<FileAtlasLibrary>(AtlasPath());
        if (l->ZSetPathsA("", "") <= 0) {
            std::fprintf(stderr, "%s\n", l->LoadError().c_str());
            std::exit(1);
        }
        InstallAtlasLibrary(l);
        return l;
    }();
    return library;
}

void BM_AtlasFileLoad(benchmark::State& state)
{
    // A new AtlasFile in each iteration makes every load start from an empty object; building and
    // destroying it is timed too.
    for (auto _ : state) {
        AtlasFile file;
        std::string error;
        benchmark::DoNotOptimize(file.Load(AtlasPath(), error));
    }
}
BENCHMARK(BM_AtlasFileLoad)->Unit(benchmark::kMillisecond);

void BM_AtlasFindCity(benchmark::State& state)
{
    AtlasLibrary& atlas = *Library();
    std::string city, county, country;
    AtlasCityData data{};
    const char* queries[] = {"Paris, France", "New York, USA", "Sydney, Australia",
                             "Kolkata, India"};
    // The index cycles through the four queries, Paris to Kolkata and then Paris again, so the
    // reported time is a mean over them. The 4 must match the array's length.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(atlas.ZFindCityA(queries[i++ % 4], city, county, country, data));
}
BENCHMARK(BM_AtlasFindCity)->Unit(benchmark::kMicrosecond);

void BM_AtlasNearestPlace(benchmark::State& state)
{
    // Called before the loop to install the atlas, so that its loading stays out of the timing.
    Library();
    std::int16_t a = 0, b = 0;
    std::string place, country;
    for (auto _ : state)
        benchmark::DoNotOptimize(NearestAtlasPlace(74.0, 40.7, "", "", a, b, place, country));
}
BENCHMARK(BM_AtlasNearestPlace)->Unit(benchmark::kMillisecond);

void BM_AtlasZoneAtLocalTime(benchmark::State& state)
{
    Library();
    // The day runs from 1 to 28 and wraps: a counter of 27 gives 28, and 28 gives 1 again, so the
    // date is always a real day of July.
    int day = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(AtlasTimeChangeAt(1990, 7, 1 + day++ % 28, 12, 0, 171, 171, 74));
}
BENCHMARK(BM_AtlasZoneAtLocalTime)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
