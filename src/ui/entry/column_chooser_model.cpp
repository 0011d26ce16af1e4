// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/column_chooser_model.h"

#include "ui/common/dialog_state.h"

#include <algorithm>

namespace zn {

// Turns the layout in ChosenListColumns into rows that can be marked and reordered, and on OK
// turns the rows back into a layout. Both globals must be filled before Form_Load runs, since it
// copies the layout into working_ and reads the flags row by row. btnOK_Click takes the widths
// from that copy, so ChosenListColumns stays untouched until OK.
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
    Rows.clear();
    // A type outside the flag table still gets its row, but never as fixed.
    const auto fixed = [](int type) {
        return ValidType(type) && ColumnChoiceFlags[static_cast<size_t>(type)].Fixed;
    };
    std::array<bool, kLastChartColumnType + 1> listed{};
    for (const ListColumn& column : working_.Columns) {
        Rows.push_back({ChartColumnHeader(column.Type), column.Type, true, fixed(column.Type)});
        if (ValidType(column.Type))
            listed[static_cast<size_t>(column.Type)] = true;
    }
    // NotOffered is tested only here, so it cannot hide a type the layout already holds.
    for (int type = 0; type <= kLastChartColumnType; ++type)
        if (!listed[static_cast<size_t>(type)] &&
            !ColumnChoiceFlags[static_cast<size_t>(type)].NotOffered)
            Rows.push_back({ChartColumnHeader(type), type, false, fixed(type)});
    lstColumns_Click(Rows.empty() ? -1 : 0);
}

void ColumnChooserModel::btnOK_Click()
{
    // Each width stays with its column type, wherever the column has moved
    // and whatever was hidden before it.
    ListColumnLayout chosen;
    for (const OrderedChoice& item : Rows) {
        if (!item.Shown)
            continue;
        int width = 0;
        for (const ListColumn& column : working_.Columns)
            if (column.Type == item.Id) {
                width = column.Width;
                break;
            }
        // A type absent from working_ still has width 0 here and so takes its default.
        if (width < kNarrowestColumn)
            width = ChartColumnDefaultWidth(item.Id);
        chosen.Columns.push_back({item.Id, width});
    }
    ChosenListColumns = chosen;
    Form_Unload();
    DialogCancelled = false;
}

} // namespace zn
