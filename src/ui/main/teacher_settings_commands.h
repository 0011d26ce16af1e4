// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zn {

// The teacher settings commands of the utilities menu, without their
// windows: the main window asks for the name and the files, then hands them
// here, and shows the menu state these leave.

// What the teacher settings items show once the switch is settled.
struct TeacherSettingsMenuState {
    // A teacher settings folder is there to use or remove.
    bool present = false;
    // TeacherSettingsInUse as settled.
    bool inUse = false;
    const char* useCaption = "";
};
// Settles the switch against the folder: without a teacher settings folder
// the teacher settings are not in use (and the stored switch is put off),
// and the user files follow the switch.
TeacherSettingsMenuState SettleTeacherSettingsUse();

// The zip name part of a typed teacher name; false for an empty answer, and
// (told) for a name holding other characters than the zip name allows.
bool TypedTeacherZipName(const std::string& typed, std::string& safeName);
// Packs the teacher's settings with the chosen chart files under a wait
// window, and tells where the file is.
void PackTeacherSettingsWaiting(const std::string& safeName,
                                const std::vector<std::string>& chartFiles);
// Loads a teacher's zip under a wait window; a loaded set is put in use at
// once, a refused one leaves things as they were.
void LoadTeacherSettingsWaiting(const std::string& zipPath);
// Removes the teacher settings folder; the switch is put off first and the
// menu refreshed before and after, as the folder goes.
void RemoveTeacherSettingsCommand(const std::function<void()>& refreshMenu);

} // namespace zn
