// SPDX-License-Identifier: AGPL-3.0-or-later
// A wheel or dial design file as the page renderer loads it; a design that
// loads is drawn onto a context that paints nothing (every ring painter runs
// over its fields), and written and read back the same.
#include <cstdint>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "calc/chartlist/calc_chart_list.h"
#include "fuzz_support.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/model/page_object.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_page.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    static int argc = 1;
    static char name[] = "fuzz_wheel_design";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("f.wh1", fuzz::Bytes(data, size));
    WheelDesignRecord design;
    if (!ReadWheelDesignFile(path, design))
        return 0;
    const std::string again = fuzz::WriteScratchFile("g.wh1", EncodeWheelDesign(design));
    WheelDesignRecord back;
    if (!ReadWheelDesignFile(again, back) || EncodeWheelDesign(back) != EncodeWheelDesign(design))
        __builtin_trap();
    PageObject object;
    object.SetOrigin(1, 0.5f);
    object.SetOrigin(2, 0.5f);
    object.SetLength(1, 1);
    object.SetLength(2, 1);
    object.NumCharts = 1;
    object.SetChartNum(1, 1);
    // One chart of made-up positions: houses every 30 degrees, ten points.
    CalcChartSlot& chart = ChartSlot(1);
    chart.Chart.ChartClass = 1;
    chart.Chart.Coordinates = 1;
    chart.DisplayedPointCount = 0;
    for (int h = 1; h <= 12; ++h)
        chart.Cusps[static_cast<size_t>(h)] = 30.0 * (h - 1) + 7;
    for (int p = 1; p <= 10; ++p) {
        chart.Longitude[static_cast<size_t>(p)] = 37.0 * p;
        chart.DisplayedPoints[static_cast<size_t>(++chart.DisplayedPointCount)] =
            static_cast<std::int16_t>(p);
    }
    NullDrawContext dc(CapsForSize(400, 400, 96, 96));
    const std::vector<int> list = {0, 1, 1, 1, 1, 1};
    try {
        DrawWheelPage(dc, design, object, list, {0, 0, 400, 400}, WheelDrawOptions{});
    } catch (const std::out_of_range&) {
        // A ring whose chart the page does not name: the renderer reports it.
    }
    return 0;
}
