// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Backups of the chart files, or of the whole user files folder, as one zip
// archive, and the restore of chart files from a folder or from such an
// archive. No file is replaced before its successor is complete: archives
// and restored files are written under temporary names and renamed into
// place, and a file that is replaced is kept beside it with ".bak" appended.

// The archive names in the folder the user picks.
inline constexpr const char* kChartFilesBackupName = "Zenthra Chart Files.zip";
inline constexpr const char* kUserFilesBackupName = "Zenthra User Files.zip";

// Writes the archive of the chart files ("*ch?" in chartsFolder) or of the
// whole userFolder into targetFolder (made when missing). The archive's path
// in zipPath; false with the error's description.
bool WriteFilesBackup(const std::string& sourceFolder, bool chartsOnly,
                      const std::string& targetFolder, std::string& zipPath, std::string& error);

// Restores one chart file of fromFolder into chartsFolder with its ".chm"
// comment file as one change (core/files/file_operations.h: a crash leaves the
// old pair or the restored one); the user's copies are kept as "<name>.bak".
// A read-only chart file is replaced all the same; the new one is writable.
// False with the error's description (the files then as they were).
bool RestorePair(const std::string& fromFolder, const std::string& chartsFolder,
                 const std::string& name, std::string& error);

// What the restore asks of the user and reports: both through the one
// message box; in tests a recording sink answers.
// Restores the "*cht" chart files of sourceFolder, and of the backup archives
// in it, into chartsFolder, each with its ".chm" comment file, asking before
// each file that would be overwritten (Yes, No, Cancel). An archive holding
// absolute names, ".." parts or links is refused whole. A failing copy asks
// Abort, Retry or Ignore. The number restored; -1 after Abort.
std::int32_t RestoreChartFilesFrom(const std::string& sourceFolder,
                                   const std::string& chartsFolder);

} // namespace zn
