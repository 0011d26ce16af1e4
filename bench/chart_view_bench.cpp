// SPDX-License-Identifier: AGPL-3.0-or-later
// A calculated chart drawn in the chart page window: the shipped uni-wheel
// page (wheel, aspect lines, page texts) rendered into the window's 800 x 800
// picture, as the ReDraw button and every resize do.
//
// The chart (1990 July 15, 14:30 CEST, Zurich) is calculated once; each
// iteration draws the whole page again through the page renderer, including
// reading the page file and the wheel design. A second benchmark adds the
// chart's calculation to every iteration.

#include <memory>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench_display.h"

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/calc_settings.h"
#include "core/tables/colour_files.h"
#include "core/time/zone_text.h"
#include "pages/model/page_object_classes.h"
#include "ui/views/chart_view.h"

namespace {

using namespace zn;

const std::string kResources = ZN_RESOURCES_DIR;
const std::string kColours = kResources + "User Files/Points & Colors/";

ChartRecord Record()
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Bench";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    return r;
}

void SetUpProgram()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    bench::SetUpBenchDisplay(kResources);
    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes(kStandardKindNameLengths);
    std::int16_t status = 0;
    LoadColourFile(kColours + "standard.cas", AspectColours, 26, status);
    ReadPointFile(kColours + "plan&ch.pts", DisplayedPoints, false, status);
    ReadPointFile(kColours + "all.adp", AspectedPoints, false, status);
    LoadAspectSet(false, status, kResources + "User Files/Aspects/standard.asp");
}

// A window whose picture is 800 x 800 pixels.
ChartView& View()
{
    static std::unique_ptr<ChartView> view;
    if (!view) {
        view = std::make_unique<ChartView>();
        view->resize(1000, 900);
        view->show();
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            view->resize(view->width() + 800 - view->ViewAreaWidth(),
                         view->height() + 800 - view->ViewAreaHeight());
        }
        QApplication::processEvents();
    }
    return *view;
}

std::int16_t NewChart()
{
    const int slot = CalcRadixChart(Record(), "", EventList{}, "", 0, 1, CalcOptions());
    ChartSlot(slot).ChartId = NextChartId();
    return ChartSlot(slot).ChartId;
}

void BM_ChartWindowRedraw800(benchmark::State& state)
{
    SetUpProgram();
    ChartView& view = View();
    view.OpenPage(kResources + "uni.pag", {0, NewChart()});
    view.DoReDraw();
    if (view.SelectedImage()->width() != 800 || view.SelectedImage()->height() != 800)
        state.SkipWithError("the picture is not 800 x 800");
    for (auto _ : state) {
        view.DoReDraw();
        benchmark::DoNotOptimize(view.SelectedImage()->constBits());
    }
    state.counters["width"] = view.SelectedImage()->width();
    state.counters["height"] = view.SelectedImage()->height();
}
BENCHMARK(BM_ChartWindowRedraw800)->Unit(benchmark::kMillisecond);

void BM_ChartCalculatedAndOpened800(benchmark::State& state)
{
    SetUpProgram();
    ChartView& view = View();
    for (auto _ : state) {
        ResetCalcChartList();
        ResetChartListManagement();
        view.OpenPage(kResources + "uni.pag", {0, NewChart()});
        benchmark::DoNotOptimize(view.SelectedImage()->constBits());
    }
}
BENCHMARK(BM_ChartCalculatedAndOpened800)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
