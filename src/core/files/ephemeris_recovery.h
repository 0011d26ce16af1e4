// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Restores from the Recovery folder: mode 1 the installation settings file
// (into the system settings folder, only when neither it nor the program
// folder holds one), mode 2 the Swiss Ephemeris files (with their subfolders,
// one level deep). Does nothing when the Recovery folder holds no file.
void RecoverEphemerisFiles(int16_t& mode);

// True when the ephemeris folder is one the user keeps: not the packaged
// folder, owned by the user and writable. Only such a folder is backed up
// into the Recovery folder or restored from it.
bool EphemerisFolderIsUsersOwn(const std::string& folder);

} // namespace zn
