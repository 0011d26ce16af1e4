// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/user_files_update.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/basic/file_open.h"
#include "core/files/ephemeris_recovery.h"
#include "core/files/file_copy.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/files/swiss_eph_folder.h"
#include "core/messages/messages.h"
#include "core/messages/user_files_wait.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

// Marks the folders newly created in the current run. UpdateUserFiles clears it, MakeOrReport sets
// it, and FillUserFolders and RetireUpdateList read it.
std::array<bool, kFolderCount> FolderUpdated{};
std::string UpdateListName;
std::string RetiredUpdateListName;

namespace {

namespace fs = std::filesystem;

// The step that fails shows the message itself, so the functions above it only pass the false on
// and the user sees one message per failure.
void ReportFailure(const std::string& detail)
{
    ShowMessage("The user files could not be brought up to date.\r\n\r\n" + detail,
                msg::OKOnly | msg::Exclamation, "Zenthra");
}

bool CopyOrReport(const std::string& from, const std::string& to)
{
    std::string error;
    if (CopyFileKeepingTime(from, to, &error))
        return true;
    ReportFailure("From: " + from + "\r\nTo: " + to + "\r\n\r\n" + error);
    return false;
}

// Modification time in whole seconds, as the file system reports it.
bool FileSeconds(const std::string& path, long long& seconds)
{
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec)
        return false;
    // The epoch is that of the file clock, so the number is only fit for comparison with another
    // result of this function. Fractions are dropped: 10.2 and 10.9 seconds count as equal.
    seconds = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    return true;
}

// The user's file is renamed before the new one is copied, so if the copy fails its contents are
// still there under the backup name.
bool BackUpAndReplace(const std::string& folder, const std::string& name, const std::string& from)
{
    std::string backup = folder + UserFileBackupName(folder, name);
    std::error_code ec;
    fs::rename(folder + name, backup, ec);
    if (ec) {
        ReportFailure("From: " + folder + name + "\r\nTo: " + backup + "\r\n\r\n" +
                      FileErrorDescription(FileErrorNumberOf(ec.value())));
        return false;
    }
    return CopyOrReport(from, folder + name);
}

// Files the user lacks are copied for every folder; files already present are compared by date in
// the settings and charts folders only.
bool TemplateCopy(int index, const std::string& templateFolder)
{
    UserFilesWait& wait = CurrentUserFilesWait();
    const std::string& folder = FolderPaths[index];
    for (const std::string& name : ListMatchingFiles(templateFolder, "*.*")) {
        wait.SetFile(name);
        const std::string from = templateFolder + name;
        // The user's copy may be spelt in another letter case; it is the
        // same file.
        const std::string user = ResolveCaseInsensitive(folder + name);
        if (!DataFileExists(user)) {
            if (!CopyOrReport(from, folder + name))
                return false;
            continue;
        }
        if (index != fpSettings && index != fpCharts)
            continue;
        long long fromTime = 0, userTime = 0;
        if (!FileSeconds(from, fromTime) || !FileSeconds(user, userTime)) {
            ReportFailure("The date of " + user + " cannot be read.");
            return false;
        }
        // A settings file is replaced only by a newer template, a chart by one of any other date.
        // With the template at 100 and the user's file at 200, the settings file stays and the
        // chart is replaced.
        bool replace = index == fpSettings ? fromTime > userTime : fromTime != userTime;
        // The name as the user spells it is passed on, so the new file takes the place of the old
        // one and no second file in another letter case appears beside it.
        if (replace && !BackUpAndReplace(folder, FileNameOf(user), from))
            return false;
    }
    return true;
}

// Having no ephemeris files to copy is not a failure: the settings file alone is then enough for
// true.
bool RecoveryCopy()
{
    UserFilesWait& wait = CurrentUserFilesWait();
    const std::string& recovery = FolderPaths[fpRecovery];
    wait.SetFile(kSettingsFileName);
    if (!CopyOrReport(InstallationSettingsFile(), recovery + kSettingsFileName))
        return false;
    // This call sets the two flags tested next and the fpSwissEph entry read after them, so it has
    // to come first.
    GetSwissEphPath();
    if (!SwissEphInUse || EphemerisFilesMissing)
        return true;
    const std::string& ephe = FolderPaths[fpSwissEph];
    // A recovery copy only helps a folder the user can lose files from and
    // write back into; the packaged system folder is neither, and copying
    // it would put tens of megabytes into every user's Documents.
    if (!EphemerisFolderIsUsersOwn(ephe))
        return true;
    const FolderEntries entries = ListFolderEntries(ephe);
    for (const std::string& name : entries.files) {
        wait.SetFile(name);
        if (!CopyOrReport(ephe + name, recovery + name))
            return false;
    }
    // Each subfolder with its files; a file that cannot be copied ends the
    // run like any other failed copy.
    for (const std::string& name : entries.folders) {
        wait.SetFile(name);
        const std::string from = ephe + name + "/", to = recovery + name + "/";
        if (!FolderExists(to) && !MakeFolderPath(to)) {
            ReportFailure("The folder " + to + " cannot be created.");
            return false;
        }
        for (const std::string& file : ListFolderEntries(from).files)
            if (!CopyOrReport(from + file, to + file))
                return false;
    }
    return true;
}

