// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

struct ReportSettings;

// The settings of SettingsFileOf(fileName) read into the program's state:
// the settings table, then the display options' and fonts' own keys of the
// same file, the primary directions' rate key and converse method, the
// planet order, the colour schemes and the aspect options. LoadProgramSettings
// is this and the main window's menus.
void ReadProgramSettingsFile(const std::string& fileName);

// The report window's reports and copies: the settings as they stand, with
// the window's own choices and the program's report glyphs.
ReportSettings ReportWindowSettings();

// Saves the settings with the primary directions' rate key, the planet order
// table's text, the font names and the display options' keys. False when a
// file cannot be written.
bool SaveProgramSettings(const std::string& fileName = {});

// The two built-in aspect sets with their look-up tables, and the standard
// point order: made once the vocabulary is set up.
void MakeStandardAspectSets();

} // namespace zn
