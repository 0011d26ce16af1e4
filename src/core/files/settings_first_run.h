// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The user's settings file on a first start: adopted from an older version,
// completed from the installation's copy, and marked with this version.

// Adopts an older version's settings when the Settings folder has no
// "zenthra9.ini" (any letter case): the first of "zenthra8.ini" and
// "zenthra7.ini" found is copied to "Zenthra9.ini". True when one was adopted.
bool AdoptOlderSettings(const std::string& settingsFolder);

// The first-run copy: unless "FirstRun" of the user's file is 0 (a missing
// key or file counts as on), every key of the installation's copy that the
// user's file lacks is added to it (a missing file is created); what the user
// already has is never overwritten. "SystemDataPath" is then removed from the
// main section. True when the copy ran and the file was written.
bool FirstRunCopy(const std::string& systemCopy, const std::string& userFile);

// After an adoption: "FirstRun" back on (-1), so that the main window asks
// its first-run questions, and the start picture of this version.
void MarkAdoptedSettings(const std::string& userFile, const std::string& programFolder);

// "VersionMark" 9008 into the main section of the main settings file.
bool WriteVersionMark();

} // namespace zn
