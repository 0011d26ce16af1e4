// SPDX-License-Identifier: AGPL-3.0-or-later
// The chart and electional searches against their floors: the same charts
// calculated by CalcChartIntoSlot in a plain loop over the same point range.
// The chart search reads its 10,000 charts from one chart file written once
// in a private folder, through the program's own chart file reader; the
// floor takes the same records from memory. The electional runs count the
// charts each run calculated.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/chart_search.h"
#include "calc/search/electional_search.h"
#include "core/settings/calc_settings.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_file_search_source.h"
#include "platform/program_state.h"

namespace zn {
namespace {

constexpr int kCharts = 10000;

// 10,000 charts, one every 0.37 days from 1950, held in memory.
std::vector<ChartRecord> Records()
{
    std::vector<ChartRecord> records;
    ChartRecord base = bench::BerlinNatal1990(1);
    for (int i = 0; i < kCharts; ++i) {
        ChartRecord r = base;
        r.Details.DateTime.year = static_cast<std::int16_t>(1950 + i / 365 % 60);
        r.Details.DateTime.month = static_cast<std::uint8_t>(1 + i % 12);
        r.Details.DateTime.day = static_cast<std::uint8_t>(1 + i % 28);
        r.Details.DateTime.hour = static_cast<std::uint8_t>(i % 24);
        r.Details.Name = "Chart";
        records.push_back(r);
    }
    return records;
}

// The records as one version 3 chart file in a folder of its own under the
// temporary folder, written once per process and removed at its end.
const std::string& ChartFilePath()
{
    static const std::string path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "zn-search-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            std::abort();
        const std::string file = folder + "/bench.ZNcht";
        HeldChartFile image;
        image.Header.Title = "Search bench";
        for (const ChartRecord& r : Records())
            image.Entries.push_back({r, EventList{}, std::string()});
        image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
        if (!WriteChartFileImage(file, ChartFileV67, image))
            std::abort();
        // Kept apart from `path`, which is gone by the time the handler runs.
        static const std::string* made = new std::string(folder);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*made, ec);
        });
        return file;
    }();
    return path;
}

SearchCriteria PositionCriteria()
{
    SearchCriteria c;
    c.Count = 2;
    c.Criteria.resize(2);
    c.Criteria[0].Type = sctInSign;
    c.Criteria[0].Point1 = 3;
    c.Criteria[0].Operand = 1;
    c.Criteria[1].Type = sctAspect;
    c.Criteria[1].Point1 = 1;
    c.Criteria[1].Operand = -1;
    c.Criteria[1].Point2 = 12;
    c.Criteria[1].AndWithPrevious = 0;
    return c;
}

void SetUp()
{
    ResetProgramState();
    bench::OpenBenchEphemeris();
    ChartFilePath();
}

void BM_ChartSearchSignAndAspect(benchmark::State& state)
{
    SetUp();
    ChartSearchRun run;
    run.files = std::make_shared<ChartFileSearchSource>();
    run.context.options.calc = CalcOptions();
    for (auto _ : state) {
        SearchCriteria criteria = PositionCriteria();
        RunChartSearch({ChartFilePath()}, criteria, run);
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ChartSearchSignAndAspect)->Unit(benchmark::kMillisecond);

void BM_ChartSearchFloor(benchmark::State& state)
{
    SetUp();
    const std::vector<ChartRecord> records = Records();
    const CalcSettings calc = CalcOptions();
    TempChartSlot slot("bench");
    for (auto _ : state)
        for (const ChartRecord& r : records)
            CalcChartIntoSlot(r, slot.slot(), slot.number(), 1, 12, false, false, calc);
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ChartSearchFloor)->Unit(benchmark::kMillisecond);

void BM_ChartSearchDataField(benchmark::State& state)
{
    SetUp();
    ChartSearchRun run;
    run.files = std::make_shared<ChartFileSearchSource>();
    for (auto _ : state) {
        SearchCriteria criteria;
        criteria.Count = 1;
        criteria.Criteria.resize(1);
        criteria.Criteria[0].Type = sctChartField;
        criteria.Criteria[0].Point1 = 1;
        criteria.Criteria[0].Text = "Chart";
        RunChartSearch({ChartFilePath()}, criteria, run);
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ChartSearchDataField)->Unit(benchmark::kMillisecond);

ElectionalSearchSpec London2024(std::int16_t type, std::int16_t operand)
{
    ElectionalSearchSpec spec;
    spec.Count = 1;
    spec.Criteria.resize(1);
    spec.Criteria[0].Type = type;
    spec.Criteria[0].Point1 = 1;
    spec.Criteria[0].Operand = operand;
    spec.StartTime.year = 2024;
    spec.StartTime.month = 1;
    spec.StartTime.day = 1;
    spec.EndTime = spec.StartTime;
    spec.EndTime.month = 12;
    spec.EndTime.day = 31;
    spec.Latitude = 51.5f;
    spec.Longitude = 0.12f;
    spec.SkipAtlas = true;
    spec.TimeStep = 30;
    return spec;
}

void ElectionalRunOf(benchmark::State& state, std::int16_t type, std::int16_t operand)
{
    SetUp();
    ElectionalRun run;
    run.context.options.calc = CalcOptions();
    const std::int64_t before = ElectionalChartsCalculated();
    for (auto _ : state) {
        ElectionalSearchSpec spec = London2024(type, operand);
        RunElectionalSearch(spec, run);
    }
    // Charts calculated by one run.
    state.counters["charts"] = static_cast<double>(ElectionalChartsCalculated() - before) /
                               static_cast<double>(state.iterations());
}

void BM_ElectionalMoonInAries(benchmark::State& state)
{
    ElectionalRunOf(state, sctInSign, 1);
}
BENCHMARK(BM_ElectionalMoonInAries)->Unit(benchmark::kMillisecond);

void BM_ElectionalMoonIn10thHouse(benchmark::State& state)
{
    ElectionalRunOf(state, sctInHouse, 10);
}
BENCHMARK(BM_ElectionalMoonIn10thHouse)->Unit(benchmark::kMillisecond);

// As many charts as the runs above calculated (state.range(0)), plain.
void BM_ElectionalFloor(benchmark::State& state)
{
    SetUp();
    ChartRecord r = bench::BerlinNatal1990(1);
    const CalcSettings calc = CalcOptions();
    TempChartSlot slot("bench");
    for (auto _ : state)
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            r.Details.DateTime.minute = static_cast<std::uint8_t>(i % 60);
            CalcChartIntoSlot(r, slot.slot(), slot.number(), 1, 1, false, i % 2 == 0, calc);
        }
}
BENCHMARK(BM_ElectionalFloor)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zn

BENCHMARK_MAIN();
