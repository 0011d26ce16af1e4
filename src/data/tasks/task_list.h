// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/tasks/task_step.h"

namespace zn {

// The program's one recorded task: its header and steps 1..StepCount
// (steps[0] is step 1).
struct TaskList {
    TaskListHeader header;
    std::vector<TaskStep> steps;

    TaskStep& Step(int n) { return steps.at(static_cast<std::size_t>(n - 1)); }
    const TaskStep& Step(int n) const { return steps.at(static_cast<std::size_t>(n - 1)); }
    int StepCount() const { return header.StepCount; }
};

// Program-wide task state.
TaskList& CurrentTaskList();
extern bool TaskRecording;
extern bool TaskPaused;
extern bool TaskRunning;

// Empties the list and names it after `now` ("Created <date> <time>").
void ClearTaskList(TaskList& list, const DateTimeRecord& now);
void ClearTaskList();

void StartRecording();
void StopRecording();

// Appends a step of `kind` dated today while recording is on and returns its
// number; 0 when recording is off or the list is full (32767 steps, with a
// message). The caller fills the step through the number, then calls
// CheckRecordedStep.
int RecordTaskStep(int kind);
int RecordTaskStep(TaskList& list, int kind, const DateTimeRecord& today);

// Takes the last recorded step back when it names more than 15 charts or
// would make the task need more than 15 base charts; returns false with a
// message then, so the list keeps what it had.
bool CheckRecordedStep(int stepNumber);
bool CheckRecordedStep(TaskList& list, int stepNumber, std::string& error);

// A window closed while recording, right after the step that opened it,
// marks that step (ParamC 1) so the replay closes the window again: only
// when recording is on and the last step is of one of `kinds`. True when
// it marked the step.
bool MarkLastTaskStepClosed(std::initializer_list<int> kinds);
bool MarkLastTaskStepClosed(TaskList& list, bool recording, std::initializer_list<int> kinds);

// Renumbers the chart references of all steps as task charts 1..K, the base
// charts (used, never created) first, and sets BaseChartCount.
void NormaliseTaskCharts(TaskList& list);
// The number of base charts the steps would need after renumbering.
int CountBaseCharts(const TaskList& list);
int HighestTaskChart(const TaskList& list);

// Reads a task file into a new list and replaces `list` only when the file
// checks out; otherwise `error` names the file and `list` is unchanged.
bool LoadTaskFile(const std::string& path, TaskList& list, std::string& error);
// Shows its message on failure.
bool LoadTaskFile(const std::string& path);
// Writes the list whole (never leaving an old tail); Saved and FilePath
// change only on success.
bool SaveTaskFile(const std::string& path, TaskList& list, std::string& error);
bool SaveTaskFile(const std::string& path);

struct TaskFileEntry {
    std::string file; // name within the folder
    std::string name; // the task's Name
};
// The ".tsk" files of `folder` with their task names, sorted by file name.
std::vector<TaskFileEntry> ListTaskFiles(const std::string& folder);
std::vector<TaskFileEntry> ListTaskFiles();

std::string TasksFolder();

} // namespace zn
