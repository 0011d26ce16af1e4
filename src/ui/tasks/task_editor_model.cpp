// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_editor_model.h"

#include <algorithm>

#include "calc/dynamic/dynamic_request.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/tables/resource_strings.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_names.h"
#include "platform/message_service.h"
#include "ui/tasks/task_replay.h"

namespace zn {

namespace {

// The chart name inside a step's ChartRecord: its ChartDetails start at 4,
// the name is their first 50 characters.
constexpr std::size_t kChartNameAt = 4;
constexpr std::size_t kChartNameChars = 50;
// The report duration of a dynamic request block: an Int16 amount, then the
// packed period code.
constexpr std::size_t kDurationAt = 8;
constexpr std::size_t kPeriodCodeAt = 10;

std::string StepChartName(const TaskStep& step)
{
    return TaskText(std::string_view(step.ChartRec).substr(kChartNameAt, kChartNameChars));
}

// The field is cut out, rewritten and put back over the same 50 characters, so the bytes in front
// of it stay as they are. What follows keeps its place only while SetTaskText leaves the field at
// its own length.
void SetStepChartName(TaskStep& step, const std::string& name)
{
    std::string field = step.ChartRec.substr(kChartNameAt, kChartNameChars);
    SetTaskText(field, name);
    step.ChartRec.replace(kChartNameAt, kChartNameChars, field);
}

} // namespace

// The low byte comes first: the bytes 0x2C 0x01 give 300, and 0xFF 0xFF give -1. Both pass through
// unsigned char, because a negative char would be sign-extended and spoil the other half of the
// number.
std::int16_t TaskDurationAmount(const TaskStep& step)
{
    const auto lo = static_cast<unsigned char>(step.DynRequest[kDurationAt]);
    const auto hi = static_cast<unsigned char>(step.DynRequest[kDurationAt + 1]);
    return static_cast<std::int16_t>(lo | (hi << 8));
}

std::uint8_t TaskDurationCode(const TaskStep& step)
{
    return static_cast<std::uint8_t>(step.DynRequest[kPeriodCodeAt]);
}

// The counterpart of the two readers above. Going through an unsigned 16-bit value lets a negative
// amount split cleanly: -1 becomes 0xFFFF and is stored as two 0xFF bytes.
void SetTaskDuration(TaskStep& step, std::int16_t amount, std::uint8_t code)
{
    const auto bits = static_cast<std::uint16_t>(amount);
    step.DynRequest[kDurationAt] = static_cast<char>(bits & 0xFF);
    step.DynRequest[kDurationAt + 1] = static_cast<char>(bits >> 8);
    step.DynRequest[kPeriodCodeAt] = static_cast<char>(code);
}

// The list is held by reference and edited directly, so it must outlive the model. Nothing is read
// from it here; Open fills the view and takes the snapshot that Changed and Cancel depend on.
TaskEditorModel::TaskEditorModel(TaskList& list, DateRuleEditor::Clock now)
    : list_(list), dates_(std::move(now))
{
    // The editor previews a rule against its own date-time: the step's
    // entered date stands for the chart a relative rule will meet at replay.
    dates_.SetPreviewRadix(std::nullopt);
}

void TaskEditorModel::Open()
{
    v_ = TaskEditorView{};
    selected_ = 0;
    v_.title = TaskText(list_.header.Name);
    v_.description = TaskText(list_.header.Description);
    // This comes before a step is selected, because ShowStep limits the step's chart number to the
    // baseChartMax that is set here.
    ShowBaseCharts();
    FillLines();
    if (!v_.lines.empty())
        SelectStep(0);
    else
        ShowStep();
    // Last on purpose: showing the first step may already have limited its chart number or renamed
    // its event, and such adjustments must not count as edits of the user.
    TakeSnapshot();
}

// Step numbers start at 1 and selected_ is 0 when there is none. The pointer leads into the list's
// own steps, so it is no longer valid once DeleteStep has replaced them.
TaskStep* TaskEditorModel::Selected()
{
    if (selected_ < 1 || selected_ > list_.StepCount())
        return nullptr;
    return &list_.Step(selected_);
}

bool TaskEditorModel::DateFrameKind(int kind) const
{
    switch (kind) {
    case TaskCalculate:
    case TaskDynamicReport:
    case TaskTimemap:
    case TaskGraphicEphemeris:
    case TaskCastChart:
        return true;
    default:
        return false;
    }
}

// Rebuilds a line for each step and drops the list's selection, but leaves selected_ alone; the
// callers select a step or show the empty state afterwards.
void TaskEditorModel::FillLines()
{
    v_.lines.clear();
    for (int n = 1; n <= list_.StepCount(); ++n)
        v_.lines.push_back(TaskStepDescription(list_.Step(n)));
    v_.listIndex = -1;
}

void TaskEditorModel::ShowBaseCharts()
{
    v_.baseChartsLabel = "Base Charts: " + std::to_string(list_.header.BaseChartCount);
    // At least 1, so that the range from 1 to the maximum, to which chart numbers are limited, is
    // never empty.
    v_.baseChartMax = std::max(1, HighestTaskChart(list_));
}

void TaskEditorModel::SelectStep(int listIndex)
{
    // An index without a line, such as the -1 of a list that has no current row, leaves the
    // present selection standing.
    if (listIndex < 0 || listIndex >= static_cast<int>(v_.lines.size()))
        return;
    v_.listIndex = listIndex;
    selected_ = listIndex + 1;
    v_.deleteEnabled = true;
    ShowStep();
}

void TaskEditorModel::ShowStep()
{
    TaskStep* step = Selected();
    // With no step the kind is -1. The code below reads the step without a null check wherever a
    // kind matched, so no task kind may have that number.
    const int kind = step ? step->Kind : -1;

    v_.saveEnabled = kind == TaskSaveChart;
    // Any ParamC other than 0 shows as option 1. For other kinds of step the index shown last
    // stays, behind a disabled frame.
    v_.saveIndex = v_.saveEnabled ? (step->ParamC == 0 ? 0 : 1) : v_.saveIndex;

    v_.durationVisible =
        kind == TaskDynamicReport || kind == TaskTimemap || kind == TaskGraphicEphemeris;
    if (v_.durationVisible) {
        v_.periodText = std::to_string(TaskDurationAmount(*step));
        std::uint8_t unit = 0;
        // The part put into keptHighNibble_ is not shown. DurationUnitClick packs it back in, so
        // that a change of unit carries it over.
        SplitPeriodCode(TaskDurationCode(*step), unit, keptHighNibble_);
        // A unit above 2 has no option, so none is checked; the step keeps its code until a unit
        // is clicked.
        v_.durationUnit = unit <= 2 ? unit : -1;
    }

    v_.dateFrameEnabled = DateFrameKind(kind);
    if (step)
        dates_.Load(step->Rule);
    if (v_.dateFrameEnabled) {
        v_.timeText = TimeRecordText(dates_.Rule().dateTime);
        v_.timeEnabled = true;
        const std::int16_t highest = static_cast<std::int16_t>(v_.baseChartMax);
        // A chart number the task does not have would leave a chart-relative
        // rule without a chart at replay.
        step->DateRuleChart = ClampInt(step->DateRuleChart, 1, highest);
        v_.baseChartText = std::to_string(step->DateRuleChart);
        EnableDates();
    } else {
        dates_.Enable(0);
        v_.timeEnabled = false;
        v_.baseChartEnabled = false;
        if (step)
            v_.timeText = TimeRecordText(step->Rule.dateTime);
    }
}

void TaskEditorModel::EnableDates()
{
    // Enabling again with the base just loaded brings the controls in line with this step's rule.
    // The base chart box is open only for base 2.
    dates_.Enable(dates_.Controls().baseIndex);
    v_.baseChartEnabled = dates_.Controls().baseIndex == 2;
    FollowDate();
}

void TaskEditorModel::FollowDate()
{
    TaskStep* step = Selected();
    if (!step || step->Kind != TaskCastChart)
        return;
    const std::string name = StepChartName(*step);
    const std::string renamed = MakeEventChartName(name, dates_.Controls().dateText);
    // The record is written only when the name really changes, while the line in the list is
    // rebuilt either way.
    if (renamed != name)
        SetStepChartName(*step, renamed);
    v_.lines[static_cast<std::size_t>(selected_ - 1)] = TaskStepDescription(*step);
}

void TaskEditorModel::Refresh()
{
    TaskStep* step = Selected();
    if (!step)
        return;
    // The date editor works on its own copy of the rule, so each accepted edit has to be written
    // back here. The rule goes in before FollowDate, which describes the step anew.
    step->Rule = dates_.Rule();
    FollowDate();
}

void TaskEditorModel::OptionClick(int index)
{
    // The editor is loaded with the rule of steps that have no date frame too. Without this test a
    // stray click would write a changed rule into such a step.
    if (!v_.dateFrameEnabled)
        return;
    dates_.OptionClick(index);
    v_.baseChartEnabled = dates_.Controls().baseIndex == 2;
    Refresh();
}

void TaskEditorModel::BackClick(bool ticked)
{
    if (!v_.dateFrameEnabled)
        return;
    dates_.BackClick(ticked);
    v_.baseChartEnabled = dates_.Controls().baseIndex == 2;
    Refresh();
}

void TaskEditorModel::PeriodClick(int entry)
{
    if (!v_.dateFrameEnabled)
        return;
    dates_.PeriodClick(entry);
    Refresh();
}

void TaskEditorModel::AdjustClick(bool ticked)
{
    if (!v_.dateFrameEnabled)
        return;
    dates_.AdjustClick(ticked);
    v_.baseChartEnabled = dates_.Controls().baseIndex == 2;
    Refresh();
}

void TaskEditorModel::AdjustTextChanged(const std::string& text)
{
    if (!v_.dateFrameEnabled)
        return;
    dates_.AdjustTextChanged(text);
    Refresh();
}

void TaskEditorModel::AdjustUnitClick(int entry)
{
    if (!v_.dateFrameEnabled)
        return;
    dates_.AdjustUnitClick(entry);
    Refresh();
}

void TaskEditorModel::DateFocusIn(const std::string& text)
{
    dates_.DateFocusIn(text);
}

bool TaskEditorModel::DateFocusOut(const std::string& text)
{
    // With the date box out of use there is nothing to check, and true lets the focus go.
    if (!v_.dateFrameEnabled || !dates_.Controls().dateEnabled)
        return true;
    // A refused text returns before Refresh, so the step keeps the rule it had.
    if (!dates_.DateFocusOut(text))
        return false;
    Refresh();
    return true;
}

bool TaskEditorModel::TimeFocusOut(const std::string& text)
{
    if (!v_.dateFrameEnabled)
        return true;
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(text, hour, minute, second, error, true);
    if (error)
        return false;
    dates_.SetClockTime(hour, minute, second);
    // The box then shows the time as the rule holds it, in place of what was typed.
    v_.timeText = TimeRecordText(dates_.Rule().dateTime);
    Refresh();
    return true;
}

void TaskEditorModel::BaseChartChanged(const std::string& text)
{
    TaskStep* step = Selected();
    if (!step || !DateFrameKind(step->Kind))
        return;
    // Limited before it is narrowed to 16 bits. With a maximum of 5, an entry of 40000 becomes
    // 32767 and then 5; narrowed directly it would wrap to -25536 and end up as chart 1.
    const int value = std::clamp(DateRuleEditor::WholeNumber(text), 0, 32767);
    step->DateRuleChart =
        ClampInt(static_cast<std::int16_t>(value), 1, static_cast<std::int16_t>(v_.baseChartMax));
    v_.baseChartText = std::to_string(step->DateRuleChart);
    Refresh();
}

bool TaskEditorModel::BoxLeft(std::string_view box, const std::string& text)
{
    if (box == "txtDate")
        return DateFocusOut(text);
    if (box == "txtTime")
        return TimeFocusOut(text);
    // A duration is never refused, so this box falls through to true.
    if (box == "Period")
        PeriodFocusOut(text);
    return true;
}

void TaskEditorModel::PeriodFocusOut(const std::string& text)
{
    TaskStep* step = Selected();
    if (!step || !v_.durationVisible)
        return;
    SetTaskDuration(*step, static_cast<std::int16_t>(DateRuleEditor::WholeNumber(text)),
                    TaskDurationCode(*step));
    // Read back from the step, so the box shows the amount that was stored.
    v_.periodText = std::to_string(TaskDurationAmount(*step));
}

void TaskEditorModel::DurationUnitClick(int unit)
{
    TaskStep* step = Selected();
    if (!step || !v_.durationVisible || unit < 0 || unit > 2)
        return;
    v_.durationUnit = unit;
    SetTaskDuration(*step, TaskDurationAmount(*step), PackPeriodCode(unit, keptHighNibble_));
}

void TaskEditorModel::SaveOptionClick(int index)
{
    TaskStep* step = Selected();
    if (!step || !v_.saveEnabled)
        return;
    v_.saveIndex = index == 0 ? 0 : 1;
    step->ParamC = static_cast<std::uint8_t>(v_.saveIndex);
}

void TaskEditorModel::TitleChanged(const std::string& text)
{
    // The view keeps the text as typed, blanks included, while the field gets it trimmed. A blank
    // at the end of a half-typed title is thus not taken away when the window is filled again.
    v_.title = text;
    // Only a real change touches the field, so typing a title back as it was
    // leaves its bytes (and the snapshot comparison) alone.
    const std::string trimmed = TrimBlanks(text);
    if (trimmed != TaskText(list_.header.Name))
        SetTaskText(list_.header.Name, trimmed);
}

void TaskEditorModel::DescriptionChanged(const std::string& text)
{
    v_.description = text;
    const std::string trimmed = TrimBlanks(text);
    if (trimmed != TaskText(list_.header.Description))
        SetTaskText(list_.header.Description, trimmed);
}

bool TaskEditorModel::DeleteStep()
{
    TaskStep* step = Selected();
    if (!step)
        return false;
    // The charts that the step makes become charts the task must be given,
    // so a deletion may raise the base charts past what a replay can take.
    TaskList after = list_;
    after.steps.erase(after.steps.begin() + (selected_ - 1));
    // The header carries the count apart from the vector, so both are lowered before the copy is
    // counted.
    --after.header.StepCount;
    const bool atLimit = step->NewChart != 0 && list_.header.BaseChartCount >= kTaskMaxCharts;
    // The deletion is tried on the copy first, so a refusal leaves the real list untouched.
    if (atLimit || CountBaseCharts(after) > kTaskMaxCharts) {
        ShowMessage(GetResourceText(200, 79), msg::Exclamation, "Zenthra");
        return false;
    }
    // From here on the step pointer is stale, as the vector it pointed into has been replaced.
    list_.steps = std::move(after.steps);
    list_.header.StepCount = after.header.StepCount;
    // Comes before ShowBaseCharts, so that the label and the maximum are taken from the list in
    // its final state.
    NormaliseTaskCharts(list_);
    ShowBaseCharts();
    FillLines();
    selected_ = 0;
    v_.deleteEnabled = false;
    if (!v_.lines.empty())
        SelectStep(0);
    else
        ShowStep();
    return true;
}

bool TaskEditorModel::Changed() const
{
    if (list_.header != snapshotHeader_)
        return true;
    // Steps are compared in their encoded form. The loop visits just the present steps, so a list
    // that became shorter is left to the header comparison above.
    for (int n = 1; n <= list_.StepCount(); ++n) {
        if (static_cast<std::size_t>(n) > snapshotSteps_.size() ||
            EncodeTaskStep(list_.Step(n)) != EncodeTaskStep(snapshotSteps_[n - 1]))
            return true;
    }
    return false;
}

void TaskEditorModel::Ok()
{
    if (Changed())
        list_.header.Saved = 0;
    // Taken after Saved is cleared, so the accepted state no longer counts as changed.
    TakeSnapshot();
}

bool TaskEditorModel::Cancel()
{
    if (!Changed())
        return true;
    if (ShowMessage(GetResourceText(200, 74), msg::OKCancel | msg::Question, "Zenthra") != msg::OK)
        return false;
    // Only the list is put back. The view still holds the dropped edits, so Open must run before
    // it is shown again.
    list_.header = snapshotHeader_;
    list_.steps = snapshotSteps_;
    return true;
}

void TaskEditorModel::TakeSnapshot()
{
    snapshotHeader_ = list_.header;
    snapshotSteps_ = list_.steps;
}

} // namespace zn
