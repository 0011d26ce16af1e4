// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// Teacher settings: a teacher packs the working set (chosen charts, aspect
// sets, points and colours, pages, wheels, dignities, tasks, settings) into
// a zip named after the teacher; a student loads it into the "Teacher"
// folder of the user files, with the student's own interpretations, maps,
// charts and default place added, and switches between the two.

// TeacherBaseFolder + "Teacher/".
std::string TeacherSettingsFolder();

// The zip's file name part of a teacher name: blanks become "_"; false for an
// empty name or one holding anything but letters, digits, "_" and "-".
bool TeacherZipName(const std::string& name, std::string& safeName);

// Packs the teacher's files and the chosen chart files (names in the Charts
// folder) into TeacherBaseFolder + name + ".zip" (written whole or not at
// all). Failures are told; false then. `zipPath` receives the archive's path.
bool PackTeacherSettings(const std::string& safeName, const std::vector<std::string>& chartFiles,
                         std::string& zipPath);

// Unpacks a teacher's zip into the teacher settings folder with the
// student's own files and default place added. The archive is unpacked into
// a temporary folder and checked first: unsafe names, links, special files,
// an "Interpretations", "Maps" or "Places" folder of its own or an archive
// beyond the limits refuse it, and an existing teacher folder is never
// touched. The folder is renamed into place only when complete. False (told)
// when refused or failed.
bool LoadTeacherSettings(const std::string& zipPath);

// Deletes the teacher settings folder and writes "UseTeacherSettings" 0.
bool RemoveTeacherSettings();

// The switch between the student's own user files and the teacher's: on,
// folder 5 and its subfolders 7 to 20 point into the teacher settings folder
// (the table as it stood is kept); off, the kept table comes back. Switching
// to the state already in force changes nothing.
void UseTeacherFolders(bool teacher);

} // namespace zn
