// Opening and listing a chart file of 10,000 charts, sorted by name and by
// date, as the chart database window does when it shows a file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"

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

} // namespace
} // namespace zn

BENCHMARK_MAIN();
