// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/object_points.h"

#include "core/settings/report_settings.h"

namespace zn {

// Guards that change the report's global state for one object and put it back when they end.
// ObjectPointSelection sets the report slots first and then makes its point scope; its destructor
// ends the scope before the slots return. Guards that overlap must therefore end in reverse order.
ObjectPointSelection::ObjectPointSelection(int firstSlot, int secondSlot,
                                           const ReportSettings& settings)
    : first_(ReportChartSlot), second_(ReportSecondSlot)
{
    ReportChartSlot = static_cast<std::int16_t>(firstSlot);
    ReportSecondSlot = static_cast<std::int16_t>(secondSlot != firstSlot ? secondSlot : 0);
    points_.emplace(false, settings);
}

ObjectPointSelection::~ObjectPointSelection()
{
    points_.reset();
    ReportChartSlot = first_;
    ReportSecondSlot = second_;
}

int ObjectPointSelection::SecondShown(int firstSlot, int secondSlot) const
{
    return secondSlot != firstSlot && SuperimposedSlot > 0 ? SuperimposedSlot : firstSlot;
}

OppositePointsExcluded::OppositePointsExcluded(bool active)
{
    if (active)
        ExcludeOppositePoints(1, removed_);
}

OppositePointsExcluded::~OppositePointsExcluded()
{
    // Only points flagged in removed_ are selected again, so an inactive guard changes nothing.
    for (int p = 1; p <= kMaxPoints; ++p)
        if (removed_[static_cast<std::size_t>(p)])
            ReportPointSelection.Select(p, 1, true);
}

float ObjectModulus(float modulus)
{
    return modulus > 0 ? modulus : 360.0f;
}

} // namespace zn
