// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/files/settings_names.h"

namespace zn {

// The full path of the main settings file (Settings folder + kSettingsFileName or
// the name given on the command line). Every access below with an empty file
// name means this file.
extern std::string MainSettingsFile;

// The value that marks an empty entry of a stored numbered list.
constexpr double kEmptyListValue = -999;

// The writes of one save, written once: while a batch lives, every write
// below (and WriteSetting, the list saves, form settings and placements)
// changes a copy of its file held in memory, reads see that copy, and each
// file changed is written once, whole, when the outermost batch commits (at
// Commit or at its end). A batch inside another joins it. A save of a
// group of keys thus rewrites its file once instead of once per key, and a
// crash leaves the whole group old or new.
class SettingsWriteBatch {
  public:
    SettingsWriteBatch();
    ~SettingsWriteBatch();
    SettingsWriteBatch(const SettingsWriteBatch&) = delete;
    SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;
    // Writes the changed files (an inner batch leaves that to the outer);
    // false when one could not be written (that file stays as it was).
    bool Commit();

  private:
    bool committed_ = false;
    bool written_ = true;
};

// The four primitive accesses of any ini file ("" = MainSettingsFile).
// Writes replace the file atomically; they return false when the file cannot
// be written (the old file stays as it was). Reads never fail: a missing file,
// section or key gives the default.
//
// WriteIniString: an empty key deletes the whole section, an empty value
// deletes the key.
bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& file = {});
// Numbers are written in their shortest exact decimal form (up to 15
// significant digits) with '.' whatever the locale.
bool WriteIniValue(std::string_view section, std::string_view key, double value,
                   const std::string& file = {});
// The value trimmed of blanks (the default too). No length limit.
std::string ReadIniString(std::string_view section, std::string_view key,
                          std::string_view fallback = {}, const std::string& file = {});
// A missing key gives the default; a key that is present but empty or not a
// number gives 0. The text default is taken as a number when it reads as one,
// else as 0. Decimal separator '.' or ','.
double ReadIniValue(std::string_view section, std::string_view key, double fallback,
                    const std::string& file = {});
double ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                    const std::string& file = {});
inline double ReadIniValue(std::string_view section, std::string_view key, const char* fallback,
                           const std::string& file = {})
{
    return ReadIniValue(section, key, std::string_view(fallback), file);
}
inline double ReadIniValue(std::string_view section, std::string_view key, int fallback,
                           const std::string& file = {})
{
    return ReadIniValue(section, key, static_cast<double>(fallback), file);
}

// A declared single key (core/files/settings_names.h) of `file` ("" = the
// main settings file): its trimmed text, or its declared default when the
// key is missing; as a number by the rules of ReadIniValue.
std::string ReadSetting(const SettingKey& key, const std::string& file = {});
double ReadSettingValue(const SettingKey& key, const std::string& file = {});
bool WriteSetting(const SettingKey& key, std::string_view value, const std::string& file = {});
bool WriteSettingValue(const SettingKey& key, double value, const std::string& file = {});
// Entry n of a declared list (n from 1): its key, its trimmed text (empty
// when missing), and its write (an empty text deletes the key).
std::string SettingListKey(const SettingKeyList& list, int n);
std::string ReadSetting(const SettingKeyList& list, int n, const std::string& file = {});
bool WriteSetting(const SettingKeyList& list, int n, std::string_view value,
                  const std::string& file = {});

// The section names of a file in file order. False with count 0 and names
// untouched when the file has none (or is missing); names are indexed from 0.
bool ReadIniSections(const std::string& file, int& count, std::vector<std::string>& names);

// The text form of a stored number ('.' as separator) and its reading ('.' or
// ','; text that is not a number gives 0, as does an empty text).
std::string IniNumberText(double value);
// A single-precision value with its own 7 significant digits (0.01, not
// 0.00999999977648258).
std::string IniNumberText(float value);
double IniNumberFromText(std::string_view text);

// Adds to `toFile` every section and key of `fromFile` that `toFile` lacks; a
// key the user's file already has keeps its value. Creates `toFile` when
// missing. Returns false when it cannot be written.
bool CopyMissingIniEntries(const std::string& fromFile, const std::string& toFile);

// Numbered lists under one section of the main settings file: keys prefix + 1,
// prefix + 2, ... for the elements in order. Saving skips -999 (values) and
// empty texts, so a key stored earlier under that number stays as it was.
void SaveIniValueList(std::string_view section, std::string_view prefix,
                      const std::vector<double>& values);
void SaveIniTextList(std::string_view section, std::string_view prefix,
                     const std::vector<std::string>& texts);
void LoadIniValueList(std::string_view section, std::string_view prefix,
                      std::vector<double>& values);
void LoadIniTextList(std::string_view section, std::string_view prefix,
                     std::vector<std::string>& texts);

// Front-first lists of recent values behind combo boxes. The value moves to
// the front (an earlier copy is removed, or the last entry falls off). Returns
// false, with the list untouched, when the value was already first; the caller
// refills its combo box only on true.
bool PushRecentNumber(double value, std::vector<double>& list);
bool PushRecentText(const std::string& text, std::vector<std::string>& list);

// Per-window settings: ZNSettings.ini in the Settings folder, section
// "Form " + window name + suffix.
std::string FormSettingsFile();
bool WriteFormSettingString(std::string_view form, std::string_view key, std::string_view value,
                            std::string_view suffix = {});
bool WriteFormSettingValue(std::string_view form, std::string_view key, double value,
                           std::string_view suffix = {});
std::string ReadFormSettingString(std::string_view form, std::string_view key,
                                  std::string_view fallback = {}, std::string_view suffix = {});
double ReadFormSettingValue(std::string_view form, std::string_view key, std::string_view suffix,
                            double fallback);

// Window placement: ZNDesktop.ini in the local application-data folder,
// section "Form " + window name + suffix. Positions and sizes in twips
// (1/1440 inch, 15 per pixel at 96 dots per inch).
std::string DesktopSettingsFile();

struct FormPlacement {
    int state = 0; // 0 normal, 1 minimised, 2 maximised
    double left = 0, top = 0, width = 0, height = 0;
};

// What the window reports when it unloads; `sizable` windows also store their
// size. A minimised window stores nothing; a maximised one stores only its state.
bool SaveFormPlacement(std::string_view form, const FormPlacement& current, bool sizable,
                       std::string_view suffix = {});

// Where a window goes when it loads. `current` gives its present size (the
// default width and height); the screen size is that of the primary screen in
// twips. Nothing stored: centred. A stored state 1 returns the current
// placement with state 1 (the window is neither moved nor resized).
FormPlacement RestoreFormPlacement(std::string_view form, std::string_view suffix, int defaultState,
                                   const FormPlacement& current, bool sizable, double screenWidth,
                                   double screenHeight, int monitorCount);

} // namespace zn
