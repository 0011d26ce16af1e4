// SPDX-License-Identifier: AGPL-3.0-or-later
// One step of the animated chart window: a one-hour step of the shipped
// uni-wheel page with one moving transits chart, recalculated into its slot
// and drawn at 800 x 800 with the shipped design, as every tick of a run
// does. The floor, measured in this binary: the bare 13-body + Placidus
// chart of the next hour and the page drawn on the bare library (the bare
// wheel of wheel_bench at the page's size, without aspect lines as the page
// has them, and the page's lines of chart details). The goal is a step of at
// most 1.5 times the floor (step / floor), far below the 20 ms of the
// fastest tick.
//
// Also: a bi-wheel step (the natal chart fixed, transits moving) and a day
// step with Auto DST on, which looks the moving chart's zone up in the atlas
// at each step (a stand-in atlas holding the chart's place).

#include <memory>
#include <string>

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QStaticText>

#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "bench_floor.h"

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "data/places/scripted_atlas_library.h"
#include "pages/model/page_object_classes.h"
#include "pages/render/page_painters.h"
#include "ui/common/animated_charts.h"
#include "ui/database/new_chart.h"
#include "ui/views/animate_window.h"

namespace {

using namespace zn;

const std::string kResources = ZN_RESOURCES_DIR;
const std::string kColours = kResources + "User Files/Points & Colors/";
constexpr int kSize = 800;

ChartRecord Record()
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Bench";
    r.Details.Place = "Zurich";
    r.Details.Country = "Switzerland";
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

int NatalSlot()
{
    static int slot = 0;
    if (slot != 0)
        return slot;
    bench::SetUpBenchDisplay(kResources);
    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes(kStandardKindNameLengths);
    InstallChartPagePainters();
    std::int16_t status = 0;
    LoadColourFile(kColours + "elements.csg", SignFillColours, 12, status);
    LoadColourFile(kColours + "standard.cas", AspectColours, 26, status);
    ReadPointFile(kColours + "plan&ch.pts", DisplayedPoints, false, status);
    ReadPointFile(kColours + "all.adp", AspectedPoints, false, status);
    LoadAspectSet(false, status, kResources + "User Files/Aspects/standard.asp");
    ProgramSettings.ACSAtlas = true;
    // The chart's place in a stand-in atlas, for the Auto DST step.
    auto atlas = std::make_shared<ScriptedAtlasLibrary>();
    ScriptedAtlasLibrary::Country swiss{"Switzerland", {}, {}};
    swiss.Cities = {ScriptedAtlasLibrary::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                    ScriptedAtlasLibrary::MakeCity("Zurich", 47.3769, -8.5417, 41, 41)};
    atlas->Countries = {{"", {}, {}}, swiss};
    atlas->TimeChange = {0, -900, 1, 0, "CEST"};
    InstallAtlasLibrary(atlas);
    slot = CalcRadixChart(Record(), "", EventList{}, "", 0, 0, CalcOptions());
    KeepNewChart(slot, 1, false);
    return slot;
}

// The window of the bench running; closed before the application ends, as
// a widget must be.
std::unique_ptr<AnimateWindow> g_window;

// The window with its drawing area 800 x 800.
AnimateWindow& Window(const std::string& page, std::vector<std::int16_t> ids, int count)
{
    g_window.reset();
    g_window = std::make_unique<AnimateWindow>();
    g_window->resize(kSize + kAnimatePanelTwips / 15, kSize);
    g_window->ViewAnimCharts(page, std::move(ids), count);
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        const QSize area = g_window->PictureSize();
        g_window->resize(g_window->width() + kSize - area.width(),
                         g_window->height() + kSize - area.height());
        g_window->DoReDraw();
    }
    return *g_window;
}

