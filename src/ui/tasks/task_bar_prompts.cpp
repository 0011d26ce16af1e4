// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_bar_model.h"

#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "ui/tasks/task_replay.h"

namespace zn {

// Puts the task bar's questions in message boxes, handing the chosen button straight back, and
// replays the program's current task list with the program's task services.
int TaskBarPrompts::AskSaveTasks()
{
    return ShowMessage(
        "The current tasks are not saved to file. Do you wish to save them before exiting?",
        msg::YesNoCancel | msg::Question, "Zenthra");
}

int TaskBarPrompts::AskAbandonRecording()
{
    return ShowMessage("Recording is still in progress. Do you wish to abandon recording?",
                       msg::YesNo | msg::Exclamation, "Task Recorder");
}

void TaskBarPrompts::RunTasks()
{
    RunTaskList(CurrentTaskList(), ProgramTaskServices());
}

void TaskBarPrompts::Message(const std::string& text)
{
    ShowMessage(text, msg::Exclamation, "Zenthra");
}

// The test minds case: a.tsk stays, a.TSK becomes a.TSK.tsk. An empty path would become .tsk, so a
// cancelled choice must be caught before.
std::string WithTaskFileSuffix(const std::string& path)
{
    return path.ends_with(".tsk") ? path : path + ".tsk";
}

} // namespace zn
