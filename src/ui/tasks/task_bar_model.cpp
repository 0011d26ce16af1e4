// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_bar_model.h"

#include <filesystem>

#include "core/time/date_text.h"
#include "platform/message_service.h"
#include "ui/tasks/task_startup.h"

namespace zn {

// Runs a task recorder from buttons numbered 1 to 7 and a file menu, without touching any widget
// itself. Two flags, TaskRecording and TaskPaused, hold the state: the code here leaves at most
// one of them set, and neither means idle. Clicks move between these states and change the list,
// while questions, paths and messages go through the host. Opening, starting afresh and closing
// pass ConfirmTasksSaved first, and MenuClick relies on the listing kept by the last MenuItems
// call.
const char* TaskBarModel::ButtonTip(int n)
{
    static const char* const tips[kButtonCount] = {"Open task list from file",
                                                   "Save task list to file",
                                                   "Start recording tasks",
                                                   "Pause recordng",
                                                   "Stop recordng",
                                                   "Run tasks",
                                                   "Edit task list"};
    return n >= 1 && n <= kButtonCount ? tips[n - 1] : "";
}

bool TaskBarModel::ButtonEnabled(int n) const
{
    // While recording, only pause (4) and stop (5) can be clicked; while paused, only resume (3)
    // and stop. The buttons that open, run or edit the list wait until recording ends.
    if (TaskRecording)
        return n == 4 || n == 5;
    if (TaskPaused)
        return n == 3 || n == 5;
    if (n == 1 || n == 3)
        return true;
    return list_.StepCount() > 0 && (n == 2 || n == 6 || n == 7);
}

std::string TaskBarModel::StatusText() const
{
    const std::string count = std::to_string(list_.StepCount());
    if (TaskRecording)
        return "Recording - Tasks: " + count;
    if (TaskPaused)
        return "Paused - Tasks: " + count;
    if (list_.StepCount() == 0)
        return "No tasks to run";
    std::string name = TaskText(list_.header.Name);
    return count + " Tasks: " + name;
}

void TaskBarModel::ButtonClick(int n)
{
    switch (n) {
    case 1:
        if (!ConfirmTasksSaved())
            return;
        OpenTaskFileDialog();
        break;
    case 2:
        SaveTaskFileAs(true);
        break;
    case 3:
        // Resuming keeps the steps so far; a start from idle clears the list, hence the question
        // first.
        if (TaskPaused) {
            TaskPaused = false;
            TaskRecording = true;
        } else {
            if (!ConfirmTasksSaved())
                return;
            ClearTaskList(list_, CurrentDateTimeRecord());
            TaskRecording = true;
            TaskPaused = false;
        }
        break;
    case 4:
        TaskRecording = false;
        TaskPaused = true;
        break;
    case 5:
        TaskRecording = false;
        TaskPaused = false;
        // Steps hold chart ids until recording stops, so this waits for the stop; a pause leaves
        // the ids alone and recording can go on.
        NormaliseTaskCharts(list_);
        break;
    case 6:
        host_.RunTasks();
        break;
    case 7:
        host_.EditTasks();
        break;
    default:
        break;
    }
}

std::vector<std::string> TaskBarModel::MenuItems()
{
    listing_ = ListTaskFiles();
    std::vector<std::string> items;
    for (const TaskFileEntry& entry : listing_) {
        // With 26 or more files the entry at index 25 is "...", which MenuClick answers with the
        // file dialog; with exactly 25 files there is no such entry.
        if (static_cast<int>(items.size()) == kMenuLimit) {
            items.emplace_back("...");
            break;
        }
        items.push_back(entry.file + " - " + entry.name);
    }
    return items;
}

void TaskBarModel::MenuClick(int index)
{
    // Loading replaces the list, so unsaved steps are offered for saving first.
    if (!ConfirmTasksSaved())
        return;
    if (index == kMenuLimit) {
        OpenTaskFileDialog();
        return;
    }
    if (index < 0 || index >= static_cast<int>(listing_.size()))
        return;
    std::string error;
    if (!LoadTaskFile(TasksFolder() + listing_[static_cast<std::size_t>(index)].file, list_, error))
        host_.Message(error);
}

bool TaskBarModel::ConfirmClose()
{
    // The steps recorded so far stay in the list: it is finished as the stop button does it, then
    // offered for saving.
    if (TaskRecording || TaskPaused) {
        if (host_.AskAbandonRecording() != msg::Yes)
            return false;
        TaskRecording = false;
        TaskPaused = false;
        NormaliseTaskCharts(list_);
    }
    return ConfirmTasksSaved();
}

bool TaskBarModel::ConfirmTasksSaved()
{
    if (list_.StepCount() == 0 || list_.header.Saved != 0)
        return true;
    switch (host_.AskSaveTasks()) {
    case msg::Yes:
        // A cancelled file dialog or a failed write also gives false, so the caller leaves the
        // list as it is.
        return SaveTaskFileAs(false);
    case msg::No:
        return true;
    default:
        return false;
    }
}

bool TaskBarModel::SaveTaskFileAs(bool ask)
{
    std::string path = TaskText(list_.header.FilePath);
    if (path.empty() || ask) {
        std::string proposed = TasksFolder() + "MyTasks.tsk";
        if (!path.empty()) {
            const std::filesystem::path p(path);
            // A remembered folder that is gone gives way to the tasks folder: for /old/a.tsk,
            // a.tsk is then offered there.
            proposed = std::filesystem::is_directory(p.parent_path())
                           ? path
                           : TasksFolder() + p.filename().string();
        }
        path = host_.AskSavePath(proposed);
        if (path.empty())
            return false;
    }
    std::string error;
    if (!SaveTaskFile(path, list_, error)) {
        host_.Message(error);
        return false;
    }
    return true;
}

void TaskBarModel::OpenTaskFileDialog()
{
    const std::string path = host_.AskOpenPath(TasksFolder());
    if (path.empty())
        return;
    std::string error;
    if (!LoadTaskFile(path, list_, error)) {
        host_.Message(error);
        return;
    }
    SetLastTaskFile(path);
}

} // namespace zn
