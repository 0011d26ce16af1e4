/*
 * Repairs stored paths in a settings file, restores files from the recovery folder and deletes
 * folder trees. All three jobs rely on FolderPaths, which has to be filled first: it supplies the
 * replacement paths, the copy source and the limits for deletion. The path repair walks a decoded
 * copy of the text line by line and gathers its changes in a ProfileFile that is saved once at the
 * end. The two removal functions normalise the path, check it with MayBeRemoved and then unlink it
 * or pass it to RemoveTree. Errors of the system calls are turned into a number and a text by
 * Fail.
 */
#include "core/files/startup_checks.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/basic/file_open.h"
#include "core/files/file_copy.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/user_files_wait.h"
#include "core/text/text_case.h"
#include "platform/codepage.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/record_io.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Folders of the system and of the installed program: pictures are not saved
// there.
bool InSystemFolder(const std::string& folder)
{
    std::string f = WithTrailingSlash(folder);
    if (f == "/" || StartsWith(f, ProgramFolder()))
        return true;
    for (const char* root : {"/usr/", "/etc/", "/bin/", "/sbin/", "/lib/", "/lib64/", "/opt/",
                             "/boot/", "/proc/", "/sys/", "/dev/"})
        if (StartsWith(f, root))
            return true;
    return false;
}

// The new value of a path key, or false for a key that is left alone.
bool RepairedValue(const std::string& key, const std::string& value, std::string& result)
{
    const std::string v = ToSlashes(value);
    if (key == "ChartDataPath") {
        result = AppendPathPart(v, "/");
        if (!FileExists(result + "*.ZNcht") && !FileExists(result + "*.cht"))
            result = FolderPaths[fpCharts];
    } else if (key == "SavedImagePath") {
        // The folder test uses the form with forward slashes, but a folder that passes is stored
        // again in its original spelling.
        result = FolderExists(v) && !InSystemFolder(v) ? value : FolderPaths[fpUserFiles];
    } else if (StartsWith(key, "Folder")) {
        result = FolderExists(v) ? value : "";
    } else if (StartsWith(key, "File")) {
        std::string moved = FolderPaths[fpCharts] + FileNameOf(v);
        result = FileExists(v) ? value : FileExists(moved) ? moved : "";
    } else if (StartsWith(key, "ViewMenu")) {
        result = FileExists(v) ? value : FolderPaths[fpProgram] + FileNameOf(v);
    } else {
        return false;
    }
    return true;
}

bool IsExcludedKey(const std::string& line)
{
    for (const char* key : {"MainBackGraphicFile", "WordProcessor", "Stellarium", "SwissEphemPath",
                            "InterpPath", "OutFile"})
        if (StartsWith(line, key))
            return true;
    return false;
}

// True only for a path strictly below root. With root "/home/u/Zen/", the folder
// "/home/u/Zen/Charts" passes, "/home/u/Zen2" fails because of the slash, and a resolved path
// equal to root fails because it is not longer.
bool IsInside(const std::string& folder, const std::string& root)
{
    // A root that is not set contains nothing, so it cannot permit a deletion.
    if (root.empty())
        return false;
    std::error_code ec;
    std::string r = WithTrailingSlash(fs::weakly_canonical(root, ec).string());
    if (ec)
        return false;
    // With a slash at the end, filename() would be empty and parent_path() would hold the last
    // name, which would then be resolved like the rest.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    fs::path p(trimmed);
    // The parent is resolved; the last name is not, so a link is judged by
    // where it lies, not by where it points.
    std::string f =
        WithTrailingSlash((fs::weakly_canonical(p.parent_path(), ec) / p.filename()).string());
    return !ec && f.size() > r.size() && StartsWith(f, r);
}

// Always returns false, so that callers can record the error and leave in one expression, as in
// "unlink(...) == 0 || Fail(...)".
bool Fail(int err, int& number, std::string& text)
{
    number = FileErrorNumberOf(err);
    text = FileErrorDescription(number);
    return false;
}

// Works depth first, because rmdir accepts only an empty folder. The first failure ends the whole
// run, and what was deleted up to then stays deleted. The limits are not checked here: callers
// must have asked MayBeRemoved about the top folder.
bool RemoveTree(const std::string& folder, int& number, std::string& text)
{
    std::string dirPath = WithTrailingSlash(folder);
    ::chmod(dirPath.c_str(), 0700); // entries of a read-only folder can be deleted
    // Links are removed, never followed.
    const FolderListing listing = ListFolder(dirPath, {.hidden = true, .followLinks = false});
    // A folder that cannot be listed is an error and is not treated as empty.
    if (!listing.readable)
        return Fail(listing.error, number, text);
    for (const std::string& name : listing.folders)
        if (!RemoveTree(dirPath + name, number, text))
            return false;
    for (const auto* names : {&listing.files, &listing.others})
        for (const std::string& name : *names)
            if (::unlink((dirPath + name).c_str()) != 0)
                return Fail(errno, number, text);
    if (::rmdir(dirPath.c_str()) != 0)
        return Fail(errno, number, text);
    return true;
}

// The counterpart of Fail for a path outside the limits: no system call has failed, so there is no
// errno to translate and the number is set directly.
bool Refused(int& number, std::string& text)
{
    number = 70;
    text = FileErrorDescription(number);
    return false;
}

