// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dynamic_view_core.h"

#include <algorithm>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "ui/common/dynamic_run_cancel.h"

namespace zn {

// Turns the window's commands into work on the program's report and on selectedLine_, leaving
// drawing, sorting and button states to virtual methods. UpdateOverlay takes no line, so
// selectedLine_ is set before each call that follows a change.
DynamicReportClass& DynamicViewCore::Report() const
{
    return ProgramDynamicReport();
}

int DynamicViewCore::ReportLines() const
{
    return Report().TranLines();
}

void DynamicViewCore::SelectLine(int line)
{
    selectedLine_ = std::clamp(line, 0, ReportLines());
    EnableLineCommands();
    UpdateOverlay();
}

void DynamicViewCore::HeaderClick(double x)
{
    const int key = drag_.SortKeyAt(DynamicState.DynamicReportColumns, x);
    if (key >= 0)
        SortBy(key);
}

void DynamicViewCore::ChooseColumns()
{
    if (ColumnsChosen())
        RestoreRunColumns();
}

void DynamicViewCore::RedrawKeepingSelection()
{
    // Held across the redraw, so that a change the window's override makes to selectedLine_ does
    // not last.
    const int selected = selectedLine_;
    RedrawDynamicReport(false);
    selectedLine_ = selected;
    UpdateOverlay();
}

void DynamicViewCore::DeleteSelectedLine()
{
    if (deleting_ || running_ || ReportLines() < 1 || selectedLine_ < 1)
        return;
    // Stays set through the redraw, so a second delete arriving meanwhile returns at the check
    // above.
    deleting_ = true;
    const int selected = selectedLine_;
    if (!DeleteDynamicReportLine(selected)) {
        deleting_ = false;
        return;
    }
    RedrawDynamicReport(false);
    selectedLine_ = DynamicSelectionAfterDelete(selected, ReportLines());
    EnableLineCommands();
    UpdateOverlay();
    deleting_ = false;
}

void DynamicViewCore::CopyReport()
{
    CopyProgramReport();
}

void DynamicViewCore::ShowTimeMap()
{
    if (ReportLines() < 1)
        return;
    ShowMessage("The time map is not in this version.", msg::OKOnly | msg::Information,
                kDynamicViewCaption);
}

void DynamicViewCore::ViewEventChart()
{
    if (ShowLineChart(selectedLine_))
        UpdateOverlay();
}

void DynamicViewCore::CancelRun()
{
    DynamicCancelRequested = true;
}

} // namespace zn
