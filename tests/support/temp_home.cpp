// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/temp_home.h"

#include <cstdlib>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "support/test_env.h"

namespace zn::test {

// Makes a private home folder for one test and, on destruction, resets the folder table and the
// environment before removing the folder.
TempHome::TempHome(const std::string& programFolder) : path_(MakeTempFolder("home"))
{
    PointFoldersAt(path_, programFolder);
}

TempHome::~TempHome()
{
    ResetFolderPaths();
    RestorePrivateEnvironment();
    if (std::getenv("ZN_KEEP_TEST_HOME"))
        return;
    // With an error code, remove_all reports a failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace zn::test
