// SPDX-License-Identifier: AGPL-3.0-or-later
// The main window's current-time panel on the window thread: a full update
// (the Moon, Sun and planets with their ingress and station tool tips, the
// nearest New and Full Moons and the nearest eclipses) and an ordinary tick
// (the Ascendant and MC of the moment and the clock text). Goals: a full
// update within 30 ms, an ordinary tick within 1 ms, so that the two-second
// timer never stalls the window.

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/time/zone_text.h"
#include "ui/main/current_time_panel_model.h"

namespace {

using namespace zn;

CalcSettings PanelOptions()
{
    CalcSettings options = CalcOptions();
    options.defaultLatitude = static_cast<float>(bench::kBerlinLatitude);
    options.defaultLongitude = static_cast<float>(-bench::kBerlinLongitudeEast);
    options.defaultZoneHours = -1;
    options.defaultZoneAbbrev = "CET  ";
    return options;
}

DateTimeRecord Moment()
{
    DateTimeRecord now;
    now.year = 2024;
    now.month = 3;
    now.day = 10;
    now.hour = 21;
    now.minute = 30;
    return now;
}

void Prepare()
{
    bench::OpenBenchEphemeris();
    FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
}

void BM_PanelFullUpdate(benchmark::State& state)
{
    Prepare();
    const CalcSettings options = PanelOptions();
    const DateTimeRecord now = Moment();
    for (auto _ : state) {
        PanelSky sky = ComputePanelSky(now, 12, options, {});
        benchmark::DoNotOptimize(sky.planets.data());
    }
}
BENCHMARK(BM_PanelFullUpdate)->Unit(benchmark::kMillisecond);

void BM_PanelOrdinaryTick(benchmark::State& state)
{
    Prepare();
    const CalcSettings options = PanelOptions();
    DateTimeRecord now = Moment();
    PanelTickState tick;
    tick.mainWindowActive = true;
    tick.birthdaysDone = true;
    std::int16_t count = 1;
    for (auto _ : state) {
        const PanelTickPlan plan = PlanPanelTick(count, tick);
        PanelAngleTexts angles = PanelAngles(now, options);
        std::string time = PanelTimeText(now.hour, now.minute, -1, -1);
        benchmark::DoNotOptimize(plan.planetCount);
        benchmark::DoNotOptimize(angles.ascendant.data());
        benchmark::DoNotOptimize(time.data());
        count = NextPanelTickCount(count);
        if (count % 30 == 0)
            count = NextPanelTickCount(count);
    }
}
BENCHMARK(BM_PanelOrdinaryTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
