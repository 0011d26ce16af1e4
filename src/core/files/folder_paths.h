// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/files/settings_names.h"

namespace zn {

// The standard folders of the program, indexed 0 to 20. Every entry ends in
// exactly one '/', so a file name is appended directly. Filled once at start-up
// by InitFolders; afterwards only entry 1 (GetSwissEphPath), the Charts and
// Reports & Graphics entries (program settings) and the user files entries
// (teacher settings) change.
enum FolderIndex : int {
    fpProgram = 0,        // system data; holds the template tree "User Files/"
    fpSwissEph = 1,       // Swiss Ephemeris data in use
    fpAsteroids = 2,      // fpProgram + "Asteroid/"
    fpAppDataRoaming = 3, // XDG config + "Kelvane/Zenthra/v9/"
    fpAppDataLocal = 4,   // XDG data + "Kelvane/Zenthra/v9/"
    fpUserFiles =
        5, // "UserFolder" of the installation settings, else Documents + "Zenthra User Files/"
    fpTemporary = 6,
    fpCharts = 7,
    fpAspects = 8,
    fpPointsColors = 9,
    fpPages = 10,
    fpWheelsDials = 11,
    fpAlmutens = 12,
    fpTasks = 13,
    fpInterpretations = 14,
    fpPlaces = 15,
    fpMaps = 16,
    fpReportsGraphics = 17, // the user files folder itself
    fpSettings = 18,        // main settings file and per-window settings
    fpRecovery = 19,
    fpDatabases = 20,
};

constexpr int kFolderCount = 21;
constexpr int kSubfolderCount = 14;

extern std::array<std::string, kFolderCount> FolderPaths;
extern std::array<std::string, kFolderCount> FolderDisplayNames;
// Entry k is the name under the user files folder of folder k + 7 (entry 10,
// folder 17, is empty).
extern std::array<std::string, kSubfolderCount> SubfolderNames;

// The user's own user files folder as InitFolders found it; the teacher
// settings put another folder into fpUserFiles and later switch back to this.
extern std::string TeacherBaseFolder;

// Swiss Ephemeris state set by GetSwissEphPath (swiss_eph_folder.h).
extern bool SwissEphInUse;
extern bool EphemerisFilesMissing;
extern std::string SwissEphFolder;

// Where the installed program keeps its data. Defaults to the resources folder
// of the build (BuiltResourcesFolder()); the application or a test may point it
// elsewhere before InitFolders. Ends in '/'.
void SetProgramFolder(const std::string& folder);
std::string ProgramFolder();

// The folder that stands in for the machine-wide folder where the installation
// keeps its own copy of the settings file (XDG config + "Kelvane/"). Ends in '/'.
std::string SystemSettingsFolder();
// The installation settings file for reading: the copy in SystemSettingsFolder
// when present, else the copy shipped in the program folder.
std::string InstallationSettingsFile(const std::string& name = kSettingsFileName);

// The program's folder in the user's cache folder (XDG cache + the product's
// own subfolder), for files that may be rebuilt at any time. Ends in '/'.
std::string ProgramCacheFolder();

// The folder layout InitFolders is given: 2 (the developers' layout, data
// folder from "SystemDataPath") when the program folder lies in the
// developers' source tree, recognised by kDevelopmentTreeMarker in its path
// (any letter case); 0 otherwise.
inline constexpr const char* kDevelopmentTreeMarker = "/zenthra-src/program/";
int FolderLayoutOf(const std::string& programFolder);

// The program's help file, folder 0 + "zenthra.chm", set at start-up.
extern std::string HelpFilePath;

// Fills FolderPaths, FolderDisplayNames, SubfolderNames and TeacherBaseFolder.
// layout 0: installed; 2: developers' tree (folder 0 from "SystemDataPath" of
// the installation settings). Creates no folder.
void InitFolders(int layout = 0);

// Test support: points HOME and every XDG folder the table uses at subfolders
// of `home` (created), and the program folder at `programFolder` (empty: the
// build's resources), then runs InitFolders(0) and clears the Swiss Ephemeris
// state. Process-wide; each test that uses the table calls it.
void PointFoldersAt(const std::string& home, const std::string& programFolder = {});

// Empties every table and flag; the program folder goes back to the default.
void ResetFolderPaths();

// The folder of the reports the program writes only to show them (the full
// interpretations, firdaria, midpoint and dynamic interpretations reports,
// receipts): "Viewed Reports/" in the user files folder, the program's own,
// so that showing a report again replaces only the program's earlier copy and
// never a user's file of the same name in the folder last saved into. Made
// when asked for.
std::string ViewedReportsFolder();

// Path text helpers with the program's folder conventions ('/' separator,
// '\' accepted on input).
// AppendPathPart("/a", "/") == "/a/"; ("/a/", "") == "/a"; ("/a", "*.*") == "/a/*.*".
std::string AppendPathPart(const std::string& path, const std::string& part);

bool FileExists(const std::string& path);     // an ordinary, visible file (or a wildcard match)
bool FolderExists(const std::string& path);   // any entry, file or folder; trailing '/' allowed
bool FolderHasFiles(const std::string& path); // at least one ordinary visible file, not subfolders
bool MakeFolderPath(const std::string& path); // creates the folder and its parents

// Special folder codes, as settings and data files store them. GetSpecialFolder
// maps them to XDG folders.
enum SpecialFolderCode : int {
    SpecialFolderDocuments = 5,
    SpecialFolderComputer = 17, // the folder browser's top: the file system root
    SpecialFolderAppData = 26,  // roaming application data
    SpecialFolderLocalAppData = 28,
    SpecialFolderSystemSettings = 36,
    SpecialFolderProgram = 38,
    SpecialFolderCommonFiles = 43, // /usr/share
};

// The folder of a special folder code, without a trailing '/'; "" for codes
// without a folder of their own (SpecialFolderComputer and unknown codes).
std::string GetSpecialFolder(int code);

// One key of an ini file, trimmed; `fallback` when file or key is missing. A
// file name without a folder is looked up as the installation settings file.
std::string GetIniText(const std::string& section, const std::string& key,
                       const std::string& fallback, const std::string& file);
// The same for a declared key, its declared default when missing.
std::string GetIniText(const SettingKey& key, const std::string& file);

// One line per folder, "display name: path", joined by CR LF.
void FolderTableText(std::string& text);

// The folder the ephemeris search starts from when nothing else is set:
// /usr/share/libswe/ephe/, or the folder set below.
std::string DefaultSwissEphFolder();
// Points the default at another folder (tests of the start with a missing
// ephemeris); empty restores /usr/share/libswe/ephe/. ResetFolderPaths
// restores it too.
void SetDefaultSwissEphFolder(const std::string& folder);

} // namespace zn
