// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "ui/database/chart_db_commands.h"

namespace zn {

// "Add to &Birthday Reminders...": every selected chart with birth data of
// its own becomes a reminder (a reminder of the same birthday and name is
// written again, its last-dismissed date reset). The number added; the
// window's current record becomes the last selected row's.
std::int32_t AddChartsToBirthdayReminders(ChartDbModel& model, const ChartDbSelection& selection);

} // namespace zn
