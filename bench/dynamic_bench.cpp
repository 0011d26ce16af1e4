// The dynamic engine: sorting a full report store (30,000 events) into
// lines by transit and by date.

#include <benchmark/benchmark.h>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"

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

} // namespace

BENCHMARK_MAIN();
