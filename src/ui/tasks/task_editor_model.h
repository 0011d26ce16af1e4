// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/tasks/task_list.h"
#include "ui/common/date_rule_dialog_model.h"

namespace zn {

// What the task editor shows besides the date rule controls.
struct TaskEditorView {
    std::string title;
    std::string description;
    std::string baseChartsLabel; // "Base Charts: n"
    int baseChartMax = 1;        // the base chart up-down's maximum
    std::vector<std::string> lines;
    int listIndex = -1;
    bool deleteEnabled = false;

    bool saveEnabled = false;
    int saveIndex = -1; // 0 the default chart file, 1 ask for a file

    bool durationVisible = false;
    std::string periodText;
    int durationUnit = -1; // 0 days, 1 months, 2 years (shown bold); -1 none

    bool dateFrameEnabled = false;
    std::string timeText;
    bool timeEnabled = false;
    std::string baseChartText;
    bool baseChartEnabled = false;
};

// The rules of the task editor, which edits the program's task list in place
// and keeps a snapshot of it, so that leaving without OK can put back
// everything as it was.
class TaskEditorModel {
  public:
    explicit TaskEditorModel(TaskList& list, DateRuleEditor::Clock now = nullptr);

    void Open();
    const TaskEditorView& View() const { return v_; }
    const DateRuleControls& Dates() const { return dates_.Controls(); }
    int SelectedStep() const { return selected_; }

    // A click in the step list (0-based; -1 none).
    void SelectStep(int listIndex);

    void OptionClick(int index);
    void BackClick(bool ticked);
    void PeriodClick(int entry);
    void AdjustClick(bool ticked);
    void AdjustTextChanged(const std::string& text);
    void AdjustUnitClick(int entry);
    void DateFocusIn(const std::string& text);
    // False when the text is not a date: the focus goes back to the box.
    bool DateFocusOut(const std::string& text);
    bool TimeFocusOut(const std::string& text);
    void BaseChartChanged(const std::string& text);
    void PeriodFocusOut(const std::string& text);
    // The typed box of that object name ("txtDate", "txtTime" or "Period")
    // left with its text, by the rule of that box; false when the text is
    // refused and the focus goes back to the box. Other boxes are passed over.
    bool BoxLeft(std::string_view box, const std::string& text);
    void DurationUnitClick(int unit);
    void SaveOptionClick(int index);
    void TitleChanged(const std::string& text);
    void DescriptionChanged(const std::string& text);

    // False when the deletion was refused (with its message) or no step is selected.
    bool DeleteStep();

    // Whether the header or any step differs from the snapshot.
    bool Changed() const;
    void Ok();
    // Cancel, Escape or the close box: true when the window may close (after
    // putting the snapshot back when the user agreed to drop the changes).
    bool Cancel();

  private:
    TaskStep* Selected();
    bool DateFrameKind(int kind) const;
    void FillLines();
    void ShowBaseCharts();
    void ShowStep();
    void EnableDates();
    // A Cast chart's event name ("Transits ...", "Event of ...") follows the
    // date the rule now gives.
    void FollowDate();
    // Writes the edited rule back into the step.
    void Refresh();
    void TakeSnapshot();

    TaskList& list_;
    DateRuleEditor dates_;
    TaskEditorView v_;
    int selected_ = 0;
    std::uint8_t keptHighNibble_ = 0;
    TaskListHeader snapshotHeader_;
    std::vector<TaskStep> snapshotSteps_;
};

// The report duration that a dynamic request block holds.
std::int16_t TaskDurationAmount(const TaskStep& step);
std::uint8_t TaskDurationCode(const TaskStep& step);
void SetTaskDuration(TaskStep& step, std::int16_t amount, std::uint8_t code);

} // namespace zn
