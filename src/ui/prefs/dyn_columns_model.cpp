// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/dyn_columns_model.h"

#include <algorithm>
#include <array>

#include "core/basic/vb.h"
#include "ui/common/dialog_state.h"

namespace zn {

namespace {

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
        if (kind < 0 || kind >= kDynamicColumnKindCount || shown[static_cast<std::size_t>(kind)])
            continue;
        shown[static_cast<std::size_t>(kind)] = true;
        // The width is the distance to the next column's start (the end
        // position after the last).
        const int next = RoundEven(layout.Columns[static_cast<std::size_t>(i) + 1].Left);
        const int width = next > 0 ? RoundEven(next - column.Left) : DefaultWidth(kind);
        Rows.push_back({DynamicColumnLongName(kind), kind, true, width});
    }
    for (int kind = 0; kind < kDynamicColumnKindCount; ++kind)
        if (!shown[static_cast<std::size_t>(kind)])
            Rows.push_back({DynamicColumnLongName(kind), kind, false, DefaultWidth(kind)});
    lstColumns_Click(0);
}

void DynColumnsModel::lstColumns_Click(int row)
{
    const int rows = static_cast<int>(Rows.size());
    Current = row >= 0 && row < rows ? row : -1;
    UpEnabled = Current > 0;
    DownEnabled = Current >= 0 && Current + 1 != rows;
    ShowEnabled = Current >= 0 && !Rows[static_cast<std::size_t>(Current)].Shown;
    HideEnabled = Current >= 0 && Rows[static_cast<std::size_t>(Current)].Shown;
}

void DynColumnsModel::Move(int to)
{
    if (Current < 0 || to < 0 || to >= static_cast<int>(Rows.size()))
        return;
    std::swap(Rows[static_cast<std::size_t>(Current)], Rows[static_cast<std::size_t>(to)]);
    lstColumns_Click(to);
}

void DynColumnsModel::btnUp_Click()
{
    Move(Current - 1);
}

void DynColumnsModel::btnDown_Click()
{
    Move(Current + 1);
}

void DynColumnsModel::btnShow_Click()
{
    if (Current < 0)
        return;
    Rows[static_cast<std::size_t>(Current)].Shown = true;
    lstColumns_Click(Current);
}

void DynColumnsModel::btnHide_Click()
{
    if (Current < 0)
        return;
    Rows[static_cast<std::size_t>(Current)].Shown = false;
    lstColumns_Click(Current);
}

void DynColumnsModel::btnOK_Click()
{
    Form_Unload();
    if (!layout_)
        return;
    DynamicColumnLayout working = *layout_;
    int count = 0;
    float x = kFirstDynamicColumnLeft;
    for (const DynColumnRow& row : Rows) {
        if (!row.Shown || count >= kMaxDynamicReportColumns)
            continue;
        ++count;
        DynamicColumnRecord& column = working.Columns[static_cast<std::size_t>(count)];
        column.Kind = row.Kind;
        column.Left = x;
        x += static_cast<float>(row.Width < 5 ? DefaultWidth(row.Kind) : row.Width);
    }
    working.Count = count;
    working.Columns[static_cast<std::size_t>(count) + 1].Left = x;
    *layout_ = working;
    DialogCancelled = false;
}

void DynColumnsModel::Form_Unload()
{
    DialogCancelled = true;
}

} // namespace zn
