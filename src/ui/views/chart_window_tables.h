// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

struct RenderOptions;
struct WheelDesignRecord;
struct WheelLayoutRecord;

// What the windows that show pages read from the chart window tables
// (PageWindows), without a window: the charts, wheels and dial pointers of
// chart window 1..17. A window number outside 1..17 has none.

// What a page is drawn on the screen with: the settings as they stand, their
// output options and the dial style.
RenderOptions ScreenRenderOptionsNow();

// The chart ids 0..count of a chart window, as the renderer takes them.
std::vector<std::int16_t> WindowChartIdList(int window);
// The chart slot of the window's first chart; 0 for none or one not loaded.
int FirstChartSlotOfImage(int window);

// The wheel (or dial) design a drawn wheel's layout names, read with the
// dial style's options; false when it cannot be read.
bool LoadLayoutWheelDesign(const WheelLayoutRecord& layout, WheelDesignRecord& design);
// The degrees the dial of wheel `wheel` of a window spans: its design's
// modulus (90 when the design cannot be read).
double DialDegreesOf(int window, int wheel);
// The style the wheels (or dials) drawn in `window` share: 1-5 by their
// chart count, 6 for small wheels; 0 when none is drawn, -1 when two differ.
// `name` is the design file the last of them was drawn with ("" when it
// used its style's design).
int CommonWheelStyle(int window, std::string& name);

// The longitude the dial pointer of wheel 1..12 of a window stands at; 0
// for no such wheel.
double ImagePointerLongitude(int window, int wheel);
// The dial pointer's angle and chart on wheel `wheel` of a window, when the
// window drew that wheel; `angle` and `chart` are left as they are else.
void ImageDialPointer(int window, int wheel, float& angle, std::int16_t& chart);

// The dial pointer of wheel 1..12 of a window dragged to (x, y), picture
// pixels: it points from the dial's centre there (DragLongitude with the
// dial's rotation and modulus).
void DragDialPointer(int window, int wheel, double x, double y, double rotation);
// Rectify applied to the chart in `slot`: it becomes the window's first
// chart, and `row` the window's chart list row. False when the page cannot
// be read.
bool RectifiedImageRow(int window, int slot, std::string& row);

// While a task is recorded, the page of a chart window as it was just
// drawn, printed or copied (`destination`) becomes a Page step.
void RecordChartWindowPageStep(int destination, int window);
// Clear Images: the tables of chart windows 1..`windows` are emptied and
// the image count is 0.
void ClearImageWindowTables(std::size_t windows);

} // namespace zn
