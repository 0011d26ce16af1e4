// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/preview_pointer.h"

#include <algorithm>
#include <cstddef>

#include "ui/views/chart_view_model.h"
#include "ui/views/chart_window_tables.h"

namespace zn {

WheelLayoutRecord& PreviewWheelLayout(int window, int position)
{
    return PageWindows.WindowWheelLayout[static_cast<std::size_t>(window)][static_cast<size_t>(
        std::clamp(position, 1, kWindowCharts))];
}

double PreviewLayoutModulus(const WheelLayoutRecord& layout)
{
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
    l.PointerPosition =
        static_cast<float>(DragLongitude(x - l.CentreX, y - l.CentreY, dial.rotation, modulus));
    WheelDesignRecord design;
    if (!LoadLayoutWheelDesign(l, design))
        return;
    model.WithChartSlots([&](const std::vector<int>& slots) {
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
        if (static_cast<size_t>(item) > slots.size())
            return;
        const int slot = slots[static_cast<size_t>(item - 1)];
        l.PointerChartRef = static_cast<std::int16_t>(-slot);
        form.DrawDialPointer(window, dial, design, rotation, slot, l.PointerPosition);
    });
}

} // namespace zn
