// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/startup_script.h"

#include <sys/stat.h>

#include "platform/paths.h"

namespace zn {

// Names the startup script inside the program folder and tests a script's file type, owner and
// write permissions against that folder.
std::string StartupScriptPath(const std::string& programFolder)
{
    return WithTrailingSlash(programFolder) + "script_init.sh";
}

bool StartupScriptIsTrusted(const std::string& scriptPath, const std::string& programFolder)
{
    struct stat script {};
    struct stat folder {};
    // lstat judges the name itself, so a link fails the regular-file test even when it points to a
    // regular file.
    if (::lstat(scriptPath.c_str(), &script) != 0 || !S_ISREG(script.st_mode))
        return false;
    if (::stat(programFolder.c_str(), &folder) != 0)
        return false;
    const bool ownedByInstaller = script.st_uid == 0 || script.st_uid == folder.st_uid;
    const bool othersMayWrite = (script.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return ownedByInstaller && !othersMayWrite;
}

} // namespace zn
