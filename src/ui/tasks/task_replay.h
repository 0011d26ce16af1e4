// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/tasks/task_list.h"

namespace zn {

// Task charts 1..15 of one replay pass (entry 0 unused).
using TaskChartTable = std::array<std::int16_t, kTaskMaxCharts + 1>;

// What a replay pass needs of the program. A step that fails returns false
// with the error, which ends its pass.
class TaskReplayServices {
  public:
    virtual ~TaskReplayServices() = default;
    // Chart ids of the selected charts of the main list, in list order.
    virtual std::vector<std::int16_t> SelectedChartIds() = 0;
    virtual void Message(const std::string& text, const std::string& title) = 0;
    // The multi-wheel selection for a task whose base charts are not all
    // selected: its caption and one line per base chart. Its OK runs one
    // pass through `runPass` with the chosen ids; Cancel runs none.
    using PassRunner = std::function<void(const std::vector<std::int16_t>&)>;
    virtual void ChooseCharts(const std::string& caption, const std::vector<std::string>& lines,
                              int count, const PassRunner& runPass) = 0;
    virtual bool PerformStep(TaskStep& step, TaskChartTable& charts, std::string& error) = 0;
    virtual void RefreshMainList() {}
};

// The one-line text of a step.
std::string TaskStepDescription(const TaskStep& step);
std::string TaskKindCaption(int kind);
std::string DestinationName(int destination);

// Groups the selected charts by the task's base chart count and runs one
// pass per group; too few charts opens the chart choice instead.
void RunTaskList(const TaskList& list, TaskReplayServices& services);
// One pass over every step with the given base charts (entry i-1 is base
// chart i). Returns false when a step ended the pass.
bool PerformTaskPass(const TaskList& list, const std::vector<std::int16_t>& baseCharts,
                     TaskReplayServices& services);

// The moment a replayed Cast chart takes: the rule's result against the base
// date; for a rule relative to the present, moved from the computer's zone
// into the default zone (hours west positive), so that the chart cast at the
// default place shows the clock time there, the rule's period and
// adjustment kept.
DateTimeRecord ReplayCastMoment(const DateRule& rule, const DateTimeRecord& baseDate,
                                const DateTimeRecord& now, float computerZoneHours,
                                float defaultZoneHours);

// The replay against the program's own services.
TaskReplayServices& ProgramTaskServices();

// What the program's services read of windows this folder cannot reach: the
// selected charts of the main list, the derived-chart window's relocation
// option as it was last left, and the report window's redraw mark. The main
// window installs them; unset, nothing is selected, relocation is off and no
// report is marked.
struct TaskReplayHooks {
    std::function<std::vector<std::int16_t>()> selectedCharts;
    std::function<bool()> subsidiaryRelocation;
    std::function<void()> markReportRedraw;
};
void SetTaskReplayHooks(TaskReplayHooks hooks);
// How Save and Restore Settings steps save and restore the whole settings
// with what the windows keep of them (display options, fonts, colour
// schemes), as the Preferences commands do; unset, the settings table alone.
void SetTaskSettingsCommands(std::function<bool()> save, std::function<void()> load);
void SetTaskChartSelection(std::function<std::vector<std::int16_t>()> source);
// The multi-wheel window in task mode, installed by the main window once it
// has made that window; unset, a task short of charts runs nothing.
using TaskChartChooser =
    std::function<void(const std::string& caption, const std::vector<std::string>& lines,
                       const TaskReplayServices::PassRunner& runPass)>;
void SetTaskChartChooser(TaskChartChooser chooser);

} // namespace zn
