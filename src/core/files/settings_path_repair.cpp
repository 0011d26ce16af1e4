// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/settings_path_repair.h"

#include <sstream>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/text/text_case.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Folders of the system and of the installed program: pictures are not saved
// there.
bool InSystemFolder(const std::string& folder)
{
    // The slash added at the end lets a root match whole folder names only: "/usr" becomes "/usr/"
    // and is caught, while "/usrdata" becomes "/usrdata/" and is not.
    std::string f = WithTrailingSlash(folder);
    if (f == "/" || f.starts_with(ProgramFolder()))
        return true;
    for (const char* root : {"/usr/", "/etc/", "/bin/", "/sbin/", "/lib/", "/lib64/", "/opt/",
                             "/boot/", "/proc/", "/sys/", "/dev/"})
        if (f.starts_with(root))
            return true;
    return false;
}

// The new value of a path key, or false for a key that is left alone.
bool RepairedValue(const std::string& key, const std::string& value, std::string& result)
{
    const std::string v = ToSlashes(value);
    if (key == "ChartDataPath") {
        // The stored folder is kept only if one of the two patterns finds a chart file in it; a
        // folder that exists but has no charts is replaced as well.
        result = AppendPathPart(v, "/");
        if (!FileExists(result + "*.ZNcht") && !FileExists(result + "*.cht"))
            result = FolderPaths[fpCharts];
    } else if (key == "SavedImagePath") {
        result = FolderExists(v) && !InSystemFolder(v) ? value : FolderPaths[fpUserFiles];
    } else if (key.starts_with("Folder")) {
        result = FolderExists(v) ? value : "";
    } else if (key.starts_with("File")) {
        // Three choices in order: the stored file if it still exists, a file of the same name in
        // the present charts folder, or an empty value.
        std::string moved = FolderPaths[fpCharts] + FileNameOf(v);
        result = FileExists(v) ? value : FileExists(moved) ? moved : "";
    } else if (key.starts_with("ViewMenu")) {
        result = FileExists(v) ? value : FolderPaths[fpProgram] + FileNameOf(v);
    } else {
        return false;
    }
    return true;
}

// Compares the start of the whole line, so a longer key such as "OutFile2" is excluded too.
// RepairIniPaths asks this before it looks for the old user folder, which keeps these keys
// unchanged even when they point there.
bool IsExcludedKey(const std::string& line)
{
    for (const char* key : {"MainBackGraphicFile", "WordProcessor", "Stellarium", "SwissEphemPath",
                            "InterpPath", "OutFile"})
        if (line.starts_with(key))
            return true;
    return false;
}

} // namespace

// result is written only when the user files folder is missing; on every other path it keeps the
// caller's value, so the caller has to initialise it.
void RepairIniPaths(const std::string& settingsFile, int16_t& result)
{
    if (!FolderExists(FolderPaths[fpUserFiles])) {
        result = kRepairUserFolderMissing;
        return;
    }
    FolderPaths[fpUserFiles] = AppendPathPart(FolderPaths[fpUserFiles], "/");
    std::string bytes;
    if (!ReadWholeFile(settingsFile, bytes) || bytes.empty())
        return;
    ProfileFile profile(settingsFile);
    std::string text = Cp1252ToUtf8(bytes);
    std::string section;
    std::istringstream in(text);
    std::string line;
    while (ReadTextLine(in, line)) {
        size_t open = line.find('['), close = line.find(']');
        if (open == 0 && close != std::string::npos) {
            // For "[Main]" close is 5, so four characters from index 1 give "Main".
            section = line.substr(1, close - 1);
            continue;
        }
        if (line.find_first_of("\\/") == std::string::npos || IsExcludedKey(line))
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || section.empty())
            continue; // nothing to parse: left as it is
        std::string key = line.substr(0, eq), value = line.substr(eq + 1), repaired;
        // The position is sought in the whole line and must lie behind the "=", so that a match
        // within the key does not count.
        size_t words = LowerCaseAscii(line).find("zenthra user files");
        if (words != std::string::npos && words > eq) {
            // In "FileA=C:\Zenthra User Files\Charts\a.cht" words is 9 and the name has 18
            // characters, so below is 28, the "C" of "Charts"; the extra 1 skips the separator.
            size_t below = words + std::string("zenthra user files").size() + 1;
            repaired =
                FolderPaths[fpUserFiles] + ToSlashes(below < line.size() ? line.substr(below) : "");
        } else if (!RepairedValue(key, value, repaired)) {
            continue;
        }
        profile.Set(section, key, repaired);
    }
    const bool mainFile = settingsFile == MainSettingsFile;
    // For the main file the mark joins the other pending changes and goes out with the same Save;
    // for another file it is written separately, after that file is saved.
    if (mainFile)
        profile.Set(kBypassIniRepairKey.section, kBypassIniRepairKey.key, "1");
    profile.Save();
    if (!mainFile)
        WriteSettingValue(kBypassIniRepairKey, 1);
}

} // namespace zn
