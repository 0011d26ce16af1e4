// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/preview_pointer.h"

#include <algorithm>
#include <cstddef>

#include "ui/common/interps_window.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/chart_window_tables.h"
#include "ui/views/wheel_click.h"

namespace zn {

// Works out what a press, a drag, a pointer step or a menu choice does to the dial pointer of a
// chart preview, using the wheel layouts recorded in PageWindows. PressPreviewPicture fills the
// DialState that DragPreviewPointer later reads, so a press has to come before a drag. The
// pointer's state lives in the layout record, as PointerPosition and PointerChartRef, and the form
// is handed those values to draw. Chart slots are reached only through the model's WithChartSlots.
WheelLayoutRecord& PreviewWheelLayout(int window, int position)
{
    return PageWindows.WindowWheelLayout[static_cast<std::size_t>(window)][static_cast<size_t>(
        std::clamp(position, 1, kWindowCharts))];
}

double PreviewLayoutModulus(const WheelLayoutRecord& layout)
{
    // A design with DialDegrees 90 gives 90; one that fails to load, or holds 0, falls back to the
    // full 360.
    WheelDesignRecord design;
    return LoadLayoutWheelDesign(layout, design) && design.DialDegrees > 0 ? design.DialDegrees
                                                                           : 360.0;
}

void DragPreviewPointer(PreviewModel& model, WheelMouseForm& form, int window,
                        const DialState& dial, double x, double y)
{
    if (dial.position < 1 || dial.position > kWindowCharts)
        return;
    WheelLayoutRecord& l = PreviewWheelLayout(window, dial.position);
    const double modulus = PreviewLayoutModulus(l);
    // Stored before the design is loaded, so the record keeps the dragged position even when the
    // pointer cannot be drawn.
    l.PointerPosition =
        static_cast<float>(DragLongitude(x - l.CentreX, y - l.CentreY, dial.rotation, modulus));
    WheelDesignRecord design;
    if (!LoadLayoutWheelDesign(l, design))
        return;
    model.WithChartSlots([&](const std::vector<int>& slots) {
        // A negative reference holds a chart slot: -7 means slot 7. Otherwise the pointer reads
        // the first slot.
        const int slot = l.PointerChartRef < 0 ? -l.PointerChartRef : slots.front();
        form.DrawDialPointer(window, dial.position, design, dial.rotation,
                             model.Last().ownChart ? slots.front() : slot, l.PointerPosition);
    });
}

void ChoosePreviewPointerChart(PreviewModel& model, WheelMouseForm& form, int window, int dial,
                               float rotation, int item)
{
    WheelLayoutRecord& l = PreviewWheelLayout(window, dial);
    WheelDesignRecord design;
    if (!LoadLayoutWheelDesign(l, design))
        return;
    model.WithChartSlots([&](const std::vector<int>& slots) {
        // item counts from 1 and slots from 0, so item 2 takes slots[1]; the caller must pass at
        // least 1.
        if (static_cast<size_t>(item) > slots.size())
            return;
        const int slot = slots[static_cast<size_t>(item - 1)];
        l.PointerChartRef = static_cast<std::int16_t>(-slot);
        form.DrawDialPointer(window, dial, design, rotation, slot, l.PointerPosition);
    });
}

bool PressPreviewPicture(PreviewModel& model, WheelMouseForm& form, int window, float x, float y,
                         DialState& dial)
{
    model.WithChartSlots([&](const std::vector<int>& slots) {
        WheelMouseOptions options = WheelMouseOptionsNow();
        options.preview = true;
        options.previewSlots = slots;
        WheelHit hit;
        // Cleared first, so a nonzero value after HandleWheelMouse comes from this press alone.
        dial.moved = 0;
        HandleWheelMouse(form, window, x, y, 6, 5, options, hit, dial);
        InterpSelection.kind = hit.kind;
    });
    return dial.moved != 0;
}

void StepPreviewPointer(PreviewModel& model, int window, int dial,
                        const std::function<void(const WheelDesignRecord& design)>& step)
{
    if (PageWindows.WindowWheelCount[static_cast<std::size_t>(window)] < dial)
        return;
    WheelLayoutRecord& l = PreviewWheelLayout(window, dial);
    WheelDesignRecord design;
    if (!LoadLayoutWheelDesign(l, design))
        return;
    model.WithChartSlots([&](const std::vector<int>& slots) {
        // The own chart sits in a slot lent for this step only.
        if (model.Last().ownChart)
            l.PointerChartRef = static_cast<std::int16_t>(-slots.front());
        step(design);
    });
}

bool PreviewPointerPanelAt(int window, int width, int height, int& left, int& top)
{
    if (PageWindows.WindowWheelCount[static_cast<std::size_t>(window)] < 1)
        return false;
    const WheelLayoutRecord& l = PreviewWheelLayout(window, 1);
    if (l.Radius <= 0)
        return false;
    // A centre at 180 with a width of 100 gives 130; a centre at 30 would give -20 and is kept at
    // 0.
    left = std::max(0, l.CentreX - width / 2);
    top = std::max(0, l.CentreY - height / 2);
    return true;
}

} // namespace zn
