// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/tasks/task_replay.h"

namespace zn {

// At start-up: the task file that "AutoFile" names (a bare name is taken
// from the Tasks folder) is loaded and run; then the task file that
// "LastFile" names, when it exists, is loaded without running, so the user
// goes on with the list of the last session.
void RunStartupTasks(TaskReplayServices& services);

// At the main window's close: a task list with steps that is saved in its
// file is remembered as the last task file.
void RememberLastTaskFile();

// The task file the user opened becomes the last task file.
void SetLastTaskFile(const std::string& path);

} // namespace zn
