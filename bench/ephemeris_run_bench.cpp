// SPDX-License-Identifier: AGPL-3.0-or-later
// The graphic ephemeris run without a window: one year (2024) of the ten
// bodies Sun to Pluto, with sign ingress dots and lunation marks on, for
// the transit natal chart of 1990-06-15 12:30 UT at 52N31 13E24. Hourly
// steps come with an angle among the transiting points, so the hourly case
// adds the Ascendant (eleven tracks); the ten bodies alone step half a day
// (the Moon's step). The goal is under half a second for the hourly year.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/aspects/point_selection.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemerides/ephemeris_graph.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

// The library itself, for the bare floor; after the program's headers.
#include <swephexp.h>

namespace {

using namespace zn;

// The radix chart in a slot and a folder of point files, made once.
struct Setup {
    int radixId = 0;
    std::string folder;
};

const Setup& Prepare()
{
    static Setup setup;
    if (setup.radixId)
        return setup;
    ResetProgramState();
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    bench::OpenBenchEphemeris();
    const int slot =
        CalcRadixChart(bench::BerlinNatal1990(1), "", EventList{}, "", 0, 0, CalcOptions());
    setup.radixId = ChartSlot(slot).ChartId;

    setup.folder =
        (std::filesystem::temp_directory_path() / ("zn-eph-bench-" + std::to_string(::getpid())))
            .string() +
        "/";
    std::filesystem::create_directories(setup.folder);
    const std::vector<int> bodies = {ptSun,     ptMoon,   ptMercury, ptVenus,   ptMars,
                                     ptJupiter, ptSaturn, ptUranus,  ptNeptune, ptPluto};
    PointSelection ten, hourly;
    for (int p : bodies) {
        ten.Select(p, 1, true);
        hourly.Select(p, 1, true);
    }
    hourly.Select(ptAscendant, 1, true);
    WriteFileAtomically(setup.folder + "ten.trp", PointFileBytes(ten));
    WriteFileAtomically(setup.folder + "hourly.trp", PointFileBytes(hourly));
    return setup;
}

void BM_GraphicEphemerisYear(benchmark::State& state)
{
    const Setup& setup = Prepare();
    const bool hourly = state.range(0) != 0;
    DynamicSettings& s = DynamicState;
    s.DynamicPointFiles[PointFileIndex(DynamicPointFileRole::TransitPoints)] =
        hourly ? "hourly" : "ten";
    s.DynamicSwitches[dsTransitsToRadix] = -1;
    s.RunUsesTransits = true;
    s.EphemerisSwitches[esSignLabels] = -1;
    s.EphemerisSwitches[esLunations] = -1;
    DynamicRequestBlock& b = s.Blocks[1];
    b.StartDate.year = 2024;
    b.StartDate.month = 1;
    b.StartDate.day = 1;
    b.Period = 1;
    b.PeriodCode = PackPeriodCode(dpuYears, 0);
    b.Longitude = -13.4f;
    b.Latitude = 52.5167f;
    b.RateAndModulus = 360;
    const CalcSettings calc = CalcOptions();
    long steps = 0;
    for (auto _ : state) {
        EphemerisRunContext context(s, calc);
        context.pointFolder = setup.folder;
        const EphemerisRunResult result = CalculateEphemerisRun(setup.radixId, 0, context);
        if (result.status != EphemerisRunStatus::Finished)
            state.SkipWithError("the run did not finish");
        steps = result.steps;
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["tracks"] = GraphicEphemerisGraph.GraphPlottedCount();
    state.counters["track_values"] = static_cast<double>(GraphicEphemerisGraph.TrackValues.size());
    state.counters["lunations"] = static_cast<double>(GraphicEphemerisGraph.LunationMarks.size());
}
BENCHMARK(BM_GraphicEphemerisYear)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("hourly")
    ->Unit(benchmark::kMillisecond);

// The floor under the run: the same hourly year of positions asked of the
// library directly (ten bodies with speeds, and the houses for the
// Ascendant), with nothing of the program around them.
void BM_BareLibraryHourlyYear(benchmark::State& state)
{
    Prepare();
    const int bodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                          SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
    const double start = swe_julday(2024, 1, 1, 0, SE_GREG_CAL);
    for (auto _ : state) {
        double sum = 0;
        for (int n = 0; n < 8785; ++n) {
            const double ut = start + n / 24.0;
            double x[6] = {};
            char serr[256] = {};
            for (int body : bodies) {
                swe_calc_ut(ut, body, SEFLG_SWIEPH | SEFLG_SPEED, x, serr);
                sum += x[0];
            }
            double cusps[13] = {}, ascmc[10] = {};
            swe_houses(ut, 52.5167, 13.4, 'P', cusps, ascmc);
            sum += ascmc[0];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareLibraryHourlyYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
