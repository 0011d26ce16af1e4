// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/chart_list_windows.h"

#include <cstddef>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/messages/messages.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Changes the calculated chart list and passes each change on to the windows that show it. The ids
// are held in ChartListIds from element 1 to ChartListCount, with element 0 unused, and the main
// list counts rows the same way while the mirrors count from 0. With no windows registered, the
// pointer is null and only the ids and the count change.
ChartListWindows* g_windows = nullptr;

// Gives the 1-based position, or 0 when the chart is not listed.
int ListPositionOfId(int chartId)
{
    for (int i = 1; i <= ChartListCount; ++i)
        if (ChartListIds[static_cast<std::size_t>(i)] == chartId)
            return i;
    return 0;
}

} // namespace

// Only the pointer is kept, so the object must outlive its registration; null detaches the
// windows.
void SetChartListWindows(ChartListWindows* windows)
{
    g_windows = windows;
}

ChartListWindows* CurrentChartListWindows()
{
    return g_windows;
}

void AddChartToList(int& slot, bool replace, bool select, bool keepSelection)
{
    std::string text, plain;
    ChartListEntryText(slot, text, plain);
    const int chartId = ChartSlot(slot).ChartId;

    // With user-defined points the list stops at exactly 100 charts, for a
    // new row and for a rewritten one alike.
    if (PointCount > 50 && ChartListCount == kMaxListedChartsWithExtraPoints) {
        ShowMessage("No more charts can be added to the Calculated Chart List as you have reached "
                    "the maximum of 100 charts. This maximum is set if your are using any "
                    "Displayed User-Defined Points.",
                    msg::Exclamation, "Maximum Calculated Charts Reached");
        ChartListFull = true;
        return;
    }

    // Rewriting leaves the ids and the count alone, and a chart that is not listed changes no row.
    // Row 3 of the main list is index 2 in the mirrors.
    if (replace) {
        const int position = ListPositionOfId(chartId);
        if (position > 0 && g_windows) {
            g_windows->SetChartRow(position, ChartSlotOfId(chartId));
            g_windows->SetMirrorEntry(position - 1, text, plain);
        }
        if (g_windows)
            g_windows->ProcessEvents();
        return;
    }

    ++ChartListCount;
    // Element 0 is unused, so the vector needs one element more than the count: a fifth chart
    // needs a size of 6.
    if (ChartListIds.size() <= static_cast<size_t>(ChartListCount))
        ChartListIds.resize(static_cast<size_t>(ChartListCount) + 1, 0);
    ChartListIds[static_cast<size_t>(ChartListCount)] = static_cast<std::int16_t>(chartId);
    if (!g_windows)
        return;
    g_windows->AddChartRow(ChartListCount, ChartSlotOfId(chartId));
    // With `keepSelection` the present selection stays and `select` has no effect. Otherwise the
    // selection is cleared even when the new row is not to be selected.
    if (!keepSelection) {
        g_windows->ClearChartSelection();
        if (select) {
            g_windows->SelectChartRow(g_windows->GetChartCount());
            bool found = false;
            const int selected = g_windows->SelectedChartId(found);
            if (found) {
                // `slot` came in as a slot number and leaves as a chart id, so callers must not go
                // on using it as a slot.
                slot = selected;
                g_windows->OnChartClick(selected);
            }
        }
    }
    g_windows->AddMirrorEntry(text, plain);
    g_windows->ProcessEvents();
}

void RemoveFromChartList(int n)
{
    if (n < 1 || n > ChartListCount)
        return;
    // Closes the gap: removing 2 of 4 moves 3 to 2 and 4 to 3. The vector is not shortened, so
    // ChartListCount, not its size, tells where the list ends.
    for (int i = n; i < ChartListCount; ++i)
        ChartListIds[static_cast<size_t>(i)] = ChartListIds[static_cast<size_t>(i) + 1];
    --ChartListCount;
    if (g_windows) {
        g_windows->RemoveChartRow(n);
        g_windows->RemoveMirrorEntry(n - 1);
    }
}

void ClearChartList()
{
    ChartListCount = 0;
    ChartListIds.assign(1, 0);
    if (g_windows)
        g_windows->ClearChartLists();
}

} // namespace zn
