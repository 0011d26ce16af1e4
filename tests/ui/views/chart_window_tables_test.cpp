// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_window_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/output/page_windows.h"
#include "support/program_state.h"

namespace zn::test {
namespace {

// A wheel as the renderer records it: its chart count, whether it is a
// small wheel and the design file it was drawn with (NUL padded, as read
// from a page file).
struct DrawnWheel {
    int charts = 1;
    bool small = false;
    std::string file;
};

void DrawWheels(int window, const std::vector<DrawnWheel>& wheels)
{
    const auto w = static_cast<std::size_t>(window);
    PageWindows.WindowWheelCount[w] = 0;
    for (const DrawnWheel& drawn : wheels) {
        const auto n = static_cast<std::size_t>(++PageWindows.WindowWheelCount[w]);
        WheelLayoutRecord& layout = PageWindows.WindowWheelLayout[w][n];
        layout.NumCharts = static_cast<std::int16_t>(drawn.charts);
        layout.SmallWheel = drawn.small ? 1 : 0;
        layout.WheelFile = drawn.file;
    }
}

// "Wheel Style..." opens the style every wheel of the image shares, with
// the design the last one was drawn with; a mixed image has none.
TEST(ChartWindowTables, TheWheelsOfAnImageShareOneStyleOrNone)
{
    ResetProgramState();
    struct Case {
        const char* name;
        std::vector<DrawnWheel> wheels;
        int style;
        std::string design;
    };
    const Case cases[] = {
        {"nothing drawn", {}, 0, ""},
        {"two bi-wheels",
         {{2, false, "A.whl"}, {2, false, std::string("B.whl\0\0", 7)}},
         2,
         "B.whl"},
        {"a small wheel", {{1, true, ""}}, 6, ""},
        {"a wheel of no chart", {{0, false, ""}}, 1, ""},
        {"more charts than styles", {{7, false, ""}}, 5, ""},
        {"a uniwheel beside a bi-wheel", {{1, false, "U.whl"}, {2, false, "B.whl"}}, -1, ""},
    };
    for (const Case& c : cases) {
        DrawWheels(3, c.wheels);
        std::string design = "left over";
        EXPECT_EQ(CommonWheelStyle(3, design), c.style) << c.name;
        if (c.style >= 0) {
            EXPECT_EQ(design, c.design) << c.name;
        }
    }
    std::string design;
    EXPECT_EQ(CommonWheelStyle(0, design), 0);
    EXPECT_EQ(CommonWheelStyle(kChartWindows + 1, design), 0);
    ResetProgramState();
}

// A queued page takes the dial pointer only of a wheel the image drew.
TEST(ChartWindowTables, TheDialPointerIsReadOnlyFromADrawnWheel)
{
    ResetProgramState();
    DrawWheels(2, {{1, false, ""}, {1, false, ""}});
    WheelLayoutRecord& second = PageWindows.WindowWheelLayout[2][2];
    second.PointerPosition = 42.5F;
    second.PointerChartRef = 7;
    float angle = -1;
    std::int16_t chart = -1;
    ImageDialPointer(2, 2, angle, chart);
    EXPECT_FLOAT_EQ(angle, 42.5F);
    EXPECT_EQ(chart, 7);
    EXPECT_DOUBLE_EQ(ImagePointerLongitude(2, 2), 42.5);
    for (const int wheel : {0, 3, kWindowCharts + 1}) {
        angle = -1;
        chart = -1;
        ImageDialPointer(2, wheel, angle, chart);
        EXPECT_FLOAT_EQ(angle, -1) << "wheel " << wheel;
        EXPECT_EQ(chart, -1) << "wheel " << wheel;
    }
    ResetProgramState();
}

} // namespace
} // namespace zn::test
