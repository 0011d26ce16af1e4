// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <type_traits>

#include "ui/common/control_builder.h"

namespace zn {

// Keeps the controls a table made in the window's members, taken in the
// table's order: for tables whose controls have no object name to find them
// by (the name would also become their accessible name). A member whose
// control is of another class, or beyond the table's end, is left nullptr,
// so that a table and its list of members that disagree fail at once.
template <class... Control> void TakeInOrder(const PlacedControls& placed, Control*&... members)
{
    std::size_t next = 0;
    const auto take = [&placed, &next](auto*& member) {
        using Wanted = std::remove_reference_t<decltype(*member)>;
        member = next < placed.All().size() ? dynamic_cast<Wanted*>(placed.All()[next]) : nullptr;
        ++next;
    };
    (take(members), ...);
}

} // namespace zn
