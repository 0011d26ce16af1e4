// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/ephemeris_recovery.h"

#include "core/basic/file_open.h"
#include "core/files/file_copy.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_names.h"
#include "core/messages/event_pump.h"
#include "core/messages/user_files_wait.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace zn {

bool EphemerisFolderIsUsersOwn(const std::string& folder)
{
    const std::string path = WithTrailingSlash(folder);
    return !path.empty() && path != WithTrailingSlash(DefaultSwissEphFolder()) &&
           FolderIsOwnAndWritable(path);
}

void RecoverEphemerisFiles(int16_t& mode)
{
    const std::string recovery = FolderPaths[fpRecovery];
    if (!FolderExists(recovery) || !FolderHasFiles(recovery))
        return;
    if (mode == 1) {
        // The installed program's own copy is the installation settings file
        // here; a recovered copy would shadow it through every later update.
        if (FileExists(InstallationSettingsFile()))
            return;
        MakeFolderPath(SystemSettingsFolder());
        CopyFileKeepingTime(recovery + kSettingsFileName,
                            SystemSettingsFolder() + kSettingsFileName);
        return;
    }
    if (mode != 2)
        return;
    // A missing folder is made inside one of the user's; a system folder is
    // left to its package.
    const std::string& target = FolderPaths[fpSwissEph];
    if (FolderExists(target)
            ? !EphemerisFolderIsUsersOwn(target)
            : WithTrailingSlash(target) == WithTrailingSlash(DefaultSwissEphFolder()))
        return;

    UserFilesWait& wait = CurrentUserFilesWait();
    wait.SetBusy(true);
    wait.ShowMessage("Recovering missing Swiss Ephemeris files...");
    const std::string ephe = FolderPaths[fpSwissEph];
    bool ok = FolderExists(ephe) || MakeFolderPath(ephe);
    const FolderEntries entries = ListFolderEntries(recovery);
    // Ephemeris files run to megabytes each: the wait window repaints and
    // the desktop sees a live window between one file and the next.
    for (const std::string& name : entries.files) {
        if (!ok)
            break;
        LetEventsRun();
        if (name != kSettingsFileName)
            ok = CopyFileKeepingTime(recovery + name, ephe + name);
    }
    int32_t copied = 0;
    for (const std::string& sub : entries.folders) {
        if (!ok)
            break;
        LetEventsRun();
        CopyMatchingFiles(recovery + sub + "/", ephe + sub + "/", "*.*", efOverwrite, copied);
    }
    wait.SetBusy(false);
    wait.Close();
}

} // namespace zn
