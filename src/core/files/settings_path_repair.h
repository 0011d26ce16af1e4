// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Result codes of RepairIniPaths.
constexpr int16_t kRepairUserFolderMissing = 1;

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

} // namespace zn
