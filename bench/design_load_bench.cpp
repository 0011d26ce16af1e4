// SPDX-License-Identifier: AGPL-3.0-or-later
// Loading a wheel design as pages and previews do on every repaint: the
// file read and checked each time, against the design kept while its file
// is unchanged (LoadWheelDesign).

#include <string>

#include <benchmark/benchmark.h>

#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_design_load.h"

namespace {

using namespace zn;

const std::string kDesigns = std::string(ZN_RESOURCES_DIR) + "User Files/Wheels & Dials/";

WheelDesignOptions Options()
{
    WheelDesignOptions o;
    o.wheelFiles = {"uni2.wh1",  "bi2.wh2",  "tri2.wh3", "quad1.wh4",
                    "quin1.wh5", "uni2.wh1", "uni2.wh1"};
    o.folder = kDesigns;
    return o;
}

void BM_ReadDesignFileEachTime(benchmark::State& state)
{
    const std::string path = kDesigns + "uni2.wh1";
    for (auto _ : state) {
        WheelDesignRecord design;
        benchmark::DoNotOptimize(ReadWheelDesignFile(path, design));
    }
}
BENCHMARK(BM_ReadDesignFileEachTime);

void BM_LoadKeptDesign(benchmark::State& state)
{
    ResetLoadedDesign();
    const WheelDesignOptions options = Options();
    for (auto _ : state) {
        WheelDesignRecord design;
        std::int16_t status = -1;
        LoadWheelDesign("uni2", 1, design, status, false, options);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_LoadKeptDesign);

} // namespace

BENCHMARK_MAIN();
