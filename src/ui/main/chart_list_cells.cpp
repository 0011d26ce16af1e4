// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_list_cells.h"

#include <cstdint>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/text/path_text.h"
#include "data/chartfiles/chart_columns.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"

namespace zn {

namespace {

constexpr int kCommentColumn = 17;
constexpr int kLastSlotColumn = 18;

// The comment a chart file holds for a chart by its comment reference;
// empty when the chart was never saved or its file cannot be opened.
std::string SavedChartComment(const std::string& path, std::int32_t link)
{
    if (path.empty() || link <= 0)
        return {};
    std::int32_t count = 0;
    int file = OpenChartFile(path, count, false, true);
    if (file == 0)
        return {};
    const int kind = CurrentChartFileKind;
    CloseChartFile(kind, file);
    return ReadChartComment(kind, NameWithoutExtension(path) + ".chm", link);
}

} // namespace

std::string ChartListCellText(int kind, int slot)
{
    const CalcChartSlot& s = ChartSlot(slot);
    if (kind == kCommentColumn)
        return ChartFieldText(kind, s.Chart, SavedChartComment(s.SavedFile, s.Chart.CommentLink));
    if (kind < 0 || kind > kLastSlotColumn)
        return ChartFieldText(kind, s.Chart, std::string());
    return ChartListColumnText(kind, slot);
}

std::vector<std::string> ChartListRowCells(const std::vector<int>& kinds, int slot)
{
    std::vector<std::string> cells;
    cells.reserve(kinds.size());
    for (int kind : kinds)
        cells.push_back(ChartListCellText(kind, slot));
    return cells;
}

} // namespace zn
