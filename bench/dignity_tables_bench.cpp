// SPDX-License-Identifier: AGPL-3.0-or-later
// A page's dignity tables filled for one chart, against the page's wheel in
// the same run.
//
// The chart is the wheel bench's (1990 July 15, 14:30 CEST, Zurich). One
// fill empties the page-table model and fills, as the page renderer does,
// the dignity and almuten scores (the shipped general.alm, five types),
// the essential dignities (essdig.alm), the mutual receptions and the house
// almutens (house.alm) of the chart. The dignity files are read as the
// tables read them, on every fill: nothing is kept between fills but the
// house almutens' store, which is checked against the files each time.
// "reads" counts the read calls of the process per fill (/proc/self/io);
// "store_reads" the times the house almutens' store read the three dignity
// files. The wheel is DrawWheelPage with the shipped uni2.wh1 design drawn
// into an 800 x 800 image, as in the wheel bench.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "bench_support.h"

#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/almutens.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/dignity_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_page.h"
#include "platform/message_service.h"
#include "reports/text/report_points.h"

namespace {

using namespace zn;

constexpr int kSize = 800;
const std::string kResources = ZN_RESOURCES_DIR;
const std::string kColours = kResources + "User Files/Points & Colors/";

long long ReadCalls()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "syscr:")
            return value;
    return 0;
}

int SetUpChart()
{
    static int slot = 0;
    if (slot != 0)
        return slot;
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    ResetProgramSettings();
    ResetCalcChartList();
    bench::OpenBenchEphemeris();
    FolderPaths[fpProgram] = kResources;
    FolderPaths[fpSettings] = kResources + "User Files/Settings/";
    FolderPaths[fpAlmutens] = kResources + "User Files/Almutens & Dignities/";
    FolderPaths[fpPointsColors] = kColours;
    UseGlyphMapFile(kResources + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    InitVocabulary();
    std::int16_t status = 0;
    LoadColourFile(kColours + "elements.csg", SignColours, 14, status);
    LoadColourFile(kColours + "elements.csg", SignFillColours, 12, status);
    LoadColourFile(kColours + "tradit.cpt", PointColours, 100, status);
    ReadPointFile(kColours + "plan&ch.pts", DisplayedPoints, false, status);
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
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 22, 23, 26})
        ReportPointSelection.Select(p, 1, true);
    return slot;
}

PageObject OfType(int type)
{
    PageObject object;
    for (std::int16_t id = 1; id <= 91; ++id)
        if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
            object.ObjectClassID = id;
    object.TextLines = 14;
    return object;
}

void BM_DignityTablesFill(benchmark::State& state)
{
    const int slot = SetUpChart();
    const PageObject scores = OfType(30), essential = OfType(16), receptions = OfType(33),
                     houses = OfType(15);
    const CalcSettings options = CalcOptions();
    long long reads = 0, storeReads = 0, fills = 0;
    for (auto _ : state) {
        const long long before = ReadCalls();
        const int storeBefore = DignityStoreReads();
        std::int16_t rows = 0;
        ClearPageTables();
        DrawDignityScoresTable(slot, 1, scores, options, rows, false);
        ClearPageTables();
        DrawEssentialDignitiesTable(slot, 1, essential, options);
        ClearPageTables();
        DrawMutualReceptionsTable(slot, 1, receptions, options);
        ClearPageTables();
        DrawHouseCuspsTable(slot, houses, options);
        benchmark::DoNotOptimize(CurrentPageTables().CellCount());
        reads += ReadCalls() - before;
        storeReads += DignityStoreReads() - storeBefore;
        ++fills;
    }
    state.counters["reads"] = static_cast<double>(reads) / static_cast<double>(fills);
    state.counters["store_reads"] = static_cast<double>(storeReads) / static_cast<double>(fills);
}
BENCHMARK(BM_DignityTablesFill)->Unit(benchmark::kMillisecond);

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
