// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/dyn_columns_model.h"

#include <algorithm>
#include <array>

#include "core/basic/vb.h"
#include "ui/common/dialog_state.h"

namespace zn {

namespace {

// Turns a column layout into checkable rows and back. A layout stores only start positions, so
// loading takes a width from two neighbouring starts, and accepting adds the widths up into starts
// again. The slot after the last column holds the end position, which both directions depend on.
int DefaultWidth(int kind)
{
    return RoundEven(DynamicColumnDefaultWidth(kind));
}

} // namespace

void DynColumnsModel::Form_Load(DynamicColumnLayout& layout)
{
    layout_ = &layout;
    Rows.clear();
    const int count = std::clamp<int>(layout.Count, 0, kMaxDynamicReportColumns);
    std::array<bool, kDynamicColumnKindCount> shown{};
    for (int i = 1; i <= count; ++i) {
        const DynamicColumnRecord& column = layout.Columns[static_cast<std::size_t>(i)];
        const int kind = column.Kind;
        // An unknown kind would index outside `shown`, and a repeated one would give two rows with
        // the same id.
        if (kind < 0 || kind >= kDynamicColumnKindCount || shown[static_cast<std::size_t>(kind)])
            continue;
        shown[static_cast<std::size_t>(kind)] = true;
        // The width is the distance to the next column's start (the end
        // position after the last).
        const int next = RoundEven(layout.Columns[static_cast<std::size_t>(i) + 1].Left);
        // An end position of 0 or less counts as missing. A start before its own column gives a
        // negative width, which btnOK_Click replaces because it is under 5.
        const int width = next > 0 ? RoundEven(next - column.Left) : DefaultWidth(kind);
        Rows.push_back({DynamicColumnLongName(kind), kind, true, false, width});
    }
    for (int kind = 0; kind < kDynamicColumnKindCount; ++kind)
        if (!shown[static_cast<std::size_t>(kind)])
            Rows.push_back({DynamicColumnLongName(kind), kind, false, false, DefaultWidth(kind)});
    lstColumns_Click(0);
}

void DynColumnsModel::btnOK_Click()
{
    Form_Unload();
    if (!layout_)
        return;
    DynamicColumnLayout working = *layout_;
    int count = 0;
    float x = kFirstDynamicColumnLeft;
    for (const OrderedChoice& row : Rows) {
        if (!row.Shown || count >= kMaxDynamicReportColumns)
            continue;
        ++count;
        DynamicColumnRecord& column = working.Columns[static_cast<std::size_t>(count)];
        column.Kind = row.Id;
        column.Left = x;
        x += static_cast<float>(row.Width < 5 ? DefaultWidth(row.Id) : row.Width);
    }
    working.Count = count;
    // The end position gives the last column its width at the next load: widths 30 and 40 from x 4
    // store 4, 34 and 74.
    working.Columns[static_cast<std::size_t>(count) + 1].Left = x;
    *layout_ = working;
    DialogCancelled = false;
}

} // namespace zn
