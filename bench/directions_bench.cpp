// SPDX-License-Identifier: AGPL-3.0-or-later
// The primary direction search of a dynamic report: 50 directed points to
// 50 radix points of one natal chart by every aspect of the standard set,
// with the entering and leaving hits, over a hundred years.
// The date range becomes one range of arcs; each pair, aspect, side and orb
// step is one arc, counted below.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/aspects/aspect_set.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/direction_report.h"
#include "calc/directions/primary_directions_class.h"
#include "core/settings/calc_settings.h"
#include "platform/message_service.h"

namespace {

using namespace zn;

constexpr double kYear = 365.24219907;

// A report that keeps no lines, only their count.
class CountingReport : public PrimaryDirectionReport {
  public:
    double JulDayStart() const override { return start; }
    double JulDayEnd() const override { return end; }
    void PushWriteTime(bool) override {}
    void PopWriteTime() override {}
    int RadixPointCount() const override { return static_cast<int>(points.size()); }
    int DirectedPointCount() const override { return static_cast<int>(points.size()); }
    DirectionSearchPoint RadixPoint(int i) const override { return points[i - 1]; }
    DirectionSearchPoint DirectedPoint(int i) const override { return points[i - 1]; }
    void StoreTransits(int, int, int, const std::string&, double, bool, bool, double, bool, bool,
                       int, int, double, int) override
    {
        ++lines;
    }

    double start = 0, end = 0;
    std::vector<DirectionSearchPoint> points;
    long lines = 0;
};

void BM_DirectionsToRadix(benchmark::State& state)
{
    bench::OpenBenchEphemeris();
    ScopedRecordingMessages messages;
    const CalcSettings calc = CalcOptions();
    const int slot = CalcRadixChart(bench::BerlinNatal1990(1), "", EventList{}, "", 0, 0, calc);
    if (slot < 1) {
        state.SkipWithError("no chart");
        return;
    }
    // Every aspect of the standard set switched on.
    MakeStandardAspectSet(CurrentAspectSet);
    for (int j = 1; j <= CurrentAspectSet.Count - 2; ++j)
        CurrentAspectSet.Record(j).Enabled = true;
    const CalcChartSlot& chart = ChartSlot(slot);
    CountingReport report;
    report.start = chart.EphemerisJulianDay;
    report.end = chart.EphemerisJulianDay + 100 * kYear;
    for (int p = 1; p <= 50; ++p)
        report.points.push_back({0, p, chart.Longitude[static_cast<std::size_t>(p)]});
    // Arcs per call: every pair of different points, each enabled aspect
    // on one side (conjunction, opposition) or two, three orb steps each.
    long sides = 0;
    for (int j = 1; j <= CurrentAspectSet.Count - 2; ++j)
        if (CurrentAspectSet.Record(j).Enabled)
            sides += j <= 2 ? 1 : 2;
    const long arcs = 50L * 49L * sides * 3;
    PrimaryDirectionsClass primary;
    for (auto _ : state) {
        primary.SetChart(slot);
        report.lines = 0;
        primary.GetDirectionsToRadix(report, true, calc);
        benchmark::DoNotOptimize(report.lines);
    }
    state.counters["arcs"] = static_cast<double>(arcs);
    state.counters["lines"] = static_cast<double>(report.lines);
    state.counters["arcs/s"] = benchmark::Counter(static_cast<double>(arcs),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DirectionsToRadix)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
