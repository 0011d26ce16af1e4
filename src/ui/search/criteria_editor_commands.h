// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/search/criteria_editor_model.h"

namespace zn {

// What the criteria editor's buttons do with its model, apart from the
// window that shows it: the window derives from this class and supplies
// how the model is shown again and the few control states a command reads
// or sets.
class CriteriaEditorCommands {
  public:
    explicit CriteriaEditorCommands(BuilderEnvironment environment);
    virtual ~CriteriaEditorCommands() = default;
    CriteriaEditorCommands(const CriteriaEditorCommands&) = delete;
    CriteriaEditorCommands& operator=(const CriteriaEditorCommands&) = delete;

    CriteriaEditorModel& Model() { return model_; }

    // The handlers.
    void btnAdd_Click();
    void btnReplace_Click();
    void btnAndOr_Click();
    void btnNot_Click();
    void btnBrackets_Click();
    void btnDelete_Click();
    void btnClear_Click();
    void btnCritOpen_Click();
    void btnCritSave_Click();
    void btnFileAdd_Click();
    void btnFileDel_Click();
    void btnFileClear_Click();
    void optFiles_Click(int index);
    void btnOK_Click();
    void btnCancel_Click();
    void txtAspectSet_Click();
    void txtPatternPoints_Click();
    void btnPatterns_Click();

    // File choices (tests hand in their own): chart files to add, and a
    // criteria file to read or write ("" when cancelled).
    std::function<std::vector<std::string>()> chooseChartFiles;
    std::function<std::string(bool save)> chooseCriteriaFile;
    // The aspect set and point selection choosers ("" when cancelled).
    std::function<std::string()> chooseAspectSet;
    std::function<std::string()> choosePatternPoints;
    // The current row of the main window's chart list (0-based, -1 none).
    std::function<int()> currentChartRow;

  protected:
    // The list of conditions, the condition builder and the chart files
    // shown again from the model.
    virtual void ShowList() = 0;
    virtual void ShowBuilder() = 0;
    virtual void ShowFiles() = 0;
    // The period boxes' texts into the model's settings.
    virtual void TakePeriodBoxes() = 0;
    // The focus to the value box, or to a period box (0..3 the start date,
    // start time, end date, end time).
    virtual void FocusValueBox() = 0;
    virtual void FocusPeriodBox(int box) = 0;
    // The current row of the chart file list (-1 none); SelectFileRow
    // makes a row current when the list has any.
    virtual int CurrentFileRow() const = 0;
    virtual void SelectFileRow(int row) = 0;
    // The chosen entry of the radix chart list (-1 none).
    virtual int BaseChartIndex() const = 0;
    virtual void ShowPatternPoints(const std::string& file) = 0;
    virtual void HideEditor() = 0;

    CriteriaEditorModel model_;
};

} // namespace zn
