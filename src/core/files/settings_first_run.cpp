// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/settings_first_run.h"

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/record_io.h"

namespace zn {

// Prepares the user's settings file from an older version's file or the installation's copy, and
// sets its marks. AdoptOlderSettings copies the bytes unchanged, trying zenthra8.ini first; when a
// file it finds cannot be read, it gives up without trying the next. The other functions work on
// single keys, mostly through the accesses of settings_access.
bool AdoptOlderSettings(const std::string& settingsFolder)
{
    if (FileExistsCaseInsensitive(settingsFolder + kSettingsFileName))
        return false;
    for (const char* older : {"zenthra8.ini", "zenthra7.ini"}) {
        const std::string found = ResolveCaseInsensitive(settingsFolder + older);
        if (!FileExistsCaseInsensitive(found))
            continue;
        std::string bytes;
        if (!ReadWholeFile(found, bytes))
            return false;
        return WriteFileAtomically(settingsFolder + kSettingsFileName, bytes);
    }
    return false;
}

bool FirstRunCopy(const std::string& systemCopy, const std::string& userFile)
{
    // Text that is not a number also reads as 0 and stops the copy.
    if (ReadSettingValue(kFirstRunKey, userFile) == 0)
        return false;
    if (!CopyMissingIniEntries(systemCopy, userFile))
        return false;
    // The installation's data path is no setting of the user's.
    ProfileFile user(userFile);
    if (!user.Has(kSystemDataPathKey.section, kSystemDataPathKey.key))
        return true;
    user.DeleteKey(kSystemDataPathKey.section, kSystemDataPathKey.key);
    return user.Save();
}

void MarkAdoptedSettings(const std::string& userFile, const std::string& programFolder)
{
    // With -1 stored, a later FirstRunCopy passes its first check.
    WriteSettingValue(kFirstRunKey, -1, userFile);
    WriteIniString(kMainSection, "MainBackGraphicFile", programFolder + "ZN9Back.svg", userFile);
}

bool WriteVersionMark()
{
    return WriteSettingValue(kVersionMarkKey, kVersionMark, MainSettingsFile);
}

} // namespace zn
