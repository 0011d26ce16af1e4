// SPDX-License-Identifier: AGPL-3.0-or-later
// One 800 x 800 single wheel with aspects drawn into an image, against a
// bare QPainter wheel of the same kind: the program's wheel drawn cold (no
// kept frame) and as a repaint of the same page (frame from its kept image).
//
// Both draw the same calculated chart (1990 July 15, 14:30 CEST, Zurich)
// into a fresh white 800 x 800 image each iteration. The program's wheel is
// DrawWheelPage with the shipped uni2.wh1 design and the options the page
// renderer hands it, so its aspects are the program's own aspect painter's
// (the aspect set's lines with their glyphs and the radial marks). The bare
// wheel (bench_floor.cpp) paints the same content with QPainter and QFont
// alone: the five filled circles, the sign ring with its boundaries, glyphs
// and 360 degree ticks, the cusp lines, marks, arrows, positions and house
// numbers, each point's glyph, pointer, degree, sign, minute and mark, the
// position marks, and the aspect lines of the shipped set with the same
// dashes, broken around their glyphs; the same fonts and sizes. Its counters
// say how many aspect lines and glyphs it drew (the program draws 26 and 15
// of this chart). It is measured twice: shaping every text as a plain
// drawText does, and with its texts laid out once and kept, as the program
// keeps its own. Every wheel here is drawn with antialiased lines, circles
// and text, as the program draws its wheels.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "bench_floor.h"
#include "bench_support.h"

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/wheel/frame_layer.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_page.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace {

using namespace zn;
using namespace zn::bench;

constexpr int kSize = 800;
const std::string kResources = ZN_RESOURCES_DIR;
const std::string kColours = kResources + "User Files/Points & Colors/";

int SetUpChart()
{
    static int slot = 0;
    if (slot != 0)
        return slot;
    // The start values the program starts from (the aspect order table
    // among them), then the shipped files.
    ResetProgramState();
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    bench::OpenBenchEphemeris();
    FolderPaths[fpProgram] = kResources;
    FolderPaths[fpPointsColors] = kColours;
    UseGlyphMapFile(kResources + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    std::int16_t status = 0;
    LoadColourFile(kColours + "elements.csg", SignColours, 14, status);
    LoadColourFile(kColours + "elements.csg", SignFillColours, 12, status);
    LoadColourFile(kColours + "tradit.cpt", PointColours, 100, status);
    ReadPointFile(kColours + "plan&ch.pts", DisplayedPoints, false, status);
    // The shipped aspect set, its colours and aspected points: what the
    // program's aspect painter draws from.
    LoadColourFile(kColours + "standard.cas", AspectColours, 26, status);
    ReadPointFile(kColours + "all.adp", AspectedPoints, false, status);
    LoadAspectSet(false, status, kResources + "User Files/Aspects/standard.asp");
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

void BM_ProgramUniWheelWithAspects(benchmark::State& state)
{
    const int slot = SetUpChart();
    WheelDesignRecord design;
    ReadWheelDesignFile(kResources + "User Files/Wheels & Dials/uni2.wh1", design);
    const PageObject object = bench::WholePageWheelObject();
    const std::vector<int> list = {0, slot, 0, 0, 0, 0};
    const WheelDrawOptions options = WheelDrawOptionsOf(PageSettingsOf(ProgramSettings));
    const bool repaint = state.range(0) != 0;
    ClearFrameLayers();
    auto draw = [&] {
        ImageDrawContext dc(kSize, kSize);
        DrawWheelPage(dc, design, object, list, {0, 0, kSize, kSize}, options);
        return dc.Finish();
    };
    if (repaint) { // the frame seen twice: kept as an image from here on
        draw();
        draw();
    }
    for (auto _ : state) {
        if (!repaint)
            ClearFrameLayers();
        QImage image = draw();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["reused"] = FrameLayerCountsNow().reused;
    ImageDrawContext dc(kSize, kSize);
    DrawWheelPage(dc, design, object, list, {0, 0, kSize, kSize}, options);
    dc.Finish().save("bench_program_wheel.png");
}
// Arg 0, "cold": every draw starts with no kept frame, as the first draw of
// a chart does. Arg 1, "repaint": the same page drawn again, as the chart
// window's redraw, a display switch or a resize back to a size drawn before
// do; its frame comes from the image kept of it.
BENCHMARK(BM_ProgramUniWheelWithAspects)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The same wheel on a context that paints nothing: what the wheel's own
// work costs apart from the rasterising.
void BM_ProgramUniWheelWithoutPainting(benchmark::State& state)
{
    const int slot = SetUpChart();
    WheelDesignRecord design;
    ReadWheelDesignFile(kResources + "User Files/Wheels & Dials/uni2.wh1", design);
    const PageObject object = bench::WholePageWheelObject();
    const std::vector<int> list = {0, slot, 0, 0, 0, 0};
    for (auto _ : state) {
        NullDrawContext dc(CapsForSize(kSize, kSize, 96, 96));
        DrawWheelPage(dc, design, object, list, {0, 0, kSize, kSize}, WheelDrawOptions{});
    }
}
BENCHMARK(BM_ProgramUniWheelWithoutPainting)->Unit(benchmark::kMillisecond);

void BM_BareQPainterWheelWithAspects(benchmark::State& state)
{
    const BareWheelInput input = BareWheelInputOf(SetUpChart());
    for (auto _ : state) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        BareWheel(image, input);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["aspects"] = static_cast<double>(input.aspects.size());
    state.counters["glyphs"] = static_cast<double>(
        std::count_if(input.aspects.begin(), input.aspects.end(),
                      [](const BareWheelInput::Aspect& a) { return !a.glyph.isEmpty(); }));
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    BareWheel(image, input);
    image.save("bench_bare_wheel.png");
}
BENCHMARK(BM_BareQPainterWheelWithAspects)->Unit(benchmark::kMillisecond);

// The same bare wheel with its texts laid out once and kept from one draw to
// the next, as the program keeps its own: the floor without text shaping.
void BM_BareQPainterWheelWithKeptTexts(benchmark::State& state)
{
    const BareWheelInput input = BareWheelInputOf(SetUpChart());
    BareKeptTexts kept;
    for (auto _ : state) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        BareWheel(image, input, &kept);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    BareWheel(image, input, &kept);
    image.save("bench_bare_kept_wheel.png");
}
BENCHMARK(BM_BareQPainterWheelWithKeptTexts)->Unit(benchmark::kMillisecond);

// The program's wheel recorded once, then replayed straight onto a QPainter
// every iteration: the same shapes and texts, with none of the program's
// layers (design, geometry, font manager, drawing context) in between.
// Fonts are made once per distinct font; texts are centred by their
// advance, as the context does.
void BM_BareQPainterReplayOfTheSameWheel(benchmark::State& state)
{
    const int slot = SetUpChart();
    WheelDesignRecord design;
    ReadWheelDesignFile(kResources + "User Files/Wheels & Dials/uni2.wh1", design);
    const PageObject object = bench::WholePageWheelObject();
    const std::vector<int> list = {0, slot, 0, 0, 0, 0};
    const WheelDrawOptions options = WheelDrawOptionsOf(PageSettingsOf(ProgramSettings));
    RecordingDrawContext recorder(CapsForSize(kSize, kSize, 96, 96));
    DrawWheelPage(recorder, design, object, list, {0, 0, kSize, kSize}, options);
    std::vector<std::pair<FontRequest, QFont>> fonts;
    for (const DrawCall& c : recorder.Calls())
        if (c.Name == "TextOut" && std::none_of(fonts.begin(), fonts.end(), [&](const auto& f) {
                return f.first == c.State.Font;
            }))
            fonts.emplace_back(c.State.Font, ContextFont(c.State.Font));
    auto fontOf = [&](const FontRequest& r) -> const QFont& {
        for (const auto& f : fonts)
            if (f.first == r)
                return f.second;
        return fonts.front().second;
    };
    auto pen = [](const DrawCall& c) {
        if (c.State.Pen.Style == psNull)
            return QPen(Qt::NoPen);
        QPen p(Qc(c.State.Pen.Colour & 0xFFFFFF));
        p.setWidth(c.State.Pen.Width);
        p.setStyle(c.State.Pen.Style == psDash      ? Qt::DashLine
                   : c.State.Pen.Style == psDot     ? Qt::DotLine
                   : c.State.Pen.Style == psDashDot ? Qt::DashDotLine
                                                    : Qt::SolidLine);
        p.setCapStyle(c.State.Pen.FlatEnds ? Qt::FlatCap : Qt::RoundCap);
        return p;
    };
    auto brush = [](const DrawCall& c) {
        return c.State.Brush.Style == bsHollow ? QBrush(Qt::NoBrush)
                                               : QBrush(Qc(c.State.Brush.Colour & 0xFFFFFF));
    };
    auto rect = [](const DeviceBox& b) { return QRect(b.Left, b.Top, b.Width(), b.Height()); };
    auto replay = [&](QImage& image) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        for (const DrawCall& c : recorder.Calls()) {
            if (c.Name == "Line") {
                p.setPen(pen(c));
                p.drawLine(c.Points[0], c.Points[1]);
            } else if (c.Name == "Ellipse") {
                p.setPen(pen(c));
                p.setBrush(brush(c));
                p.drawEllipse(rect(c.Box));
            } else if (c.Name == "Polygon" || c.Name == "Polyline") {
                p.setPen(pen(c));
                p.setBrush(brush(c));
                const QPolygon poly(QList<QPoint>(c.Points.begin(), c.Points.end()));
                if (c.Name == "Polygon")
                    p.drawPolygon(poly);
                else
                    p.drawPolyline(poly);
            } else if (c.Name == "Arc" || c.Name == "Pie") {
                p.setPen(pen(c));
                p.setBrush(brush(c));
                const double from = RayAngle(c.Box, c.Points[0]);
                const double span = CounterClockwiseSpan(from, RayAngle(c.Box, c.Points[1]));
                if (c.Name == "Arc")
                    p.drawArc(rect(c.Box), static_cast<int>(from * 16),
                              static_cast<int>(span * 16));
                else
                    p.drawPie(rect(c.Box), static_cast<int>(from * 16),
                              static_cast<int>(span * 16));
            } else if (c.Name == "TextOut") {
                const QFont& font = fontOf(c.State.Font);
                p.setFont(font);
                p.setPen(Qc(c.State.TextColour & 0xFFFFFF));
                const QFontMetricsF metrics(font, &image);
                p.drawText(QPointF(c.Points[0].x() - metrics.horizontalAdvance(c.Text) / 2,
                                   c.Points[0].y() + metrics.ascent()),
                           c.Text);
            }
        }
    };
    for (auto _ : state) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        replay(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    replay(image);
    image.save("bench_replay_wheel.png");
}
BENCHMARK(BM_BareQPainterReplayOfTheSameWheel)->Unit(benchmark::kMillisecond);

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
