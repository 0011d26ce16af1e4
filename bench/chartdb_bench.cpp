// SPDX-License-Identifier: AGPL-3.0-or-later
// Opening and listing a chart file of 10,000 charts, sorted by name and by
// date, as the chart database window does when it shows a file; finding a
// name and a comment over all its rows; and as floors, decoding the file
// alone and a plain case-blind substring scan over the row texts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/text/text_case.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"
#include "ui/database/chart_db_commands.h"
#include "ui/database/chart_db_model.h"

namespace zn {
namespace {

constexpr int kCharts = 10000;

// A private folder, removed when the program ends.
struct BenchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zn_chartdb_bench_" + std::to_string(::getpid()));
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// A chart file of kCharts charts with varied names and dates: kind 3, held
// in memory once opened, or kind 2, read record by record.
std::string WriteSampleFile(int kind)
{
    const std::filesystem::path& folder = Folder().path;
    const std::string file =
        (folder / (kind == ChartFileV67 ? "bench.ZNcht" : "bench.cht")).string();
    const char* given[] = {"Anna", "Bruno", "Clara", "David", "Elena", "Felix", "Greta"};
    const char* family[] = {"Meyer", "Okafor", "Larsen", "Novak", "Silva", "Tanaka"};
    HeldChartFile image;
    image.Header.Title = "Benchmark";
    for (int n = 0; n < kCharts; ++n) {
        HeldChartEntry entry;
        ChartRecord& c = entry.Chart;
        c.Details.Name = std::string(given[n % 7]) + " " + family[(n / 7) % 6] + " " +
                         std::to_string((n * 7919) % kCharts);
        c.Details.Place = "Place " + std::to_string(n % 97);
        c.Details.DateTime.year = static_cast<std::int16_t>(1900 + (n * 37) % 120);
        c.Details.DateTime.month = static_cast<std::uint8_t>(1 + n % 12);
        c.Details.DateTime.day = static_cast<std::uint8_t>(1 + (n * 11) % 28);
        c.EventType = static_cast<std::uint8_t>(n % 3);
        if (n % 3 == 0)
            entry.Comment = "Notes on chart " + std::to_string(n) + ": rectified from records";
        image.Entries.push_back(std::move(entry));
    }
    image.Header.Count = kCharts;
    WriteChartFileImage(file, kind, image);
    return file;
}

void ListSorted(benchmark::State& state, int sortBy, int kind = ChartFileV67)
{
    InstallMessageSink(std::make_shared<ConsoleMessageSink>());
    static const std::string kind3 = WriteSampleFile(ChartFileV67);
    static const std::string kind2 = WriteSampleFile(ChartFileV5);
    const std::string& path = kind == ChartFileV67 ? kind3 : kind2;
    ChartListingOptions options;
    options.SortBy = sortBy;
    options.ConversionStatus = 2; // list an older file as it is
    options.NameOrder = kNameOrderSurnameFirst;
    options.Columns.Columns = {{ccName, 130}, {ccDate, 73}, {ccType, 42}};
    for (auto _ : state) {
        ChartListingResult result = ListChartFile(path, options);
        if (result.ChartCount != kCharts)
            state.SkipWithError("the file did not list in full");
        benchmark::DoNotOptimize(result.Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}

void BM_ListChartFileByName(benchmark::State& state)
{
    ListSorted(state, ccName);
}
BENCHMARK(BM_ListChartFileByName)->Unit(benchmark::kMillisecond);

void BM_ListChartFileByDate(benchmark::State& state)
{
    ListSorted(state, ccDate);
}
BENCHMARK(BM_ListChartFileByDate)->Unit(benchmark::kMillisecond);

// The older kind, read record by record from the disk.
void BM_ListKind2ChartFileByName(benchmark::State& state)
{
    ListSorted(state, ccName, ChartFileV5);
}
BENCHMARK(BM_ListKind2ChartFileByName)->Unit(benchmark::kMillisecond);

// The window's model on the kind-3 sample file as the current chart file.
ChartDbModel& WindowModel(int sortBy)
{
    InstallMessageSink(std::make_shared<ConsoleMessageSink>());
    static const std::string path = WriteSampleFile(ChartFileV67);
    static ChartDbModel model;
    FolderPaths[fpCharts] = Folder().path.string() + "/";
    ProgramSettings.ChartFileName = "bench";
    ProgramSettings.ChartFileExt = ".ZNcht";
    ProgramSettings.ConversionStatus = 2;
    model.FileName = "bench";
    model.FileExt = ".ZNcht";
    model.Columns.Columns = {{ccName, 130}, {ccDate, 73}, {ccType, 42}};
    model.Settings.SortBy = sortBy;
    return model;
}

// Open and list into the rows the window's table model shows.
void OpenAndListIntoRows(benchmark::State& state, int sortBy)
{
    ChartDbModel& model = WindowModel(sortBy);
    for (auto _ : state) {
        model.List(0);
        if (model.Listing.Rows.size() != static_cast<size_t>(kCharts))
            state.SkipWithError("the file did not list in full");
        benchmark::DoNotOptimize(model.Listing.Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}

void BM_OpenAndListIntoRowsByName(benchmark::State& state)
{
    OpenAndListIntoRows(state, ccName);
}
BENCHMARK(BM_OpenAndListIntoRowsByName)->Unit(benchmark::kMillisecond);

void BM_OpenAndListIntoRowsByDate(benchmark::State& state)
{
    OpenAndListIntoRows(state, ccDate);
}
BENCHMARK(BM_OpenAndListIntoRowsByDate)->Unit(benchmark::kMillisecond);

// "All Chart Names with..." and "All Chart Comments with..." for a text that
// no chart holds: every row examined.
void FindOverAllRows(benchmark::State& state, int k)
{
    ChartDbModel& model = WindowModel(ccName);
    model.List(0);
    for (auto _ : state) {
        const ChartFindResult found = FindCharts(model, k, "no such text", 0);
        if (!found.Rows.empty())
            state.SkipWithError("a row matched");
        benchmark::DoNotOptimize(found.Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}

void BM_FindNameOverAllRows(benchmark::State& state)
{
    FindOverAllRows(state, 2);
}
BENCHMARK(BM_FindNameOverAllRows)->Unit(benchmark::kMillisecond);

void BM_FindCommentOverAllRows(benchmark::State& state)
{
    FindOverAllRows(state, 4);
}
BENCHMARK(BM_FindCommentOverAllRows)->Unit(benchmark::kMillisecond);

// Floor of the listing: decoding the same file, nothing else.
void BM_DecodeFileOnly(benchmark::State& state)
{
    WindowModel(ccName);
    const std::string path = Folder().path.string() + "/bench.ZNcht";
    for (auto _ : state) {
        HeldChartFile held;
        if (!LoadHeldChartFile(path, held))
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(held.Entries.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_DecodeFileOnly)->Unit(benchmark::kMillisecond);

// Floor of the name find: a case-blind substring scan over the row texts.
void BM_PlainSubstringScan(benchmark::State& state)
{
    ChartDbModel& model = WindowModel(ccName);
    model.List(0);
    const std::string wanted = UpperCaseAscii("no such text");
    for (auto _ : state) {
        int matches = 0;
        for (const auto& row : model.Listing.Rows)
            if (UpperCaseAscii(row.front()).find(wanted) != std::string::npos)
                ++matches;
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_PlainSubstringScan)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zn

BENCHMARK_MAIN();
