// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/startup_task.h"

#include "platform/paths.h"

namespace zn {

std::string StartupTaskPath(const std::string& autoFile, const std::string& tasksFolder)
{
    if (autoFile.empty())
        return {};
    // A bare name is appended directly, so `tasksFolder` must end in a slash; other paths only
    // have their slashes converted.
    if (FolderPathOf(autoFile).empty())
        return tasksFolder + autoFile;
    return ToSlashes(autoFile);
}

} // namespace zn
