// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "ui/search/electional_results_model.h"

namespace zn {

// What the electional results window's commands do with the moments its
// rows show, apart from the list that shows them: the window derives from
// this class and supplies its rows, its texts and the criteria editor.
class ElectionalResultsActions {
  public:
    ElectionalResultsActions() = default;
    virtual ~ElectionalResultsActions() = default;
    ElectionalResultsActions(const ElectionalResultsActions&) = delete;
    ElectionalResultsActions& operator=(const ElectionalResultsActions&) = delete;

    // The FoundEvents numbers of the rows in list order, and of the selected.
    virtual std::vector<int> RowEvents() const = 0;
    virtual std::vector<int> SelectedEvents() const = 0;
    std::string CopyResultsToClipboard();

    void btnOpen_Click();
    void btnAnimate_Click();
    void btnRefine_Click();
    void btnCopy_Click();

  protected:
    // The preview of the current row's moment, as a dial or a wheel.
    void PreviewCurrentMoment(bool dial);
    // As the window opens: whether the preview was on; the previews' wheel
    // type is kept in wheelType_ to be given back when it closes.
    bool LoadPreviewSettings();
    // As it closes: the preview switch stored, the preview closed when it
    // was on and the wheel type given back.
    void StorePreviewSettings(bool preview);

    // The position (from 1) of the current row, or of the first selected
    // one when the current row is not selected; 0 for none.
    virtual int CurrentPosition() const = 0;
    // The status and criteria lines as they are shown.
    virtual std::string StatusLine() const = 0;
    virtual std::string CriteriaLine() const = 0;
    // The criteria editor unloaded when it is there, or shown for an
    // electional search of the period.
    virtual void UnloadCriteriaEditor() = 0;
    virtual void RefineInCriteriaEditor(const RefinedPeriodTexts& period) = 0;
    virtual void CloseResults() = 0;

    int wheelType_ = 0;
};

} // namespace zn
