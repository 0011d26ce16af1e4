// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/process_runner.h"

namespace zn {

// Opens a document or starts a program with its arguments (no shell). A
// start that fails is told: "Unable to launch application." with the
// application, the parameters and the error. True when it started.
bool LaunchDocument(const std::string& file, const std::vector<std::string>& parameters);
// The text of that failure message.
std::string LaunchFailureText(const std::string& file, const std::vector<std::string>& parameters,
                              const std::string& error);

// True for a path that names an existing file the user may run.
bool IsProgramFile(const std::string& path);

struct ChartDetails;

// The planetarium's start script for a chart: the clock stopped at the
// chart's moment in universal time and the observer at its place, east
// longitudes positive. Lines end in CR LF.
//   core.setTimeRate(0);
//   core.setDate("1900-01-01T04:30:00", "utc");
//   core.setObserverLocation(-74, 40.5, 0, 0, "", "Earth");
// The year has as many digits as it has (500, not 0500).
std::string PlanetariumScriptText(const ChartDetails& chart);

// The planetarium program: "External Programs"/"Stellarium" of the main
// settings file (the program, or the folder holding "stellarium") when set,
// else "stellarium" on PATH. Empty when neither is there.
std::string FindPlanetarium();
// The program "stellarium" in a folder, or the path itself when it is the
// program; empty when the folder holds none.
std::string PlanetariumInFolder(const std::string& folder);

// Writes the chart's script to a new file of the program's temporary folder
// and starts the planetarium with it (by full path). The script is deleted
// when the planetarium ends, or at once when it does not start. False (told
// through LaunchDocument's message) when it did not start.
bool StartPlanetarium(const std::string& program, const ChartDetails& chart);
// The script of the planetarium run now going (empty: none).
std::string PlanetariumScriptPath();

// Hands the files to the desktop's mail program: the subject, the body and
// every file that is named and exists as an attachment; the mail program
// asks for the recipient. False (told) when it cannot be started.
bool EmailFiles(const std::string& subject, const std::string& body,
                const std::vector<std::string>& files);

} // namespace zn
