#pragma once

#include <string>

#include "core/files/settings_access.h"
#include "platform/clock.h"

namespace zn {

// The program's help file, folder 0 + "zenthra.chm", set at start-up.
extern std::string HelpFilePath;

// The folder layout InitFolders is given: 2 (the developers' layout, data
// folder from "SystemDataPath") when the program folder lies in the
// developers' source tree, recognised by kDevelopmentTreeMarker in its path
// (any letter case); 0 otherwise.
inline constexpr const char* kDevelopmentTreeMarker = "/zenthra-src/program/";
int FolderLayoutOf(const std::string& programFolder);

// n of the user files update list "Updates9" + n + ".ini": the highest of
// 9..0 whose list exists in the template tree's Settings folder
// (programFolder + "User Files/Settings/"); 0 when there is none.
int FindUpdateListNumber(const std::string& programFolder);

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

// "d-mmm-yyyy h:Nn:Ss am/pm", e.g. "5-Mar-2026 3:07:09 pm".
std::string LastSessionBeginText(const LocalTime& now);

// The message that ends the start when the path repair fails (result code
// above 0), and the one when no Swiss Ephemeris data is found (with the note
// on SE_EPHE_PATH when that variable is set).
std::string RepairFailureText(int code);
std::string EphemerisMissingText();

// "YYYY/MM/d" of a date; the Sabian symbol window opens when its switch is on
// and the date stored last (today when none) differs from today.
std::string SabianDateText(const LocalTime& day);
bool SabianPopupDue(bool popupOn, const std::string& lastPopupDate, const LocalTime& today);

// The start-up task file: a name without a folder is taken from the Tasks
// folder; empty when `autoFile` is empty.
std::string StartupTaskPath(const std::string& autoFile, const std::string& tasksFolder);

// "VersionMark" 9008 into the main section of the main settings file.
bool WriteVersionMark();

} // namespace zn
