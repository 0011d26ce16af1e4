#pragma once

#include <string>

namespace zn {

// The main section of the settings files.
inline constexpr const char* kMainSection = "Zenthra";
// The main settings file's name in the Settings folder, and of the
// installation's copy.
inline constexpr const char* kSettingsFileName = "Zenthra9.ini";
// The value of "VersionMark" in the main section: the settings and user files
// of this version. An older mark asks for the user files update.
inline constexpr int kVersionMark = 9008;

// A key that code reads or writes on its own, outside the settings loaded
// into ProgramSettings (core/settings/program_settings.h): start-up state, the
// installation's folders, warnings the user turned off. Each is declared once
// below, with its section and default; the settings table lists them beside
// the loaded keys, and they are read and written only through
// ReadSetting/WriteSetting (core/files/settings_access.h).
struct SettingKey {
    const char* section;
    const char* key;
    const char* defaultText; // a number's default as text
    // A default that depends on where the program runs, in place of defaultText.
    std::string (*defaultOf)() = nullptr;
};

// The defaults that depend on the folder table (core/files/folder_paths.cpp):
// the user files folder in Documents, and the standard single-wheel page.
std::string StandardUserFolder();
std::string StandardUniPage();

// Start-up.
inline constexpr SettingKey kLanguageKey{kMainSection, "Language", ""};
// 2 and above: the start skips the repair of the folder paths.
inline constexpr SettingKey kBypassIniRepairKey{kMainSection, "BypassINIRepair", "0"};
inline constexpr SettingKey kLastSessionBeginKey{kMainSection, "LastSessionBegin", ""};
// A missing mark counts as the oldest version whose files are updated.
inline constexpr SettingKey kVersionMarkKey{kMainSection, "VersionMark", "7000"};
// 0 once the installation's settings were copied into the user's file.
inline constexpr SettingKey kFirstRunKey{kMainSection, "FirstRun", "-1"};
// Days the program file may age before the first run offers the update check.
inline constexpr SettingKey kFirstUpdateCheckDaysKey{kMainSection, "FirstUpdateCheckDays", "180"};
inline constexpr SettingKey kLastUniPageKey{kMainSection, "LastUniPage", "", StandardUniPage};
inline constexpr SettingKey kPublisherNameKey{"Support", "PublisherName", "Brennock Inc."};
inline constexpr SettingKey kSupportHomeKey{"Support", "Home", ""};

// Folders. The first two are keys of the installation's copy of the settings.
inline constexpr SettingKey kSystemDataPathKey{kMainSection, "SystemDataPath", ""};
inline constexpr SettingKey kUserFolderKey{kMainSection, "UserFolder", "", StandardUserFolder};
inline constexpr SettingKey kSwissEphemPathKey{kMainSection, "SwissEphemPath", ""};
inline constexpr SettingKey kInterpPathKey{kMainSection, "InterpPath", ""};

// Warnings: 0 when the user asked not to see it again.
inline constexpr SettingKey kIllinoisWarningKey{kMainSection, "IllinoisWarning", "-1"};
// The texts of the last missing ephemeris files warning, not shown again.
inline constexpr SettingKey kSwissEphFilesNotedKey{kMainSection, "SwissEphFilesNoted", ""};

// Every key above, for the settings table.
inline constexpr const SettingKey* kSingleSettingKeys[] = {
    &kLanguageKey,        &kBypassIniRepairKey,    &kLastSessionBeginKey,     &kVersionMarkKey,
    &kFirstRunKey,        &kLastUniPageKey,        &kPublisherNameKey,        &kSupportHomeKey,
    &kSystemDataPathKey,  &kUserFolderKey,         &kSwissEphemPathKey,       &kInterpPathKey,
    &kIllinoisWarningKey, &kSwissEphFilesNotedKey, &kFirstUpdateCheckDaysKey,
};

} // namespace zn
