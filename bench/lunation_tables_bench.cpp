// SPDX-License-Identifier: AGPL-3.0-or-later
// The nearest eclipses table and a 10-line nearest lunar phases table filled
// for one chart, against the page's wheel in the same run.
//
// The chart is the wheel bench's (1990 July 15, 14:30 CEST, Zurich). One
// fill empties the page-table model and fills the object as the page
// renderer does: the eclipses half a tropical year either side of birth
// (read from the shipped eclipse catalogue), or the ten quarter phases
// around birth (each refined from an estimate of the phase by Newton's
// method on the Sun's and Moon's places). "calls_per_phase" counts the position calls
// (SwissEphCalc) of a phases fill per phase shown; "calls" those of a fill.
// The wheel is DrawWheelPage with the shipped uni2.wh1 design drawn into an
// 800 x 800 image, as in the wheel bench.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "bench_support.h"

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/eclipses/eclipse_search.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/lunation_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_page.h"
#include "platform/program_state.h"

namespace {

using namespace zn;

constexpr int kSize = 800;
const std::string kResources = ZN_RESOURCES_DIR;

int SetUpChart()
{
    static int slot = 0;
    if (slot != 0)
        return slot;
    bench::SetUpBenchDisplay(kResources);
    InitBuiltinTables();
    InitVocabulary();
    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes();
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
    BuildDisplayedPointList(ChartSlot(slot), 0, CalcOptions().alwaysShowAsc,
                            CalcOptions().alwaysShowMC);
    return slot;
}

PageObject OfType(int type, std::int16_t lines)
{
    PageObject object;
    for (std::int16_t id = 1; id <= 91; ++id)
        if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
            object.ObjectClassID = id;
    object.TextLines = lines;
    return object;
}

PageSettings Settings()
{
    PageSettings s = PageSettingsNow();
    s.calc = CalcOptions();
    return s;
}

void BM_NearestEclipsesFill(benchmark::State& state)
{
    const int slot = SetUpChart();
    const PageObject eclipses = OfType(47, 8);
    const PageSettings settings = Settings();
    long long calls = 0, fills = 0;
    for (auto _ : state) {
        const long long before = SwissEphPositionCalls();
        ClearPageTables();
        DrawNearestEclipsesTable(slot, 1, eclipses, settings);
        benchmark::DoNotOptimize(CurrentPageTables().CellCount());
        calls += SwissEphPositionCalls() - before;
        ++fills;
    }
    state.counters["calls"] = static_cast<double>(calls) / static_cast<double>(fills);
}
BENCHMARK(BM_NearestEclipsesFill)->Unit(benchmark::kMillisecond);

void BM_NearestLunarPhasesFill(benchmark::State& state)
{
    const int slot = SetUpChart();
    const PageObject phases = OfType(48, 10);
    const PageSettings settings = Settings();
    long long calls = 0, fills = 0;
    for (auto _ : state) {
        const long long before = SwissEphPositionCalls();
        ClearPageTables();
        DrawNearestLunarPhasesTable(slot, 1, phases, settings);
        benchmark::DoNotOptimize(CurrentPageTables().CellCount());
        calls += SwissEphPositionCalls() - before;
        ++fills;
    }
    state.counters["calls"] = static_cast<double>(calls) / static_cast<double>(fills);
    state.counters["calls_per_phase"] =
        static_cast<double>(calls) / static_cast<double>(fills) / 10;
}
BENCHMARK(BM_NearestLunarPhasesFill)->Unit(benchmark::kMillisecond);

// Both objects, as a page holding them fills them: the sum to hold against
// the wheel.
void BM_EclipsesAndPhasesFill(benchmark::State& state)
{
    const int slot = SetUpChart();
    const PageObject eclipses = OfType(47, 8);
    const PageObject phases = OfType(48, 10);
    const PageSettings settings = Settings();
    for (auto _ : state) {
        ClearPageTables();
        DrawNearestEclipsesTable(slot, 1, eclipses, settings);
        ClearPageTables();
        DrawNearestLunarPhasesTable(slot, 1, phases, settings);
        benchmark::DoNotOptimize(CurrentPageTables().CellCount());
    }
}
BENCHMARK(BM_EclipsesAndPhasesFill)->Unit(benchmark::kMillisecond);

// What one fill is made of: one position of the Moon and the Sun, and one
// solar or lunar catalogue look-up started a day before an eclipse.
void BM_MoonAndSunPosition(benchmark::State& state)
{
    const int slot = SetUpChart();
    const TempChartSlot temp("bench");
    CalcChartSlot& work = temp.slot();
    work.Chart.Coordinates = 1;
    const double T = ChartSlot(slot).Centuries;
    for (auto _ : state) {
        ComputePoint(work, 1, 3, T, 0, CalcOptions());
        benchmark::DoNotOptimize(work.Longitude[1]);
    }
}
BENCHMARK(BM_MoonAndSunPosition)->Unit(benchmark::kMicrosecond);

void BM_EclipseLookup(benchmark::State& state)
{
    SetUpChart();
    const bool solar = state.range(0) == 0;
    const double jd = solar ? 2448094.5 : 2448109.5; // 1990 July 22 and August 6
    for (auto _ : state) {
        if (solar)
            benchmark::DoNotOptimize(FindSolarEclipse(jd - 1, kEclipseAfter).jd);
        else
            benchmark::DoNotOptimize(FindLunarEclipse(jd - 1, kEclipseAfter).jd);
    }
}
BENCHMARK(BM_EclipseLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Find Eclipses window's heaviest search: the whole catalogue (1800 to
// 2399), every kind and series, times at the exact New and Full Moon, and
// aspects under the standard set to the planets of the bench chart. Each run
// starts cold: the phase times worked out by the run before are forgotten.
// "eclipses" counts the records read, "found" those listed.
void BM_EclipseSearch(benchmark::State& state)
{
    const int slot = SetUpChart();
    static const std::string folder = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("zn-eclsearch-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string f = dir.string() + "/";
        AspectSet standard;
        MakeStandardAspectSet(standard);
        std::ofstream(f + "standard.asp", std::ios::binary) << AspectSetBytes(standard);
        for (const char* file : {"Points & Colors/plan&ch.pts"})
            std::filesystem::copy_file(kResources + "User Files/" + file,
                                       f + std::filesystem::path(file).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
        return f;
    }();
    FolderPaths[fpAspects] = folder;
    // The bench chart sits in slot 1 without an id; the search wants a
    // listed chart.
    if (ChartSlot(slot).ChartId == 0)
        ChartSlot(slot).ChartId = NextChartId();
    EclipseSearchRequest request;
    request.SolarTypes = {true, true, true, true};
    request.LunarTypes = {true, true, true};
    request.DateFrom = {1800, 1, 1};
    request.DateTo = {2399, 12, 31};
    request.UseRadix = true;
    request.RadixSlot = slot;
    request.AspectsFile = "standard";
    request.PointsFile = "plan&ch";
    EclipseSearchOptions options;
    options.phaseTimes = true;
    options.calc = CalcOptions();
    options.pointsFolder = folder;
    EclipseSet set;
    long long read = 0, calls = 0;
    for (auto _ : state) {
        ClearEclipsePhaseTimes();
        read = 0;
        const long long before = SwissEphPositionCalls();
        const std::string error =
            SearchEclipses(request, set, options, [&](int, const std::string&) { ++read; });
        if (!error.empty())
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(set.Count());
        calls = SwissEphPositionCalls() - before;
    }
    state.counters["eclipses"] = static_cast<double>(read);
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["found"] = set.Count();
}
BENCHMARK(BM_EclipseSearch)->Unit(benchmark::kMillisecond);

// The floor of the search above: the New and Full Moon moments of the same
// records, found cold, with nothing else.
void BM_EclipseSearchPhaseFloor(benchmark::State& state)
{
    SetUpChart();
    std::vector<SolarEclipseRecord> solar;
    std::vector<LunarEclipseRecord> lunar;
    for (long n = 1;; ++n) {
        SolarEclipseRecord r;
        if (!ReadSolarEclipseRecord(n, r))
            break;
        solar.push_back(r);
    }
    for (long n = 1;; ++n) {
        LunarEclipseRecord r;
        if (!ReadLunarEclipseRecord(n, r))
            break;
        lunar.push_back(r);
    }
    long long calls = 0;
    for (auto _ : state) {
        ClearEclipsePhaseTimes();
        const long long before = SwissEphPositionCalls();
        double sum = 0;
        for (const SolarEclipseRecord& r : solar)
            sum += SolarEclipseTime(r, true);
        for (const LunarEclipseRecord& r : lunar)
            sum += LunarEclipseTime(r, true);
        benchmark::DoNotOptimize(sum);
        calls = SwissEphPositionCalls() - before;
    }
    state.counters["eclipses"] = static_cast<double>(solar.size() + lunar.size());
    state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_EclipseSearchPhaseFloor)->Unit(benchmark::kMillisecond);

void BM_PageWheel(benchmark::State& state)
{
    const int slot = SetUpChart();
    WheelDesignRecord design;
    ReadWheelDesignFile(kResources + "User Files/Wheels & Dials/uni2.wh1", design);
    const PageObject object = bench::WholePageWheelObject();
    const std::vector<int> list = {0, slot, 0, 0, 0, 0};
    for (auto _ : state) {
        ImageDrawContext dc(kSize, kSize);
        DrawWheelPage(dc, design, object, list, {0, 0, kSize, kSize}, {});
        QImage image = dc.Finish();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PageWheel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ResetProgramState();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
