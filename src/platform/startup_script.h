// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The installation's start-up script, "script_init.sh" in the program folder,
// is run only when nobody but its installer could have put it there: a
// regular file (not a link) owned by root or by the owner of the program
// folder, and writable by neither group nor others.
std::string StartupScriptPath(const std::string& programFolder);
bool StartupScriptIsTrusted(const std::string& scriptPath, const std::string& programFolder);

} // namespace zn
