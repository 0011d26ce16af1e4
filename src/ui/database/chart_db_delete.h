// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "ui/database/chart_db_commands.h"

namespace zn {

// The delete group of the chart database's action menu: index 1 deletes the
// selected charts (optionally asking for each), index 2 removes duplicate
// charts. The file is read whole in file order and written back whole in its
// own kind (the old file kept as ".bak"); a file of the oldest kind, which is
// read only, is refused, and a chart, its events or its comment that cannot
// be read stops the command before anything is written.
struct ChartDeleteResult {
    bool Relist = false;       // the file was opened: list it again
    std::int32_t Position = 0; // the list position to select (1-based, 0 the first row)
    std::int32_t Deleted = 0;
};
ChartDeleteResult mnuDel_Click(ChartDbModel& model, const ChartDbSelection& selection, int index);

} // namespace zn