// A folder that already exists is not marked in FolderUpdated; only one created here is, and that
// later forces it to be filled.
bool MakeOrReport(int index)
{
    if (FolderExists(FolderPaths[index]))
        return true;
    if (!MakeFolderPath(FolderPaths[index])) {
        ReportFailure("The folder " + FolderPaths[index] + " cannot be created.");
        return false;
    }
    FolderUpdated[index] = true;
    return true;
}

// Runs through the consecutive indexes from fpCharts to fpDatabases; SubfolderNames starts at
// fpCharts, hence the offset. The first failure ends the run.
bool FillUserFolders(bool oldVersion)
{
    UserFilesWait& wait = CurrentUserFilesWait();
    bool shown = false;
    for (int i = fpCharts; i <= fpDatabases; ++i) {
        if (shown)
            wait.SetFolder(FolderDisplayNames[i]);
        if (!MakeOrReport(i))
            return false;
        const std::string templateFolder = AppendPathPart(
            FolderPaths[fpProgram] + "User Files/" + SubfolderNames[i - fpCharts], "/");
        // A folder is filled if it was just created, if the settings are of an older version, or
        // if it is empty while its template has files. An existing folder with files is left alone
        // when the version is current.
        bool fill = FolderUpdated[i] || oldVersion ||
                    (!FolderHasFiles(FolderPaths[i]) && FolderHasFiles(templateFolder));
        // The window is set up at the first folder that needs filling, so a run with nothing to
        // fill does not set it up.
        if (fill && !shown) {
            wait.InitForFolderCreation(FolderDisplayNames[i]);
            shown = true;
        }
        if (fill && !(i == fpRecovery ? RecoveryCopy() : TemplateCopy(i, templateFolder)))
            return false;
        wait.AdvanceProgress();
        wait.SetFile("");
    }
    if (shown) {
        wait.AdvanceProgress();
        wait.Finish();
    }
    return true;
}

} // namespace

// Finds a free name by counting from 2: for "a.cht" it tries "8Old_a.cht", "8Old_2_a.cht",
// "8Old_3_a.cht" and so on. This matters because a rename onto an existing file would replace an
// earlier backup.
std::string UserFileBackupName(const std::string& folder, const std::string& name)
{
    std::string candidate = "8Old_" + name;
    for (int n = 2; DataFileExists(folder + candidate); ++n)
        candidate = "8Old_" + std::to_string(n) + "_" + name;
    return candidate;
}

bool UpdateUserFiles()
{
    UserFilesWait& wait = CurrentUserFilesWait();
    wait.SetBusy(true);
    FolderUpdated.fill(false);
    // The mark is read before any folder is filled, since filling can replace the settings file
    // that holds it.
    double mark = ReadSettingValue(kVersionMarkKey, FolderPaths[fpSettings] + kSettingsFileName);
    bool ok = MakeOrReport(fpAppDataRoaming) && MakeOrReport(fpAppDataLocal) &&
              MakeOrReport(fpTemporary) && FillUserFolders(mark < kVersionMark);
    wait.SetBusy(false);
    return ok;
}

// Depends on the flags of a preceding UpdateUserFiles. The list is renamed only if that run
// created every folder in the range, fpReportsGraphics excepted; one older folder keeps the list
// active.
void RetireUpdateList()
{
    for (int i = fpCharts; i <= fpDatabases; ++i)
        if (i != fpReportsGraphics && !FolderUpdated[i])
            return;
    if (UpdateListName.empty())
        return;
    const std::string list = FolderPaths[fpSettings] + UpdateListName;
    if (DataFileExists(list)) {
        std::error_code ec;
        fs::rename(list, FolderPaths[fpSettings] + RetiredUpdateListName, ec);
    }
}

// Counts down, so the highest number wins: with Updates93.ini and Updates97.ini present it returns
// 7. The result 0 stands both for Updates90.ini and for no list at all.
int FindUpdateListNumber(const std::string& programFolder)
{
    for (int n = 9; n >= 0; --n) {
        const std::string name =
            programFolder + "User Files/Settings/Updates9" + std::to_string(n) + ".ini";
        if (DataFileExists(ResolveCaseInsensitive(name)))
            return n;
    }
    return 0;
}

// With UpdateListName empty again, RetireUpdateList leaves before it touches a file. FolderUpdated
// needs no reset here because UpdateUserFiles clears it on each run.
ZN_PROGRAM_STATE_RESET(kResetCore + 4, UpdateListNames, [] {
    UpdateListName.clear();
    RetiredUpdateListName.clear();
});

} // namespace zn