// The user files tree and the program's temporary folder (where the teacher
// settings are packed), below their roots only.
bool MayBeRemoved(const std::string& folder)
{
    return IsInside(folder, FolderPaths[fpUserFiles]) || IsInside(folder, TeacherBaseFolder) ||
           IsInside(folder, FolderPaths[fpTemporary]);
}

} // namespace

void RepairIniPaths(const std::string& settingsFile, int16_t& result)
{
    if (!FolderExists(FolderPaths[fpUserFiles])) {
        result = kRepairUserFolderMissing;
        return;
    }
    FolderPaths[fpUserFiles] = AppendPathPart(FolderPaths[fpUserFiles], "/");
    std::string bytes;
    // A file that is unreadable or empty ends the repair before the bypass mark is set, and result
    // does not tell the caller.
    if (!ReadWholeFile(settingsFile, bytes) || bytes.empty())
        return;
    ProfileFile profile(settingsFile);
    std::string text = Cp1252ToUtf8(bytes);
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a line feed; end is then npos, substr takes the rest, and pos
        // moves to the end of the text to stop the loop.
        std::string line = text.substr(pos, end == std::string::npos ? end : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        // A carriage return left on the line would become part of the value and make the file and
        // folder tests fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

        size_t open = line.find('['), close = line.find(']');
        if (open == 0 && close != std::string::npos) {
            section = line.substr(1, close - 1);
            continue;
        }
        if (line.find_first_of("\\/") == std::string::npos || IsExcludedKey(line))
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || section.empty())
            continue; // nothing to parse: left as it is
        std::string key = line.substr(0, eq), value = line.substr(eq + 1), repaired;
        size_t words = LowerCaseAscii(line).find("zenthra user files");
        if (words != std::string::npos && words > eq) {
            // If the value ends with the old folder name, below lies past the line: for
            // "Folder1=D:\Zenthra User Files" words is 11, below is 30 and the line has 29
            // characters. The size test then yields an empty remainder, so the result is the user
            // files folder itself.
            size_t below = words + std::string("zenthra user files").size() + 1;
            repaired =
                FolderPaths[fpUserFiles] + ToSlashes(below < line.size() ? line.substr(below) : "");
        } else if (!RepairedValue(key, value, repaired)) {
            continue;
        }
        profile.Set(section, key, repaired);
    }
    const bool mainFile = settingsFile == MainSettingsFile;
    if (mainFile)
        profile.Set(kMainSection, "BypassINIRepair", "1");
    profile.Save();
    if (!mainFile)
        WriteSettingValue(kBypassIniRepairKey, 1);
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
        // The folder has to exist before the copy below can create a file in it.
        MakeFolderPath(SystemSettingsFolder());
        CopyFileKeepingTime(recovery + kSettingsFileName,
                            SystemSettingsFolder() + kSettingsFileName);
        return;
    }
    if (mode != 2)
        return;

    UserFilesWait& wait = CurrentUserFilesWait();
    wait.SetBusy(true);
    wait.ShowMessage("Recovering missing Swiss Ephemeris files...");
    const std::string ephe = FolderPaths[fpSwissEph];
    // Once ok is false both loops stop copying, but by break and not by return, so the wait window
    // is still released and closed at the end.
    bool ok = FolderExists(ephe) || MakeFolderPath(ephe);
    const FolderEntries entries = ListFolderEntries(recovery);
    for (const std::string& name : entries.files) {
        if (!ok)
            break;
        // The recovery folder also holds the settings file, which belongs to mode 1 and must not
        // land among the ephemeris files.
        if (name != kSettingsFileName)
            ok = CopyFileKeepingTime(recovery + name, ephe + name);
    }
    int32_t copied = 0;
    for (const std::string& sub : entries.folders) {
        if (!ok)
            break;
        CopyMatchingFiles(recovery + sub + "/", ephe + sub + "/", "*.*", efOverwrite, copied);
    }
    wait.SetBusy(false);
    wait.Close();
}

// Unlike RemoveFolderRecursive, this trims spaces and looks for the path before checking the
// limits, so a missing folder counts as success wherever it would lie. On success the error
// arguments keep the caller's values.
bool RemoveFolderTree(const std::string& folder, int& errorNumber, std::string& errorText)
{
    std::string f = folder;
    // If the text is all spaces, the first erase empties it; the second then starts at npos + 1,
    // which is 0, and does nothing.
    f.erase(0, f.find_first_not_of(' '));
    f.erase(f.find_last_not_of(' ') + 1);
    if (f.empty())
        return false;
    std::string path = ToSlashes(f);
    // With a slash at the end, lstat would resolve a link and describe the folder it points to,
    // not the link.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return true; // nothing there
    if (!MayBeRemoved(path))
        return Refused(errorNumber, errorText);
    // lstat does not report a link to a folder as a directory, so the link itself is unlinked and
    // its target keeps its contents.
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0 || Fail(errno, errorNumber, errorText);
    return RemoveTree(path, errorNumber, errorText);
}

// Clears the error arguments first and checks the limits before the path is looked up, so a path
// outside them is refused whether or not it exists. A path that lstat cannot find is returned as
// an error.
bool RemoveFolderRecursive(const std::string& folder, int& errorNumber, std::string& errorText)
{
    errorNumber = 0;
    errorText.clear();
    std::string path = ToSlashes(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!MayBeRemoved(path))
        return Refused(errorNumber, errorText);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Fail(errno, errorNumber, errorText);
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0 || Fail(errno, errorNumber, errorText);
    return RemoveTree(path, errorNumber, errorText);
}

} // namespace zn
