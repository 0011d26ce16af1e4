// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_design_load.h"

namespace zn {

// What lies under a left press on a chart window: which wheel, dial or
// aspect grid the renderer recorded there (PageWindows), which chart of it
// and which point, cusp, house or grid cell. Coordinates are the window's
// picture pixels; longitudes and tolerances degrees.

enum WheelHitKind : std::int16_t {
    whNothing = 0,   // nothing, or the dial panel was shown, or the pointer moved
    whPoint = 1,     // a point's glyph (also a grid's header or diagonal cell)
    whDirection = 2, // a point's direction in its band, away from its glyph
    whCuspNear = 3,  // a cusp within half the first tolerance
    whCuspWide = 4,  // a cusp within half the first tolerance plus the second
    whHouse = 5,     // a house, with no point or cusp near
    whGridCell = 6,  // the aspect between point 1 of slot 1 and point 2 of slot 2
};

// Extra ring points are reported as their number + 100.
inline constexpr int kExtraPointBase = 100;

struct WheelHit {
    std::int16_t kind = whNothing;
    std::int16_t slot1 = 0, slot2 = 0;
    std::int16_t point1 = 0, point2 = 0;
    std::int16_t house = 0; // 1..12
    std::int16_t sign = 0;  // 1..12
    float longitude = 0;    // of the point or cusp hit
};

// The pointer of the dial last worked: set when a press moves it, read when
// the mouse drags it on.
struct DialState {
    std::int16_t moved = 0; // -1 once a press has moved a pointer
    std::int16_t window = 0;
    std::int16_t position = 0; // wheel position 1..12 in the window
    std::int16_t chartId = 0;  // the chart whose positions the pointer reads
    float rotation = 0;        // the dial's rotation, degrees
};

// One item of the chart menu that picks the chart a dial's pointer reads.
struct ChartMenuItem {
    std::string caption;
    bool checked = false;
    std::int16_t chartId = 0; // 0 in the preview, whose rings are slots
};

// What the press handling needs of the chart window: its dial panel, its
// chart menu and the picture the pointer is drawn into.
class WheelMouseForm {
  public:
    virtual ~WheelMouseForm() = default;
    // The wheel position the dial panel serves (0: none) and whether it is
    // shown.
    virtual int DialPanelTag() const = 0;
    virtual bool DialPanelVisible() const = 0;
    // Places the panel over the dial of that wheel, shows it and tags it.
    virtual void ShowDialPanel(int window, int position) = 0;
    // Hides the panel and tags it 0.
    virtual void HideDialPanel() = 0;
    // The chart menu: one item per ring (1..5), the separator shown with it.
    virtual void SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator) = 0;
    // Draws the pointer of wheel `position` at `pointer` (dial degrees) for
    // the chart in `slot` into the window's picture and refreshes it.
    virtual void DrawDialPointer(int window, int position, const WheelDesignRecord& design,
                                 float rotation, int slot, float pointer) = 0;
};

// The settings a press is judged with, as its caller took them.
struct WheelMouseOptions {
    WheelDesignOptions design;
    // Houses drawn in proportion; off: equal 30-degree houses from cusp 1.
    bool proportionalHouses = true;
    // The preview window's charts: the slots of its rings 1..n, in place of
    // the window's chart table; its chart menu names two rings at most and
    // its rings have no extra-ring band.
    bool preview = false;
    std::vector<int> previewSlots;
};

// The wheel position last hit in any window (0: none yet).
extern std::int16_t LastWheelPosition;
// Set by a press on a wheel: non-zero while houses are drawn as equal
// 30-degree sectors counted from the first cusp.
extern std::int16_t EqualHouseDisplay;

// The press at (x, y) of chart window 1..17. The kind is set to 0 first;
// the other outputs change only where a hit sets them. A press in a dial's
// centre shows its panel and chart menu the first time and moves its pointer
// after that (kind 0 both times). Every window, position, ring, circle,
// slot, point and house index read from the tables is checked; out of range
// hits nothing.
void HandleWheelMouse(WheelMouseForm& form, int window, float x, float y, float tolerance1,
                      float tolerance2, const WheelMouseOptions& options, WheelHit& hit,
                      DialState& dial);

// Angular distance of two longitudes as the press judges it: |a - b|,
// folded to 360 - d when above 270.
double WheelAngleDifference(double a, double b);

// The longitude under (dx, dy) from a wheel's centre: counter-clockwise from
// 9 o'clock (below the centre is positive) plus the rotation, in [0, 360).
double MouseLongitude(double dx, double dy, double rotation);

} // namespace zn
