// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/startup_command_line.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "core/files/settings_names.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "platform/build_info.h"
#include "platform/program_state.h"

namespace zn {

// Turns the program's arguments into one command line and sorts that line into start options.
// CommandLineFromArguments joins and quotes the words; ParseStartupCommandLine then finds the
// debug switch, a settings file name or the line for the chart loader. TerminalAnswerOf looks at
// the separate arguments instead and returns text only for a start that just prints. The version
// functions read the built version text and format its numbers.
bool DebugMode = false;
std::string VersionText;

namespace {

constexpr const char* kUsageText =
    "Usage: zenthra [FILE...]\n"
    "       zenthra LOAD FILE [RECORD] [/V]\n"
    "       zenthra LIST FILE\n"
    "       zenthra SETTINGS.ini\n"
    "       zenthra /debug\n"
    "\n"
    "Zenthra, a desktop astrology workstation: charts, wheels, reports, transits,\n"
    "directions, returns, eclipses and searches.\n"
    "\n"
    "  FILE...        load the charts of each chart file (.ZNcht, .cht, .ost) into\n"
    "                 the chart list\n"
    "  LOAD FILE [N]  load chart N of FILE (every chart, at most 100, without N)\n"
    "  LIST FILE      show FILE in the chart database window\n"
    "  /V             then show the first View page for the first chart loaded\n"
    "  SETTINGS.ini   start with another settings file of the user files\n"
    "  /debug         start with the debug menu\n"
    "  -h, --help     show this text and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "A second start hands its command line to the copy already running.\n";

} // namespace

std::string TerminalAnswerOf(const std::vector<std::string>& arguments)
{
    // The first match in argument order decides, wherever it stands: "--version --help" gives the
    // version. The comparison is exact and case-sensitive.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return kUsageText;
        if (argument == "--version")
            return std::string("zenthra ") + BuiltVersionText() + "\n";
    }
    return {};
}

std::string CommandLineFromArguments(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        // An empty argument would vanish in the joined line without its quotes. The arguments LOAD
        // and my charts.ZNcht become LOAD "my charts.ZNcht".
        const bool quote = argument.empty() || argument.find_first_of(" ,\t") != std::string::npos;
        line += quote ? '"' + argument + '"' : argument;
    }
    return line;
}

StartupCommandLine ParseStartupCommandLine(const std::string& commandLine)
{
    StartupCommandLine result;
    // Compared before any trimming, so "/DEBUG" or a line with an extra blank does not count.
    result.debugMode = commandLine == "/debug";
    std::string line = commandLine;
    // A settings file name with blanks arrives as one quoted word.
    std::string bare = line;
    // The quotes come off only when the last character is the first quote after the opening one. A
    // line of two quoted words keeps its quotes and so cannot end in .INI below.
    if (bare.size() >= 2 && bare.front() == '"' && bare.back() == '"' &&
        bare.find('"', 1) == bare.size() - 1)
        bare = bare.substr(1, bare.size() - 2);
    result.settingsFileName = kSettingsFileName;
    // The length test keeps the subtraction from wrapping around on short lines.
    if (bare.size() >= 4 && UpperCaseAscii(bare.substr(bare.size() - 4)) == ".INI") {
        result.settingsFileName = bare;
        // Emptied so that the chart loader does not take the settings file for a chart file.
        line.clear();
    }
    result.chartLine = TrimBlanksAndTabs(line);
    result.chartCommand = UpperCaseAscii(result.chartLine);
    result.loadIcon = result.chartCommand == "LOADICON";
    return result;
}

ProgramVersionNumbers ProgramVersion()
{
    ProgramVersionNumbers v;
    std::istringstream in(BuiltVersionText());
    // Takes up the separators between the numbers. Parts that are absent stay 0, so "9.1" would
    // give 9, 1 and 0.
    char dot = 0;
    in >> v.major >> dot >> v.minor >> dot >> v.revision;
    return v;
}

std::string MakeVersionText(const ProgramVersionNumbers& v)
{
    return "v" + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
           std::to_string(v.revision);
}

std::string DisplayVersionText(const ProgramVersionNumbers& v)
{
    return "v " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
           std::to_string(v.revision);
}

ZN_PROGRAM_STATE_RESET(kResetCore + 20, DebugMode, [] { DebugMode = false; });

} // namespace zn
