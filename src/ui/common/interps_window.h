// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace zn {

// The item whose interpretation the Interpretations window shows: points
// (extra ring points + 100), house and sign 1..12, the longitude, a sub-item,
// the chart slots and the kind of wheel hit that chose it.
struct InterpSelectionRecord {
    std::int16_t point1 = 0, point2 = 0;
    std::int16_t house = 0, sign = 0;
    double longitude = 0;
    std::int16_t subItem = 0;
    std::int16_t slot1 = 0, slot2 = 0;
    std::int16_t kind = 0;
};
extern InterpSelectionRecord InterpSelection;
// The interpretation kind of the chart or pair (ClassifyChartPair), which
// picks the interpretation file.
extern std::int16_t CurrentInterpType;

// The Interpretations window: shows InterpSelection, restored when
// minimised, modeless. Installed by the window itself; until it is, showing
// does nothing; tests install a recording stand-in.
class InterpsWindow {
  public:
    virtual ~InterpsWindow() = default;
    virtual void ShowInterps() = 0;
};
void InstallInterpsWindow(std::shared_ptr<InterpsWindow> window);
InterpsWindow& CurrentInterpsWindow();

} // namespace zn
