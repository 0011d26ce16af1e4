// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_startup.h"

#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/shell/startup_task.h"
#include "data/tasks/task_list.h"
#include "platform/paths.h"

namespace zn {

namespace {

// The named file as it exists on disk, found case-insensitively; "" when
// there is none.
std::string ExistingFile(const std::string& path)
{
    // The empty test comes first, so an unset setting never reaches the disk lookup.
    return !path.empty() && FileExistsCaseInsensitive(path) ? ResolveCaseInsensitive(path)
                                                            : std::string();
}

} // namespace

void RunStartupTasks(TaskReplayServices& services)
{
    const std::string autoRun =
        ExistingFile(StartupTaskPath(ReadSetting(kAutoRunTaskFileKey), TasksFolder()));
    // The run depends on a successful load; otherwise the steps of whatever list was current would
    // be replayed.
    if (!autoRun.empty() && LoadTaskFile(autoRun))
        RunTaskList(CurrentTaskList(), services);
    // Done after the automatic run, since this load replaces the current list. Without a last
    // file, the list just run stays current.
    const std::string last = ExistingFile(ToSlashes(ReadSetting(kLastTaskFileKey)));
    if (!last.empty())
        LoadTaskFile(last);
}

void RememberLastTaskFile()
{
    const TaskList& list = CurrentTaskList();
    // An empty or unsaved list leaves the setting as it was, so the earlier file is still
    // remembered.
    if (list.StepCount() > 0 && list.header.Saved != 0)
        SetLastTaskFile(TaskText(list.header.FilePath));
}

void SetLastTaskFile(const std::string& path)
{
    WriteSetting(kLastTaskFileKey, path);
}

} // namespace zn
