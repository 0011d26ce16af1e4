// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_steps.h"

#include <utility>

#include "platform/program_state.h"

namespace zn {

// Keeps the replay's window callbacks and output devices as two statics built on first use, handed
// out by reference so that callers share one copy.
TaskOutputWindows& InstalledTaskOutputWindows()
{
    static TaskOutputWindows windows;
    return windows;
}

void InstallTaskOutputWindows(TaskOutputWindows windows)
{
    InstalledTaskOutputWindows() = std::move(windows);
}

TaskOutputDevices& TaskOutputDevicesInUse()
{
    static TaskOutputDevices devices;
    return devices;
}

void ResetTaskOutputDevices()
{
    TaskOutputDevicesInUse() = TaskOutputDevices{};
}

// Assigning an empty set drops the installed callbacks together with whatever they captured.
ZN_PROGRAM_STATE_RESET(kResetUi + 90, TaskOutputSteps, [] {
    ResetTaskOutputDevices();
    InstallTaskOutputWindows({});
});

} // namespace zn
