#pragma once

namespace zn {

// The main section of the settings files.
inline constexpr const char* kMainSection = "Zenthra";
// The main settings file's name in the Settings folder, and of the
// installation's copy.
inline constexpr const char* kSettingsFileName = "Zenthra9.ini";
// The value of "VersionMark" in the main section: the settings and user files
// of this version. An older mark asks for the user files update.
inline constexpr int kVersionMark = 9008;

} // namespace zn
