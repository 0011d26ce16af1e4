// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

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

} // namespace zn
