// SPDX-License-Identifier: AGPL-3.0-or-later
// A page of tables drawn into a 1200 x 900 image: a points list of 64
// columns (codes 1 to 63 and the longitude again, sorted by it) of 50 points
// in two blocks, the boxed chart details and the Astrodynes of the planets,
// each drawn through the page renderer's table object routine. Against it,
// the floor: the same texts at the same places by plain QPainter::drawText
// in the fonts the tables chose, with nothing else of the tables (no fitting,
// frames, rules or cell lists). Filling alone (the table procedures making
// their cells, nothing drawn) and every points-list column alone (50 rows of
// one code) are timed apart, so the costliest column shows.

#include <string>
#include <vector>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "bench_support.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/astrodynes_tables.h"
#include "pages/tables/chart_data_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/points_list.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "reports/text/report_points.h"

namespace {

using namespace zn;

constexpr int kWidth = 1200;
constexpr int kHeight = 900;

struct TablesPage {
    int slot = 0;
    int points = 0;
    PageClass page;
    std::vector<PageObject> objects;
};

PageObject OfType(int type)
{
    PageObject object;
    for (std::int16_t id = 1; id <= 91; ++id)
        if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
            object.ObjectClassID = id;
    return object;
}

PageObject Placed(int type, float x, float y, float w, float h, std::int16_t lines,
                  std::int16_t blocks)
{
    PageObject o = OfType(type);
    o.SetOrigin(1, x);
    o.SetOrigin(2, y);
    o.SetLength(1, w);
    o.SetLength(2, h);
    o.YRatio = h * kHeight / (w * kWidth);
    o.TextLines = lines;
    o.HorzBlocks = blocks;
    o.FrameType = 1;
    o.SetChartNum(1, 1);
    return o;
}

TablesPage& Page()
{
    static TablesPage p = [] {
        TablesPage t;
        bench::SetUpBenchDisplay(ZN_RESOURCES_DIR);
        InitVocabulary();
        InitBuiltinTables();
        PageObjectKinds = std::make_unique<PageObjectClasses>();
        PageObjectKinds->CreateTypes(kStandardKindNameLengths);
        RegisterPageTableProcedures();
        t.slot =
            CalcRadixChart(bench::BerlinNatal1990(1), "", EventList{}, "", 0, 1, CalcOptions());
        t.page.InitNewPage();
        t.page.NumCharts = 1;
        PageObject list = Placed(10, 0.01f, 0.01f, 0.98f, 0.6f, 30, 2);
        for (std::int16_t s = 1; s <= 63; ++s)
            list.SetPL_Columns(s, static_cast<std::uint8_t>(s));
        list.SetPL_Columns(64, 4); // the 64th column, and the sort code
        list.Modulus = 30;
        t.objects.push_back(list);
        t.objects.push_back(Placed(11, 0.01f, 0.63f, 0.48f, 0.2f, 4, 1));
        t.objects.push_back(Placed(74, 0.51f, 0.63f, 0.48f, 0.36f, 10, 1));
        return t;
    }();
    return p;
}

// The chart's first 50 points with a position, as the renderer's point
// selection would give them.
void SelectFiftyPoints(TablesPage& t)
{
    ReportPointSelection = PointSelection{};
    t.points = 0;
    for (int p = 1; p <= kMaxPoints && t.points < 50; ++p)
        if (ChartSlot(t.slot).Longitude[static_cast<size_t>(p)] >= 0 &&
            !PointNames[static_cast<size_t>(p)].empty()) {
            ReportPointSelection.Select(p, 1, true);
            ++t.points;
        }
    PointCount = std::max<std::int16_t>(PointCount, 100);
}

// The page drawn the program's way: each object through RenderTableObject,
// its points list with the selection above (DrawPointsList direct, as the
// report window calls it, so the selection is not read from a point file).
void DrawTables(TablesPage& t, DrawContext& dc)
{
    dc.SetTraits(TraitsOfPageDevice(pdkScreen));
    TableObjectContext context;
    context.Dc = &dc;
    context.Slots = {0, t.slot};
    context.Page = &t.page;
    context.Format = t.page.GetFormat(1).get();
    for (const PageObject& o : t.objects)
        RenderTableObject(context, o);
}

void InstallDirectPointsList()
{
    const ReportSettings settings = ReportSettingsOf(ProgramSettings);
    InstallTableFiller("DrawPointsList", [settings](const TableFillRequest& r) {
        if (r.Object)
            DrawPointsList(r.FirstSlot, *r.Object, false, settings);
    });
}

void BM_TablesPageDrawn(benchmark::State& state)
{
    TablesPage& t = Page();
    SelectFiftyPoints(t);
    InstallDirectPointsList();
    CurrentPageDevice.Kind = pdkScreen;
    CurrentPageDevice.Width = kWidth;
    CurrentPageDevice.Height = kHeight;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter qp(&image);
        PainterDrawContext dc(qp, CapsForSize(kWidth, kHeight, 96, 96));
        dc.PreparePainter();
        DrawTables(t, dc);
        qp.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    image.save("bench_tables_page.png");
    state.counters["points"] = t.points;
}
BENCHMARK(BM_TablesPageDrawn)->Unit(benchmark::kMillisecond);

void BM_TablesPageFilledOnly(benchmark::State& state)
{
    TablesPage& t = Page();
    SelectFiftyPoints(t);
    const ReportSettings settings = ReportSettingsOf(ProgramSettings);
    int cells = 0;
    const PageSettings page = PageSettingsNow();
    for (auto _ : state) {
        cells = 0;
        ClearPageTables();
        DrawPointsList(t.slot, t.objects[0], false, settings);
        cells += CurrentPageTables().CellCount();
        ClearPageTables();
        DrawChartDataTable(t.slot, t.page, t.objects[1], page);
        cells += CurrentPageTables().CellCount();
        ClearPageTables();
        DrawAstrodynesTable(t.slot, 1, t.objects[2]);
        cells += CurrentPageTables().CellCount();
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_TablesPageFilledOnly)->Unit(benchmark::kMillisecond);

void BM_PlainDrawTextFloor(benchmark::State& state)
{
    TablesPage& t = Page();
    SelectFiftyPoints(t);
    InstallDirectPointsList();
    RecordingDrawContext recorder(CapsForSize(kWidth, kHeight, 96, 96));
    DrawTables(t, recorder);
    struct Text {
        QPoint at;
        QString text;
        QFont font;
    };
    std::vector<Text> texts;
    for (const DrawCall& c : recorder.CallsNamed("TextOut"))
        texts.push_back(
            {c.Points.empty() ? QPoint() : c.Points[0], c.Text, ContextFont(c.State.Font)});
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter qp(&image);
        for (const Text& x : texts) {
            qp.setFont(x.font);
            qp.drawText(x.at, x.text);
        }
        qp.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    image.save("bench_tables_floor.png");
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_PlainDrawTextFloor)->Unit(benchmark::kMillisecond);

void BM_PointsListColumnFilled(benchmark::State& state)
{
    TablesPage& t = Page();
    SelectFiftyPoints(t);
    const ReportSettings settings = ReportSettingsOf(ProgramSettings);
    PageObject one = t.objects[0];
    for (std::int16_t s = 1; s <= 64; ++s)
        one.SetPL_Columns(s, 0);
    one.SetPL_Columns(1, static_cast<std::uint8_t>(state.range(0)));
    for (auto _ : state) {
        ClearPageTables();
        DrawPointsList(t.slot, one, false, settings);
        benchmark::DoNotOptimize(CurrentPageTables().CellCount());
    }
}
BENCHMARK(BM_PointsListColumnFilled)->DenseRange(1, 63)->Unit(benchmark::kMicrosecond);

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
