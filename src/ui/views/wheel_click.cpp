// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/wheel_click.h"

#include <cstdint>

#include "calc/chart/point_lists.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/settings/page_settings.h"
#include "core/values/chart_points.h"
#include "pages/wheel/display_options.h"
#include "pages/wheel/wheel_design_load.h"
#include "ui/common/interps_window.h"
#include "ui/views/chart_view_model.h"

namespace zn {

WheelMouseOptions WheelMouseOptionsNow()
{
    WheelMouseOptions options;
    options.design = WheelDesignOptionsOf(PageSettingsNow(), WheelType == 1);
    const DisplayOptions* display = DisplayOptionsIfMade();
    // Without a DisplayOptions object the houses are taken as proportional.
    options.proportionalHouses = display ? display->ProportionalHouses() : true;
    return options;
}

// Runs in stages: judge the current press, classify it, for a pair judge the remembered press too
// and join both into one grid cell, then publish the selection. Each early return leaves
// InterpSelection as it was.
bool InterpretWheelClick(WheelMouseForm& form, int window, WheelClickPoint current,
                         WheelClickPoint remembered, bool pair, DialState& dial)
{
    // Read once, so that both presses of a pair are judged by the same options.
    const WheelMouseOptions options = WheelMouseOptionsNow();
    auto press = [&](WheelClickPoint at, WheelHit& hit) {
        HandleWheelMouse(form, window, static_cast<float>(at.x), static_cast<float>(at.y), 6, 5,
                         options, hit, dial);
    };
    WheelHit hit;
    press(current, hit);
    // Slot 0 means the press met no chart.
    if (hit.slot1 == 0)
        return false;
    // The call works on int copies, which are written back afterwards, so the rest uses whatever
    // it left in them.
    auto classify = [&hit] {
        int a = hit.slot1, b = hit.slot2, pa = hit.point1, pb = hit.point2;
        CurrentInterpType = static_cast<std::int16_t>(ClassifyChartPair(a, b, pa, pb));
        hit.slot1 = static_cast<std::int16_t>(a);
        hit.slot2 = static_cast<std::int16_t>(b);
        hit.point1 = static_cast<std::int16_t>(pa);
        hit.point2 = static_cast<std::int16_t>(pb);
    };
    classify();
    if (pair) {
        // A cusp pressed at the Ascendant or the MC stands for that point
        // when the chart shows it.
        if (hit.kind == whCuspNear && hit.slot1 >= 1 && hit.slot1 <= kChartSlots) {
            // The range check above must come first, as slot1 is the index here.
            const CalcChartSlot& chart = ChartSlot(hit.slot1);
            const int column = SelectionColumnOf(chart);
            if (hit.house == 1 && chart.Cusp1IsAscendant != 0 &&
                DisplayedPoints.Selected(ptAscendant, column)) {
                hit.kind = whPoint;
                hit.point1 = ptAscendant;
            } else if (hit.house == 10 && chart.Cusp10IsMC != 0 &&
                       DisplayedPoints.Selected(ptMC, column)) {
                hit.kind = whPoint;
                hit.point1 = ptMC;
            }
        }
        WheelHit first;
        // The remembered press is judged again only when the current one is on a point; otherwise
        // the pair fails whatever the first was.
        if (hit.kind == whPoint)
            press(remembered, first);
        // The same point in two different slots is still a pair; only the same point of the same
        // slot is refused.
        if (hit.kind != whPoint || first.kind != whPoint ||
            (first.point1 == hit.point1 && first.slot1 == hit.slot1))
            return false;
        // The remembered press comes first.
        hit.kind = whGridCell;
        // The current press must move to the second place before the first place is overwritten
        // below.
        hit.point2 = hit.point1;
        hit.slot2 = hit.slot1;
        hit.point1 = first.point1;
        hit.slot1 = first.slot1;
        // The earlier call saw the current press alone, so the type has to be worked out again for
        // the two together.
        classify();
    }
    // For a pair, house, sign and longitude remain those of the current press.
    InterpSelection = {hit.point1, hit.point2, hit.house, hit.sign, hit.longitude,
                       0,          hit.slot1,  hit.slot2, hit.kind};
    CurrentInterpsWindow().ShowInterps();
    return true;
}

WheelPress PressOnWheels(WheelMouseForm& form, int window, WheelClickPoint at, std::int64_t now,
                         SecondClickWait& wait, DialState& dial)
{
    WheelHit hit;
    // The dial state outlives this call, so an old move must be cleared before the press is
    // judged.
    dial.moved = 0;
    const auto x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    HandleWheelMouse(form, window, x, y, 6, 5, WheelMouseOptionsNow(), hit, dial);
    WheelPress press;
    press.pointerMoved = dial.moved != 0;
    // A pointer move is still reported here, but the wait stays unarmed.
    if (hit.kind != whPoint)
        return press;
    press.onPoint = true;
    press.point = hit.point1;
    wait.Press(x, y, now, true);
    return press;
}

} // namespace zn
