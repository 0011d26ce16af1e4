// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/electional_results_actions.h"

#include "calc/search/electional_search.h"
#include "calc/search/search_criteria.h"
#include "core/files/settings_access.h"
#include "platform/clipboard.h"
#include "ui/search/search_window_doors.h"

namespace zn {

// Turns the results window's commands into work on the found moments. Preview, animate and refine
// ask the derived window for its current position and for the event numbers in list order, then
// leave the calculation to the model functions. Positions count from 1 and 0 means no row, so
// position 3 reads rows[2]. LoadPreviewSettings has to run before StorePreviewSettings, because
// the second hands back the wheel type the first kept.
void ElectionalResultsActions::PreviewCurrentMoment(bool dial)
{
    const int position = CurrentPosition();
    const std::vector<int> rows = RowEvents();
    if (rows.empty() || position == 0)
        return;
    PreviewFoundMoment(rows[static_cast<size_t>(position - 1)], dial);
}

bool ElectionalResultsActions::LoadPreviewSettings()
{
    const bool preview = ReadFormSettingValue(kElectionalResultsForm, "Preview", {}, 0) != 0;
    wheelType_ = CurrentSearchWindowDoors().WheelType();
    return preview;
}

void ElectionalResultsActions::StorePreviewSettings(bool preview)
{
    WriteFormSettingValue(kElectionalResultsForm, "Preview", preview ? 1 : 0);
    if (preview)
        CurrentSearchWindowDoors().ClosePreview();
    CurrentSearchWindowDoors().SetWheelType(wheelType_);
}

void ElectionalResultsActions::btnOpen_Click()
{
    if (RowEvents().empty())
        return;
    // Slot 0 asks for a new chart in the list, so three selected rows give three charts.
    for (int n : SelectedEvents())
        CalcFoundMomentChart(n, 0);
    UnloadCriteriaEditor();
    CloseResults();
}

void ElectionalResultsActions::btnAnimate_Click()
{
    const int position = CurrentPosition();
    const std::vector<int> rows = RowEvents();
    if (rows.empty() || position == 0)
        return;
    AnimateFoundMoment(rows[static_cast<size_t>(position - 1)]);
}

void ElectionalResultsActions::btnRefine_Click()
{
    const int position = CurrentPosition();
    const std::vector<int> rows = RowEvents();
    if (rows.empty() || position == 0)
        return;
    RefinedPeriodTexts period;
    if (!RefinedSearchPeriod(position, rows, period))
        return;
    // The period is held as text of its own by now and does not depend on the rows of the window
    // that closes next.
    RefineInCriteriaEditor(period);
    CloseResults();
}

std::string ElectionalResultsActions::CopyResultsToClipboard()
{
    // The event lines follow the order of FoundEvents, not the sorted rows.
    const std::string text =
        ElectionalResultsText(CriteriaLine(), StatusLine(), TheElectionalSearchSpec, FoundEvents);
    CurrentClipboard().SetText(text);
    return text;
}

void ElectionalResultsActions::btnCopy_Click()
{
    CopyResultsToClipboard();
}

} // namespace zn
