#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Result codes of RepairIniPaths.
constexpr int16_t kRepairUserFolderMissing = 1;
constexpr int16_t kRepairUnreadableLine = 2; // kept for callers; lines are now skipped

// Rewrites the path keys of a settings file so they point into the present
// folders: "ChartDataPath", "SavedImagePath", keys beginning with "Folder" or
// "File", the standard view pages ("ViewMenu" + n), and any path below an old
// "Zenthra User Files" folder. Keys naming outside programs and the user's
// own paths ("MainBackGraphicFile", "WordProcessor", "Stellarium",
// "SwissEphemPath", "InterpPath", "OutFile") and keys it does not know stay as
// they are; a line it cannot parse is skipped. Writes "BypassINIRepair" = 1 to
// the main settings file afterwards. result becomes 1 when the user files
// folder does not exist (nothing is done then).
void RepairIniPaths(const std::string& settingsFile, int16_t& result);

// Restores from the Recovery folder: mode 1 the installation settings file
// (into the system settings folder, only when neither it nor the program
// folder holds one), mode 2 the Swiss Ephemeris files (with their subfolders,
// one level deep). Does nothing when the Recovery folder holds no file.
void RecoverEphemerisFiles(int16_t& mode);

// Deletes a folder with everything in it. Symbolic links are removed, never
// followed; a folder outside the user files tree and the temporary folder (or
// either of those folders itself) is refused. True when the folder is gone, also when it did not
// exist; false with the error number and description otherwise.
bool RemoveFolderTree(const std::string& folder, int& errorNumber, std::string& errorText);
bool RemoveFolderRecursive(const std::string& folder, int& errorNumber, std::string& errorText);

} // namespace zn
