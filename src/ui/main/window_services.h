// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "ui/main/program_settings_files.h"

namespace zn {

// Installs what the lower layers reach of the window system and of the chart
// files: the folder browser and monitor count, the file choosers, the
// effects of choosing a file and the creator of empty chart files.
void InstallWindowServices();

// Installs, first thing in a run, the window behind the one message box, the
// event pump of long runs and the user-files wait window.
void InstallApplicationServices();

// Installs what the chart list and the ephemeris folder table need of the
// calculation and the retained charts: reading a chart pushed out of the list
// back from its retained file, handing the ephemeris folder to the library
// (with its test run).
void InstallCalculationServices();

// Installs what the lower layers need of the objects made at start-up (the
// glyph set, fonts, nakshatra set, display options, primary directions) and
// of the main window: the aspect code's glyphs and editors, the colour
// schemes' nakshatra colours, the chart file chooser of saving, the chart
// list's comment and field columns, the recent page menu items, the atlas and
// its look-up dialog. Called once those objects exist, before the atlas opens
// and the main window is made.
void InstallStartupServices();

// Loads the settings from SettingsFileOf(fileName) and hands them on: the
// display options and fonts read their own keys from the same file, the
// primary directions take the rate key and converse method (checked against
// the methods they know), the planet order table its text, and the colour
// schemes, aspect options and the main window's menus what they show.
void LoadProgramSettings(const std::string& fileName = {});
// The default printer answers a question about itself.
bool DefaultPrinterAnswers();
// The primary screen's logical dots per inch; 96 without a screen.
float ScreenDotsPerInch();

} // namespace zn
