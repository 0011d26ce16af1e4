// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "data/tasks/task_list.h"

namespace zn {

// What the task bar asks of its window and the rest of the program.
class TaskBarHost {
  public:
    virtual ~TaskBarHost() = default;
    // msg::Yes, msg::No or msg::Cancel to "save the unsaved steps first?".
    virtual int AskSaveTasks() = 0;
    // Yes or No to "abandon the recording?".
    virtual int AskAbandonRecording() = 0;
    // A path to save to (empty: cancelled); `proposed` is the file offered.
    virtual std::string AskSavePath(const std::string& proposed) = 0;
    // A task file to open (empty: cancelled).
    virtual std::string AskOpenPath(const std::string& folder) = 0;
    virtual void RunTasks() = 0;
    virtual void EditTasks() = 0;
    virtual void Message(const std::string& text) = 0;
};

// The host's questions, messages and replay, which need no window of
// their own; the bar's window adds the file choosers and the editor.
class TaskBarPrompts : public TaskBarHost {
  public:
    int AskSaveTasks() override;
    int AskAbandonRecording() override;
    void RunTasks() override;
    void Message(const std::string& text) override;
};

// A task file's path as saved: ".tsk" added when it does not end so.
std::string WithTaskFileSuffix(const std::string& path);

// The rules of the task bar: recording state, buttons, status and menu.
class TaskBarModel {
  public:
    TaskBarModel(TaskList& list, TaskBarHost& host) : list_(list), host_(host) {}

    static constexpr int kButtonCount = 7;
    static constexpr int kMenuLimit = 25;
    static const char* ButtonTip(int n); // 1..7

    bool ButtonEnabled(int n) const;
    std::string StatusText() const;
    bool Blinking() const { return TaskRecording; }
    // Every 500 ms while recording: the status is red on every other tick.
    bool BlinkTick()
    {
        red_ = !red_;
        return red_;
    }
    bool StatusRed() const { return red_ && TaskRecording; }

    void ButtonClick(int n);
    // The task file menu: at most 25 files, then "...".
    std::vector<std::string> MenuItems();
    void MenuClick(int index);
    // False when the user keeps the bar open.
    bool ConfirmClose();
    // False when the user cancelled (nothing was discarded).
    bool ConfirmTasksSaved();
    bool SaveTaskFileAs(bool ask);
    void OpenTaskFileDialog();

  private:
    TaskList& list_;
    TaskBarHost& host_;
    std::vector<TaskFileEntry> listing_;
    bool red_ = false;
};

} // namespace zn
