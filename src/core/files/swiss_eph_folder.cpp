// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/swiss_eph_folder.h"

#include <cstdlib>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "platform/paths.h"

namespace zn {

namespace {

bool HasSwissEphFiles(const std::string& folder)
{
    return !folder.empty() && FileExists(WithTrailingSlash(folder) + "se*.se1");
}

} // namespace

void GetSwissEphPath()
{
    SwissEphInUse = true;
    EphemerisFilesMissing = false;
    const std::string kept =
        FolderPaths[fpSwissEph].empty() ? DefaultSwissEphFolder() : FolderPaths[fpSwissEph];
    std::vector<std::string> tries;
    if (const char* env = std::getenv("SE_EPHE_PATH")) {
        // The library's own convention allows a list separated by ':'.
        std::string list = env;
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            std::string part = list.substr(start, end == std::string::npos ? end : end - start);
            if (!part.empty())
                tries.push_back(WithTrailingSlash(part));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    // An unreachable setting falls back to the default for this run only; the
    // user's setting is left as it is.
    std::string setting = ReadSetting(kSwissEphemPathKey);
    if (!setting.empty())
        tries.push_back(WithTrailingSlash(setting));
    tries.push_back(kept);

    for (const std::string& folder : tries) {
        if (HasSwissEphFiles(folder)) {
            SwissEphFolder = folder;
            FolderPaths[fpSwissEph] = folder;
            return;
        }
    }
    SwissEphFolder = kept;
    FolderPaths[fpSwissEph] = kept;
    EphemerisFilesMissing = true;
}

} // namespace zn
