// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "core/files/folder_paths.h"

namespace zn {

// Per standard folder: created by this run's UpdateUserFiles.
extern std::array<bool, kFolderCount> FolderUpdated;

// The update list of the Settings folder ("Updates9" + digit + ".ini") and the
// name it takes once every user folder is new ("" until start-up sets them).
extern std::string UpdateListName;
extern std::string RetiredUpdateListName;

// Brings the user files tree up to date from the program's template tree:
// creates the missing application-data, temporary and user folders, copies
// template files the user lacks, replaces a settings file by a newer template
// and a chart file by a template of another date (the user's file kept as
// "8Old_" + name), and keeps recovery copies of the installation settings and
// the Swiss Ephemeris data. A folder is filled when it was created now, when
// the settings' "VersionMark" is below 9008, or when it holds no file while
// its template does. Copies keep the template's modification time. Every
// failure is reported; the run stops there and returns false.
bool UpdateUserFiles();

// The backup name of a user file that an update replaces: "8Old_" + name,
// else "8Old_2_" + name, "8Old_3_" + name, ... the first that is free.
std::string UserFileBackupName(const std::string& folder, const std::string& name);

// Renames the update list to its retired name when every user folder (but the
// user files folder itself) was created in this run.
void RetireUpdateList();

// n of the user files update list "Updates9" + n + ".ini": the highest of
// 9..0 whose list exists in the template tree's Settings folder
// (programFolder + "User Files/Settings/"); 0 when there is none.
int FindUpdateListNumber(const std::string& programFolder);

} // namespace zn
