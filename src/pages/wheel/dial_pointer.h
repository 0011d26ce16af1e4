// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

struct PageSettings;

// What the dial pointer reads besides the dial: the settings, and on the
// screen the chart window's dial panel, which the pointer moves above its
// labels.
struct DialPointerOptions {
    double dialOrb = 1.0;     // "DialOrb": degrees of a 360-degree dial
    bool vernalPoint = false; // the vernal point takes part, at dial position 0
    // Moves the dial panel so that its middle lies at y (pixels) and gives
    // its height in pixels; empty when there is no panel (a printed page,
    // an image): the labels are then placed from the dial's radius alone.
    std::function<int(int middleY)> movePanel;
};
DialPointerOptions DialPointerOptionsOf(const PageSettings& settings);

// One row of the pointer's read-out: a text, or a midpoint pair of points
// with the aspect between them (0 none).
struct PointerRow {
    std::string text;
    int first = -1, second = -1;
    int aspect = 0;
    bool IsMidpoint() const { return first >= 0; }
};

// The rows for a pointer position (dial degrees 0..D) on a chart: the
// position ("12°05'"), the points within the orb of the pointer, then up to
// 20 midpoint pairs whose midpoint, or the opposite one on the dial, lies
// within the orb. The orb is dialOrb x D / 360, at most 15; a point exactly
// at the orb's distance is outside.
std::vector<PointerRow> PointerRows(const CalcChartSlot& chart, double dialDegrees, double position,
                                    const DialPointerOptions& options);

// Draws the pointer into a drawn dial: clears the centre disc, draws the
// arrow towards the position, the chords of the midpoint pairs on it, dotted
// aspect marks of pairs within 1 degree of an aspect, and the read-out rows
// under the dial panel. The dial's last circle bounds it.
void DrawPointer(const WheelCanvas& w, const WheelDesignRecord& design, int slot, double position,
                 const DialPointerOptions& options);

// The same for the chart the wheel driver hands over (a slot of the chart
// list); nothing for a chart outside the list.
void DrawPointerOfChart(const WheelCanvas& w, const WheelDesignRecord& design,
                        const CalcChartSlot& chart, double position,
                        const DialPointerOptions& options);

// The pointer position after one step from p (dial degrees): kind 0 one
// degree, 1 one minute, 2 to the next point of the chart in dial order
// (with wrap-around; points nearer than 0.00002 passed over); forward or
// back; the result reduced to 0..D. ok is false when stepping from point to
// point on a chart whose point list is empty (not drawn since it was
// calculated); p comes back unchanged then.
double SteppedPointerPosition(const CalcChartSlot& chart, double dialDegrees, double p, int kind,
                              bool forward, bool vernalPoint, bool& ok);

// Steps the pointer of the dial at layout position (1..12) of a chart
// window (1..17) and draws it there on the screen; the design is the one
// the dial was drawn with. Stepping from point to point on a chart not yet
// drawn says so and leaves the pointer.
void StepPointer(DrawContext& dc, int window, int layoutPosition, int kind, int direction,
                 const WheelDesignRecord& design, const DialPointerOptions& options);

} // namespace zn
