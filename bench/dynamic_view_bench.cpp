// SPDX-License-Identifier: AGPL-3.0-or-later
// The dynamic events window on a report of 30,000 lines in an 800 x 600
// window: a full redraw of the page against a scroll by one line, which
// moves the picture and draws only the line that came into view (the goal:
// under a quarter of the redraw).

#include <memory>
#include <string>

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include "bench_display.h"

#include "calc/aspects/aspect_set.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_columns.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/program_dynamic_state.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "ui/common/line_scroll_view.h"
#include "ui/views/dynamic_view.h"

namespace {

using namespace zn;

const std::string kResources = ZN_RESOURCES_DIR;
constexpr int kLines = 30000;

// Both benchmarks come here through Ready(), and the library may call a benchmark function several
// times to settle its iteration count. The static flag keeps later calls from adding a second
// request entry and rebuilding the 30,000-line report.
void SetUpProgram()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    bench::SetUpBenchDisplay(kResources);
    InitVocabulary();
    InitBuiltinTables();
    MakeStandardAspectSet(CurrentAspectSet);
    ProgramSettings.BackColor = 0xFFFFFF;

    ChartRecord record;
    InitChartRecord(record, CalcOptions());
    record.Details.Name = "Bench";
    record.Details.DateTime.year = 1990;
    record.Details.DateTime.month = 6;
    record.Details.DateTime.day = 15;
    record.Details.DateTime.hour = 12;
    record.Details.Latitude = 52.5f;
    record.Details.Longitude = -13.4f;
    const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
    // The id 7 ties the setup together: the request entry's radix and position charts and the
    // report's SetCharts() call below all use it, so change them together.
    ChartSlot(slot).ChartId = 7;

    DynamicRequestListEntry entry;
    entry.RadixChartId = 7;
    entry.RadixChartName = "Bench";
    entry.PosChartId = 7;
    entry.PosChartName = "Bench";
    entry.Request.ProgressionMethod = 1;
    entry.Request.DirectionMethod = 1;
    DynamicState.RequestList.push_back(entry);
    DynamicState.DynamicReportColumns = DefaultDynamicColumns(false, false);

    // 30,000 hits of three moving points to three radix points, a quarter
    // of a day apart: every line has points, an aspect, dates and positions.
    DynamicReport = MakeProgramDynamicReport();
    DynamicReportClass& report = *DynamicReport;
    int position = 0;
    report.SetCharts(7, position);
    DynamicPointSet& set = report.PointSet();
    // The order of these two lists matters: StoreTransits() below refers to the points by their
    // 1-based place in them, so its point indexes must stay within 1 to 3.
    for (int p : {ptSun, ptMars, ptJupiter})
        set.AddDynamicUserPoint(dpkChartPoint, p, 0, 0, 0, 0, 0, "", "", "");
    for (int p : {ptMoon, ptVenus, ptSaturn})
        set.AddRadixUserPoint(dpkChartPoint, p, 0, 0, 0, 0, 0, "", "", "");
    report.SetWriteTime(true);
    const char* symbols[] = {"E", "X", "L"};
    for (int i = 0; i < kLines; ++i) {
        const double jd = 2460000.5 + i * 0.25;
        // The indexes cycle through all nine point pairs: i = 5 gives moving point 3 and radix
        // point 2. Subtracting whole turns keeps positions within 0 to 360: i = 50 gives 365 - 360
        // = 5. The cast truncates toward zero, which is enough because i is never negative.
        report.StoreTransits(1 + i % 3, 1 + i % 5, 1 + (i / 3) % 3, symbols[i % 3],
                             (i * 7.3) - 360.0 * static_cast<int>(i * 7.3 / 360.0), i % 7 == 0,
                             true, (i * 3.1) - 360.0 * static_cast<int>(i * 3.1 / 360.0), false,
                             true, 1 + i % 12, 1 + (i + 5) % 12, jd, detTransitToRadix);
    }
}

// The window with the 30,000-line report; its page of lines is 800 x 600.
DynamicView& View()
{
    static std::unique_ptr<DynamicView> view;
    if (!view) {
        view = std::make_unique<DynamicView>();
        view->resize(1100, 800);
        view->show();
        // Each pass corrects the window by what the page lacks or has too much: a page 1080 wide
        // in a window of 1100 gives 1100 + 800 - 1080 = 820. Handling events first lets the layout
        // settle, and repeating it absorbs changes that a resize itself causes. Ready() checks the
        // outcome.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QWidget* page = view->Lines()->Page();
            view->resize(view->width() + 800 - page->width(),
                         view->height() + 600 - page->height());
        }
        QApplication::processEvents();
        view->RedrawDynamicReport(true);
    }
    return *view;
}

// Builds the report before the view that shows it, then checks the conditions the timings depend
// on. On false the error is already set in the state, and the caller must return without entering
// its timing loop.
bool Ready(benchmark::State& state)
{
    SetUpProgram();
    DynamicView& view = View();
    const QImage& picture = view.Lines()->Picture();
    if (picture.width() != 800 || picture.height() != 600) {
        state.SkipWithError("the page is not 800 x 600");
        return false;
    }
    if (view.Lines()->LineCount() != kLines) {
        state.SkipWithError("the report does not have 30,000 lines");
        return false;
    }
    return true;
}

void BM_DynamicViewPageRedraw(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LineScrollView& lines = *View().Lines();
    // Starting mid-report leaves a full page of lines to draw.
    lines.SetTopLine(15000);
    for (auto _ : state) {
        lines.Redraw(false);
        benchmark::DoNotOptimize(lines.Picture().constBits());
    }
    state.counters["lines_per_page"] = lines.LinesPerPage();
}
BENCHMARK(BM_DynamicViewPageRedraw)->Unit(benchmark::kMicrosecond);

void BM_DynamicViewScrollOneLine(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LineScrollView& lines = *View().Lines();
    lines.SetTopLine(15000);
    // The direction flips each time, so the top line alternates between 15000 and 15001. Scrolling
    // one way only would reach the end of the report and then time calls that move nothing.
    int step = 1;
    for (auto _ : state) {
        lines.ScrollBy(step);
        step = -step;
        benchmark::DoNotOptimize(lines.Picture().constBits());
    }
}
BENCHMARK(BM_DynamicViewScrollOneLine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first; the
    // offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must outlive the benchmark runs, since they create and draw widgets;
    // hence a written-out main instead of BENCHMARK_MAIN.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
