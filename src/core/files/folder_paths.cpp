// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fnmatch.h>
#include <string_view>
#include <sys/stat.h>

#include "core/files/settings_names.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "platform/build_info.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/program_state.h"

namespace zn {

// Holds the table of the program's folders and the path and disk checks that the table and its
// users rely on. InitFolders fills the table from the program folder, the installation settings
// and the user's special folders; SetProgramFolder and SetDefaultSwissEphFolder affect it only
// when called before that. The settings are read through GetIniText, which itself finds the
// installation file by way of ProgramFolder. All of this is process-wide state without locking,
// and ResetFolderPaths empties the table again.
std::array<std::string, kFolderCount> FolderPaths;
std::array<std::string, kFolderCount> FolderDisplayNames;
std::array<std::string, kSubfolderCount> SubfolderNames;
std::string TeacherBaseFolder;
bool SwissEphInUse = false;
bool EphemerisFilesMissing = false;
std::string SwissEphFolder;

namespace {

// Empty means that no folder was set and ProgramFolder uses the build's resources folder.
std::string g_programFolder;

constexpr const char* kVendorFolder = "Kelvane/";
// Relative and ending in '/', so it can be put straight after a base folder and be followed by a
// file name.
constexpr const char* kProductSubpath = "Kelvane/Zenthra/v9/";

// Removes all trailing slashes but keeps the root: "/a//" becomes "/a", while "/" stays "/".
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Only '*' and '?' switch FileExists to pattern matching; a name such as "a[1].txt" is looked up
// literally.
bool HasWildcard(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

// folder must already end in '/', since the name is appended directly. stat follows links, so a
// link to an ordinary file counts and a dangling one does not.
bool IsOrdinaryFile(const std::string& folder, const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return false; // hidden entries count as absent
    struct stat st {};
    return ::stat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first ordinary visible file of `folder` whose name matches `pattern`
// (case-insensitively, as the program finds every name it spells in a fixed
// way). Empty when none.
std::string FirstMatch(const std::string& folder, const std::string& pattern)
{
    for (const std::string& name : ListFolder(folder).files)
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return name;
    return {};
}

// Replaces an existing value. The environment belongs to the whole process, and changing it while
// another thread reads it is not safe.
void SetEnv(const char* name, const std::string& value)
{
    ::setenv(name, value.c_str(), 1);
}

} // namespace

void SetProgramFolder(const std::string& folder)
{
    g_programFolder = WithTrailingSlash(folder);
}

std::string ProgramFolder()
{
    return g_programFolder.empty() ? WithTrailingSlash(BuiltResourcesFolder()) : g_programFolder;
}

std::string SystemSettingsFolder()
{
    return SpecialFolderPath(SpecialFolder::RoamingAppData) + kVendorFolder;
}

// The choice is made afresh on each call, so a copy that appears in the system settings folder is
// used from then on. The program folder's path is returned without checking that the file exists.
std::string InstallationSettingsFile(const std::string& name)
{
    std::string own = SystemSettingsFolder() + name;
    if (FileExists(own))
        return own;
    return ProgramFolder() + name;
}

namespace {

std::string g_defaultSwissEphFolder;

} // namespace

std::string DefaultSwissEphFolder()
{
    return g_defaultSwissEphFolder.empty() ? "/usr/share/libswe/ephe/" : g_defaultSwissEphFolder;
}

void SetDefaultSwissEphFolder(const std::string& folder)
{
    // Empty must stay empty, because DefaultSwissEphFolder reads it as "no other folder set".
    g_defaultSwissEphFolder = folder.empty() ? std::string() : WithTrailingSlash(folder);
}

// Removes one trailing '/' after joining, which is why a part of "/" leaves the result ending in a
// slash: "/a" + "/" + "/" is "/a//", cut to "/a/". InitFolders uses this to end its entries in '/'
// whether or not the setting did. An empty path counts as the root.
std::string AppendPathPart(const std::string& path, const std::string& part)
{
    std::string result = ToSlashes(path);
    if (result.empty() || result.back() != '/')
        result += '/';
    result += ToSlashes(part);
    if (!result.empty() && result.back() == '/')
        result.pop_back();
    return result;
}

bool FileExists(const std::string& path)
{
    std::string p = ToSlashes(path);
    std::string folder = FolderPathOf(p), name = FileNameOf(p);
    if (HasWildcard(name))
        return !FirstMatch(folder, name).empty();
    // A path ending in '/' has no file name and gives false, as does a name starting with '.'.
    return IsOrdinaryFile(folder, name);
}

// An empty path gives false. Links are followed, so a link whose target is gone counts as absent.
bool FolderExists(const std::string& path)
{
    std::string p = WithoutTrailingSlash(ToSlashes(path));
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

bool FolderHasFiles(const std::string& path)
{
    return !FirstMatch(WithTrailingSlash(path), "*").empty();
}

std::string ViewedReportsFolder()
{
    const std::string folder = FolderPaths[fpUserFiles] + "Viewed Reports/";
    MakeFolderPath(folder);
    return folder;
}

// Works up to the nearest existing parent, then creates folders on the way back: with only "/x"
// present, "/x/y/z/" makes "/x/y" and then "/x/y/z". For a folder that already exists the result
// depends on the ending: "/x/y/" gives true, but "/x/y" gives false because mkdir fails.
bool MakeFolderPath(const std::string& path)
{
    std::string p = ToSlashes(path);
    size_t slash = p.rfind('/');
    // Ends the recursion. A single name such as "a" or "/a" is not created here, so the first
    // level must already exist.
    if (slash == std::string::npos || slash == 0)
        return false;
    std::string parent = p.substr(0, slash);
    if (!FolderExists(parent + "/") && !MakeFolderPath(parent))
        return false;
    if (slash == p.size() - 1)
        return true; // "a/b/" is made by making "a/b"
    // The process umask takes its bits away from 0777.
    return ::mkdir(p.c_str(), 0777) == 0;
}

// The result has no trailing '/', so callers add their own separator, as InitFolders and
// StandardUserFolder do.
std::string GetSpecialFolder(int code)
{
    switch (code) {
    case SpecialFolderDocuments:
        return WithoutTrailingSlash(SpecialFolderPath(SpecialFolder::Documents));
    case SpecialFolderAppData:
        return WithoutTrailingSlash(SpecialFolderPath(SpecialFolder::RoamingAppData));
    case SpecialFolderLocalAppData:
        return WithoutTrailingSlash(SpecialFolderPath(SpecialFolder::LocalAppData));
    case SpecialFolderSystemSettings:
        return WithoutTrailingSlash(SystemSettingsFolder());
    case SpecialFolderProgram:
        return WithoutTrailingSlash(ProgramFolder());
    case SpecialFolderCommonFiles:
        return "/usr/share";
    default:
        return {};
    }
}

std::string GetIniText(const std::string& section, const std::string& key,
                       const std::string& fallback, const std::string& file)
{
    std::string path = ToSlashes(file);
    if (path.find('/') == std::string::npos)
        path = InstallationSettingsFile(path);
    ProfileFile profile(path);
    // The fallback applies only when the key is missing; a key that is present with an empty value
    // yields "".
    std::string value = profile.Has(section, key) ? profile.Get(section, key) : fallback;
    return TrimBlanks(value);
}

std::string GetIniText(const SettingKey& key, const std::string& file)
{
    return GetIniText(key.section, key.key, SettingDefault(key), file);
}

std::string StandardUserFolder()
{
    return GetSpecialFolder(SpecialFolderDocuments) + "/Zenthra User Files/";
}

// Uses the table, so InitFolders must have run; before that the result is just the bare file name.
std::string StandardUniPage()
{
    return FolderPaths[fpProgram] + "uni.pag";
}

std::string ProgramCacheFolder()
{
    return SpecialFolderPath(SpecialFolder::Cache) + kProductSubpath;
}

std::string HelpFilePath;

int FolderLayoutOf(const std::string& programFolder)
{
    // The marker ends in '/', so the folder needs one too for the marked folder itself to match:
    // "/home/u/Zenthra-Src/Program" gains its slash, is lowered and gives layout 2.
    const std::string folder = WithTrailingSlash(ToSlashes(programFolder));
    const bool inSourceTree =
        LowerCaseAscii(folder).find(LowerCaseAscii(kDevelopmentTreeMarker)) != std::string::npos;
    return inSourceTree ? 2 : 0;
}

// The order matters: the asteroid folder is built from fpProgram and the subfolders from the user
// files folder. Any layout other than 2 is treated as installed.
void InitFolders(int layout)
{
    const std::string installation = kSettingsFileName;
    // Even here the settings file is looked up through ProgramFolder, so SetProgramFolder still
    // decides which copy supplies the data path.
    if (layout == 2)
        FolderPaths[fpProgram] = AppendPathPart(GetIniText(kSystemDataPathKey, installation), "/");
    else
        FolderPaths[fpProgram] = AppendPathPart(ProgramFolder(), "/");
    FolderDisplayNames[fpProgram] = "Program Files";

    FolderPaths[fpAppDataRoaming] = GetSpecialFolder(SpecialFolderAppData) + "/" + kProductSubpath;
    FolderPaths[fpAppDataLocal] =
        GetSpecialFolder(SpecialFolderLocalAppData) + "/" + kProductSubpath;

    const std::string userFiles = AppendPathPart(GetIniText(kUserFolderKey, installation), "/");
    FolderPaths[fpUserFiles] = userFiles;
    TeacherBaseFolder = userFiles;

    FolderPaths[fpAsteroids] = FolderPaths[fpProgram] + "Asteroid/";
    FolderDisplayNames[fpAsteroids] = "Asteroids";
    FolderPaths[fpSwissEph] = DefaultSwissEphFolder();
    FolderDisplayNames[fpSwissEph] = "Swiss Ephemeris";
    FolderDisplayNames[fpAppDataRoaming] = "AppData Roaming";
    FolderDisplayNames[fpAppDataLocal] = "AppData Local";
    FolderDisplayNames[fpUserFiles] = "User Files";
    FolderPaths[fpTemporary] = SpecialFolderPath(SpecialFolder::Temp);
    FolderDisplayNames[fpTemporary] = "Temporary";

    // The position is the meaning: entry k belongs to folder fpCharts + k, so inserting or moving
    // a name shifts every later folder. The empty entry 10 keeps the place of fpReportsGraphics.
    SubfolderNames = {"Charts",
                      "Aspects",
                      "Points & Colors",
                      "Pages",
                      "Wheels & Dials",
                      "Almutens & Dignities",
                      "Tasks",
                      "Interpretations",
                      "Places",
                      "Maps",
                      "",
                      "Settings",
                      "Recovery",
                      "Databases"};
    for (int i = fpCharts; i <= fpDatabases; ++i) {
        // The empty name yields the user files folder itself: "/u/" + "" joined with "/" is
        // "/u//", cut to "/u/".
        FolderPaths[i] = AppendPathPart(userFiles + SubfolderNames[i - fpCharts], "/");
        FolderDisplayNames[i] = SubfolderNames[i - fpCharts];
    }
    // Must follow the loop, which has just given this folder the empty subfolder name as its
    // display name.
    FolderDisplayNames[fpReportsGraphics] = "Reports & Graphics";
}

void PointFoldersAt(const std::string& home, const std::string& programFolder)
{
    std::string root = WithTrailingSlash(home);
    // The empty entry makes the home folder itself; the parent of ".local/share" is made along the
    // way.
    for (const char* sub : {"", ".config", ".local/share", ".cache", "Documents", "tmp"})
        MakeFolderPath(root + sub + "/");
    SetEnv("HOME", WithoutTrailingSlash(root));
    SetEnv("XDG_CONFIG_HOME", root + ".config");
    SetEnv("XDG_DATA_HOME", root + ".local/share");
    SetEnv("XDG_CACHE_HOME", root + ".cache");
    SetEnv("XDG_DOCUMENTS_DIR", root + "Documents");
    SetEnv("TMPDIR", root + "tmp");
    // Must come before SetProgramFolder, because the reset clears the program folder as well. The
    // variables are set before InitFolders, which looks the special folders up.
    ResetFolderPaths();
    if (!programFolder.empty())
        SetProgramFolder(programFolder);
    InitFolders(0);
}

// Leaves the tables empty rather than at defaults. Until InitFolders runs again, a path built from
// FolderPaths is only a relative file name.
void ResetFolderPaths()
{
    FolderPaths.fill({});
    FolderDisplayNames.fill({});
    SubfolderNames.fill({});
    TeacherBaseFolder.clear();
    g_defaultSwissEphFolder.clear();
    SwissEphInUse = false;
    EphemerisFilesMissing = false;
    SwissEphFolder.clear();
    g_programFolder.clear();
}

// The separator goes before each line but the first, so the text does not end in CR LF.
void FolderTableText(std::string& text)
{
    text.clear();
    for (int i = 0; i < kFolderCount; ++i) {
        if (i > 0)
            text += "\r\n";
        text += FolderDisplayNames[i] + ": " + FolderPaths[i];
    }
}

ZN_PROGRAM_STATE_RESET(kResetCore + 2, FolderPaths, ResetFolderPaths);

} // namespace zn