void Step(benchmark::State& state, AnimateWindow& window, int unit, bool autoDst)
{
    window.Model().StepUnit = unit;
    window.Model().AutoDST = autoDst;
    window.Model().StepCount = 1;
    window.StepButton(2);
    if (window.PictureSize() != QSize(kSize, kSize))
        state.SkipWithError("the picture is not 800 x 800");
    for (auto _ : state) {
        window.StepButton(2);
        benchmark::DoNotOptimize(window.Picture().constBits());
    }
    state.counters["width"] = window.PictureSize().width();
    state.counters["height"] = window.PictureSize().height();
}

void BM_AnimationHourStepUniWheel800(benchmark::State& state)
{
    const int slot = NatalSlot();
    Step(state, Window(kResources + "uni.pag", {0, ChartSlot(slot).ChartId}, 1), asuHours, false);
}
BENCHMARK(BM_AnimationHourStepUniWheel800)->Unit(benchmark::kMillisecond);

// The floor of the step: the bare chart of the next hour, then what the
// page shows drawn on the bare library: the wheel of the shipped single-wheel
// design 470 pixels across in the middle, without aspect lines, as the page
// has them, and the page's eight lines of chart details, texts kept laid out
// from one draw to the next as the program keeps its own.
void BM_FloorBareChartAndBareWheel800(benchmark::State& state)
{
    const int slot = NatalSlot();
    BuildDisplayedPointList(ChartSlot(slot), 0, CalcOptions().alwaysShowAsc,
                            CalcOptions().alwaysShowMC);
    bench::BareWheelInput input = bench::BareWheelInputOf(slot);
    input.aspects.clear();
    bench::BareKeptTexts kept;
    const QRectF wheel(400 - 235, 400 - 235, 470, 470);
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPixelSize(13);
    QFont bold = plain;
    bold.setPixelSize(16);
    bold.setBold(true);
    QFont italic = plain;
    italic.setItalic(true);
    const struct {
        const QFont* font;
        int y;
        QStaticText text;
    } lines[] = {{&plain, 8, QStaticText("Chart")},
                 {&bold, 20, QStaticText("Event of Jul 22 1990")},
                 {&plain, 50, QStaticText("Jul 22 1990, Sun")},
                 {&plain, 63, QStaticText("14:30  CEST -2:00")},
                 {&plain, 76, QStaticText("Zurich, Switzerland")},
                 {&plain, 89, QStaticText("47\u00B0N22'37'' 008\u00B0E32'30''")},
                 {&italic, 142, QStaticText("True Node")},
                 {&plain, 774, QStaticText("Dec 27 2026  13:11:25")}};
    double jd = JulianDayOfDate(15, 7, 1990) + 12.5 / 24;
    auto draw = [&](QImage& image) {
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setPen(Qt::black);
            for (const auto& line : lines) {
                p.setFont(*line.font);
                p.drawStaticText(QPointF(8, line.y), line.text);
            }
        }
        bench::BareWheel(image, input, &kept, wheel);
    };
    for (auto _ : state) {
        jd += 1.0 / 24;
        benchmark::DoNotOptimize(bench::Bare13BodyPlacidusChart(jd, 47.3769, -8.5417));
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    draw(image);
    image.save("bench_animate_floor.png");
}
BENCHMARK(BM_FloorBareChartAndBareWheel800)->Unit(benchmark::kMillisecond);

void BM_AnimationHourStepBiWheel800(benchmark::State& state)
{
    const std::int16_t id = ChartSlot(NatalSlot()).ChartId;
    Step(state, Window(kResources + "bi.pag", {0, id, id}, 2), asuHours, false);
}
BENCHMARK(BM_AnimationHourStepBiWheel800)->Unit(benchmark::kMillisecond);

void BM_AnimationDayStepAutoDst800(benchmark::State& state)
{
    const int slot = NatalSlot();
    Step(state, Window(kResources + "uni.pag", {0, ChartSlot(slot).ChartId}, 1), asuDays, true);
}
BENCHMARK(BM_AnimationDayStepAutoDst800)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
