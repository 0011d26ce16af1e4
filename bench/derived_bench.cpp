// SPDX-License-Identifier: AGPL-3.0-or-later
// Return searches: one solar return, and a year of lunar returns, each with
// the number of ephemeris position calls it makes. The casting of each chart
// found (every point 1-50 once) is counted apart from the search itself.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/return_chart.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"

namespace {

using namespace zn;

void SetUpCalculation()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    ResetProgramSettings();
    ResetCalcChartList();
    bench::OpenBenchEphemeris();
}

ChartDetails Greenwich(int year, int month, int day, int hour, int minute, int second)
{
    ChartDetails d;
    d.Name = "Greenwich";
    d.DateTime.year = static_cast<std::int16_t>(year);
    d.DateTime.month = static_cast<std::uint8_t>(month);
    d.DateTime.day = static_cast<std::uint8_t>(day);
    d.DateTime.hour = static_cast<std::uint8_t>(hour);
    d.DateTime.minute = static_cast<std::uint8_t>(minute);
    d.DateTime.second = static_cast<std::uint8_t>(second);
    d.Latitude = 51.4779f;
    return d;
}

// The base chart of 2000 January 1, 11:58:56 UT, in slot 1.
int BaseChart()
{
    ChartRecord record;
    record.Details = Greenwich(2000, 1, 1, 11, 58, 56);
    record.HouseSystem = 5;
    return CalcRadixChart(record, "", EventList{}, "", 0, 1, CalcOptions());
}

// Position calls of casting the points of a chart found, as the return
// chart casts them.
long long CastingCalls(const CalcChartSlot& chart)
{
    CalcChartSlot scratch;
    scratch.Chart = chart.Chart;
    scratch.NodeType = chart.NodeType;
    // Another moment first, so that no position kept from the run answers.
    ComputePoint(scratch, 0, 0, chart.Centuries + 0.5, chart.ZodiacOffset, CalcOptions());
    const long long before = SwissEphPositionCalls();
    ComputePoint(scratch, 0, 0, chart.Centuries, chart.ZodiacOffset, CalcOptions());
    return SwissEphPositionCalls() - before;
}

void RunReturns(benchmark::State& state, const SubsidiaryRequestRecord& request)
{
    SetUpCalculation();
    long long calls = 0, casting = 0, charts = 0, runs = 0;
    for (auto _ : state) {
        ResetCalcChartList();
        const int base = BaseChart();
        const long long before = SwissEphPositionCalls();
        const ReturnRun run =
            CalcReturnChart(base, 0, request, ProgressionSettings{}, CalcOptions(), {});
        calls += SwissEphPositionCalls() - before;
        state.PauseTiming();
        for (int slot : run.slots)
            casting += CastingCalls(ChartSlot(slot));
        state.ResumeTiming();
        charts += static_cast<long long>(run.slots.size());
        ++runs;
    }
    state.counters["charts"] = static_cast<double>(charts) / static_cast<double>(runs);
    state.counters["calls"] = static_cast<double>(calls) / static_cast<double>(runs);
    state.counters["search_calls"] =
        static_cast<double>(calls - casting) / static_cast<double>(runs);
}

void BM_SolarReturnSearch(benchmark::State& state)
{
    SubsidiaryRequestRecord request;
    request.ChartClass = 4;
    request.ChartType = kReturnSolar;
    request.Details = Greenwich(2000, 12, 1, 0, 0, 0);
    request.Occurrence = OccurrenceNext;
    RunReturns(state, request);
}
BENCHMARK(BM_SolarReturnSearch);

void BM_LunarReturnsTwelveMonths(benchmark::State& state)
{
    SubsidiaryRequestRecord request;
    request.ChartClass = 4;
    request.ChartType = kReturnOfPoint;
    request.Details = Greenwich(2000, 1, 15, 0, 0, 0);
    request.ParamA = 1;
    request.ParamC = 1;
    request.NumberOfReturns = 13; // every return within twelve months
    request.TargetPosition = ReturnToBasePosition;
    request.Occurrence = OccurrenceNext;
    RunReturns(state, request);
}
BENCHMARK(BM_LunarReturnsTwelveMonths);

} // namespace

BENCHMARK_MAIN();
