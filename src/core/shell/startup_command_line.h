// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// True when the whole command line was exactly "/debug"; the main window then
// shows its debug menu.
extern bool DebugMode;
// "v" + major + "." + minor + "." + revision ("v9.0.8"), set at start-up.
extern std::string VersionText;

// What a start makes of the text that follows the program's name.
struct StartupCommandLine {
    bool debugMode = false;       // exactly "/debug", case-sensitive
    std::string settingsFileName; // "Zenthra9.ini", or the line itself when it ends in ".INI"
    bool loadIcon = false;        // "LOADICON" after trimming, any case
    // The line for the chart loader: trimmed and upper-cased; empty when the
    // line named a settings file.
    std::string chartCommand;
    // The same line trimmed, with its letter case kept: file names in it are
    // taken as given.
    std::string chartLine;
};
StartupCommandLine ParseStartupCommandLine(const std::string& commandLine);

// The command line text of the program's arguments: joined with blanks, an
// argument holding a blank, comma or tab (or an empty one) in double quotes,
// so that each argument stays one word ("my charts.ZNcht" with its blank).
std::string CommandLineFromArguments(const std::vector<std::string>& arguments);

// What "--help" or "--version" (or "-h") among the arguments asks for: the
// usage or version text, printed on standard output by a start that then ends
// without opening a window or needing a display. Empty when the arguments are
// for the program itself.
std::string TerminalAnswerOf(const std::vector<std::string>& arguments);

// The program's version numbers (9.0.8 for this build).
struct ProgramVersionNumbers {
    int major = 0, minor = 0, revision = 0;
};
ProgramVersionNumbers ProgramVersion();

// "v9.0.8": the caption's version. "v 9.0.8": the splash and about box text.
std::string MakeVersionText(const ProgramVersionNumbers& version);
std::string DisplayVersionText(const ProgramVersionNumbers& version);

} // namespace zn
