// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace zn {

// Adds the charts of the given calculated-chart slots that have birth or
// event data of their own (derived charts are passed over) to the birthday
// reminders list, a reminder of the same birthday and name rewritten, and
// says how many were added. The number added.
std::int32_t AddSlotsToBirthdayReminders(const std::vector<int>& slots);

} // namespace zn
