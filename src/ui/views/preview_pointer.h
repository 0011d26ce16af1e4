// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

#include "pages/output/page_windows.h"
#include "pages/render/wheel_hit.h"
#include "ui/views/preview_model.h"

namespace zn {

// The dial pointer of the chart preview without the window: the layout the
// renderer recorded for the preview's wheels, and what a drag or a chart
// chosen in the "Pointer" menu does to the pointer. `window` is the chart
// window the preview draws as; `form` draws the pointer into its picture.

// The layout of wheel `position` (kept within 1..kWindowCharts).
WheelLayoutRecord& PreviewWheelLayout(int window, int position);
// The dial drawing's modulus (degrees of one turn); 360 for a wheel.
double PreviewLayoutModulus(const WheelLayoutRecord& layout);

// The pointer of the dial last pressed dragged to picture pixel (x, y): it
// points there, drawn for the chart it reads (the own chart's lent slot for
// a separate instance). Nothing outside the window's wheel positions.
void DragPreviewPointer(PreviewModel& model, WheelMouseForm& form, int window,
                        const DialState& dial, double x, double y);
// Ring `item` (1..5) of the drawing chosen as the chart the pointer of
// wheel `dial` reads: the pointer is drawn again for it. Nothing when the
// drawing has fewer charts.
void ChoosePreviewPointerChart(PreviewModel& model, WheelMouseForm& form, int window, int dial,
                               float rotation, int item);

// A left press at picture pixel (x, y): the press on the wheels as the chart
// windows judge it, over the preview's charts; the item hit goes into
// InterpSelection. True when it set the pointer of a dial moving.
bool PressPreviewPicture(PreviewModel& model, WheelMouseForm& form, int window, float x, float y,
                         DialState& dial);
// One step of the pointer of wheel `dial`: `step` draws it with the wheel's
// design, the own chart of a separate instance lent its slot for the step.
// Nothing when the drawing has no such wheel or its design cannot be read.
void StepPreviewPointer(PreviewModel& model, int window, int dial,
                        const std::function<void(const WheelDesignRecord& design)>& step);
// Where the pointer panel, `width` by `height`, stands: centred on the first
// wheel and inside the picture. False while no wheel has been drawn.
bool PreviewPointerPanelAt(int window, int width, int height, int& left, int& top);

} // namespace zn
