// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/database/chart_db_commands.h"

namespace zn {

// What the commands of the chart database window's action menu ask of the
// window that shows them.
class ChartDbMenuHost {
  public:
    virtual ~ChartDbMenuHost() = default;
    virtual ChartDbModel& Model() = 0;
    virtual ChartDbSelection Selection() const = 0;
    // "&Selected Charts Only" is checked.
    virtual bool SelectedChartsOnly() const = 0;
    virtual void Relist(std::int32_t position) = 0;
    virtual void mnuSel_Click(int k) = 0;
    virtual void mnuFind_Click(int k) = 0;
    virtual void DeleteCharts(int index) = 0;
    // The merge window, with the chart file at path as the destination.
    virtual void ShowMergeCharts(const std::string& path) = 0;
};

// One item of the action menu: its object name, caption and group (0 print,
// 1 delete, 2 find, 3 send; only one group shows at a time), and what it
// runs (nothing for a separator).
struct ChartDbMenuRow {
    const char* name;
    const char* caption;
    int group;
    void (*run)(ChartDbMenuHost& host);
    bool separator = false;
    bool checkable = false;
};
std::span<const ChartDbMenuRow> ChartDbActionMenu();

} // namespace zn
