// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The start-up task file: a name without a folder is taken from the Tasks
// folder; empty when `autoFile` is empty.
std::string StartupTaskPath(const std::string& autoFile, const std::string& tasksFolder);

} // namespace zn
