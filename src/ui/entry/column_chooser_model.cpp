// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/column_chooser_model.h"

#include "ui/common/dialog_state.h"

#include <algorithm>
#include <utility>

namespace zn {

std::array<ColumnChoiceFlag, kLastChartColumnType + 1> ColumnChoiceFlags{};
ListColumnLayout ChosenListColumns;

void SetChartDatabaseColumnFlags()
{
    ColumnChoiceFlags = {};
    ColumnChoiceFlags[ccName].Fixed = true;
    ColumnChoiceFlags[ccFile].NotOffered = true;
    ColumnChoiceFlags[ccFolder].NotOffered = true;
}

void SetFoundChartsColumnFlags()
{
    ColumnChoiceFlags = {};
}

namespace {

bool ValidType(int type)
{
    return type >= 0 && type <= kLastChartColumnType;
}

} // namespace

void ColumnChooserModel::Form_Load()
{
    working_ = ChosenListColumns;
    Items.clear();
    std::array<bool, kLastChartColumnType + 1> listed{};
    for (const ListColumn& column : working_.Columns) {
        Items.push_back({ChartColumnHeader(column.Type), column.Type, true});
        if (ValidType(column.Type))
            listed[static_cast<size_t>(column.Type)] = true;
    }
    for (int type = 0; type <= kLastChartColumnType; ++type)
        if (!listed[static_cast<size_t>(type)] &&
            !ColumnChoiceFlags[static_cast<size_t>(type)].NotOffered)
            Items.push_back({ChartColumnHeader(type), type, false});
    lstColumns_Click(Items.empty() ? -1 : 0);
}

bool ColumnChooserModel::Fixed(int index) const
{
    const int type = Items[static_cast<size_t>(index)].Type;
    return ValidType(type) && ColumnChoiceFlags[static_cast<size_t>(type)].Fixed;
}

void ColumnChooserModel::lstColumns_Click(int index)
{
    Current = index >= 0 && index < static_cast<int>(Items.size()) ? index : -1;
    const int last = static_cast<int>(Items.size()) - 1;
    if (Current < 0) {
        UpEnabled = DownEnabled = ShowEnabled = HideEnabled = false;
        return;
    }
    UpEnabled = !Fixed(Current) && Current > 0 && !Fixed(Current - 1);
    DownEnabled = !Fixed(Current) && Current < last && !Fixed(Current + 1);
    ShowEnabled = !Items[static_cast<size_t>(Current)].Shown;
    HideEnabled = Items[static_cast<size_t>(Current)].Shown;
}

void ColumnChooserModel::btnShow_Click()
{
    if (Current < 0)
        return;
    Items[static_cast<size_t>(Current)].Shown = true;
    lstColumns_Click(Current);
}

void ColumnChooserModel::btnHide_Click()
{
    if (Current < 0)
        return;
    Items[static_cast<size_t>(Current)].Shown = false;
    lstColumns_Click(Current);
}

void ColumnChooserModel::Move(int to)
{
    std::swap(Items[static_cast<size_t>(Current)], Items[static_cast<size_t>(to)]);
    lstColumns_Click(to);
}

void ColumnChooserModel::btnUp_Click()
{
    lstColumns_Click(Current);
    if (UpEnabled)
        Move(Current - 1);
}

void ColumnChooserModel::btnDown_Click()
{
    lstColumns_Click(Current);
    if (DownEnabled)
        Move(Current + 1);
}

void ColumnChooserModel::btnOK_Click()
{
    // Each width stays with its column type, wherever the column has moved
    // and whatever was hidden before it.
    ListColumnLayout chosen;
    for (const ColumnChooserItem& item : Items) {
        if (!item.Shown)
            continue;
        int width = 0;
        for (const ListColumn& column : working_.Columns)
            if (column.Type == item.Type) {
                width = column.Width;
                break;
            }
        if (width < kNarrowestColumn)
            width = ChartColumnDefaultWidth(item.Type);
        chosen.Columns.push_back({item.Type, width});
    }
    ChosenListColumns = chosen;
    Form_Unload();
    DialogCancelled = false;
}

void ColumnChooserModel::Form_Unload()
{
    DialogCancelled = true;
}

} // namespace zn
