// SPDX-License-Identifier: AGPL-3.0-or-later
// The dynamic engine: sorting a full report store (30,000 events) into
// lines by transit and by date; one refined transit hit (a point reaching a
// radix longitude inside a one-day step) of the Sun, the Moon and Saturn,
// with the trial moments (full position calculations) it takes.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_iteration.h"
#include "calc/dynamic/dynamic_positions.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"

namespace {

using namespace zn;

// 30,000 events of 300 transits, ten hits each spread over ten years.
void FillStore(DynamicReportClass& store)
{
    for (int e = 0; e < 30000; ++e) {
        const int transit = e % 3000;
        store.StoreTransits(1 + transit % 12, 1 + transit % 5, 1 + transit / 12, "X", 0, false,
                            true, 0, false, true, 1, 1, 2460000.5 + (e * 7919 % 3650),
                            detTransitToRadix);
    }
}

void BM_SortThirtyThousandEvents(benchmark::State& state)
{
    DynamicReportClass store;
    FillStore(store);
    for (auto _ : state) {
        store.Sort(static_cast<int>(state.range(0)), 10, dpuYears);
        benchmark::DoNotOptimize(store.TranLines());
    }
}
BENCHMARK(BM_SortThirtyThousandEvents)
    ->Arg(dsoDate)
    ->Arg(dsoTransit)
    ->Unit(benchmark::kMillisecond);

// A radix chart of 2000-01-01 12:00 UT at Greenwich in slot 1.
int RadixSlot()
{
    static int slot = 0;
    if (slot)
        return slot;
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    ResetProgramSettings();
    ResetCalcChartList();
    bench::OpenBenchEphemeris();
    ChartRecord record;
    record.Details.Name = "Radix";
    record.Details.DateTime.year = 2000;
    record.Details.DateTime.month = 1;
    record.Details.DateTime.day = 1;
    record.Details.DateTime.hour = 12;
    record.Details.Latitude = 51.4779f;
    record.HouseSystem = 5;
    slot = CalcRadixChart(record, "", EventList{}, "", 0, 1, CalcOptions());
    return slot;
}

// One refined hit of `point` on the longitude it has at 07:31:44 UT on
// 2024-03-20, searched in the step from 0h to 24h of that day: by the false
// position (bisection 0) or by bisection (bisection 1).
void BM_RefinedTransitHit(benchmark::State& state)
{
    const int point = static_cast<int>(state.range(0));
    const bool bisection = state.range(1) != 0;
    const int radix = RadixSlot();
    const CalcSettings calc = CalcOptions();
    DynamicPointSet set;
    set.AddDynamicUserPoint(dpkChartPoint, point, 0, 0, 0, 0, 0, "", "", "");
    set.SetPositionCount(1);
    DynamicDataClass data(DynamicState, calc);
    data.SetLocation(51.4779, 0);
    data.SetPointRanges(1, 1, 0);
    data.SetJulDayBase(ChartSlot(radix).EphemerisJulianDay);
    data.ComputeFirstAndLastChartPoints(set, PointCount);
    data.SetMethod(dmTransits);
    const double jd1 = JulianDayOfDate(20, 3, 2024), jd2 = jd1 + 1;
    CalcDynamicPositions(set, jd1, data, radix, 0);
    const double pos1 = set.DynPos(0, 1)->Longitude;
    CalcDynamicPositions(set, jd1 + 0.3137, data, radix, 1);
    const double target = set.DynPos(1, 1)->Longitude;
    CalcDynamicPositions(set, jd2, data, radix, 1);
    const double pos2 = set.DynPos(1, 1)->Longitude;
    int evaluations = 0;
    for (auto _ : state) {
        DynamicIterationClass it;
        it.InitDynamicToRadix(jd1, jd2, pos1, pos2, 1, Norm180(pos2 - pos1), target, 0.5);
        if (bisection)
            it.SetHalvingLimit(kMaxHalvings - 1); // a bisection that never runs out in a day
        if (it.RefineHit(set, data, radix) != RefineResult::Hit)
            state.SkipWithError("no hit");
        evaluations = it.Evaluations();
        benchmark::DoNotOptimize(it.HitRatio());
    }
    state.counters["evaluations"] = evaluations;
}
BENCHMARK(BM_RefinedTransitHit)
    ->ArgsProduct({{ptSun, ptMoon, ptSaturn}, {0, 1}})
    ->ArgNames({"point", "bisection"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
