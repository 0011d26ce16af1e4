// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "data/chartfiles/program_file_version.h"

namespace zn {

// What the View menu hands the outside programs, as argument lists (each
// argument passed whole, never through a shell).

// The maps program's arguments: the chart id, the points file and the point
// colours file, and (not for the Lite edition) the program's major version:
// {"12", "plan&ch.pts", "tradit.cpt", "9"}.
std::vector<std::string> MapsArguments(int chartId, const std::string& pointsName,
                                       const std::string& coloursName, bool withVersion);
// The maps program reads its arguments split at blanks: a file name with a
// blank in it cannot reach it.
bool MapsNamesHaveBlank(const std::string& pointsName, const std::string& coloursName);
std::string MapsBlankNameText(const std::string& pointsName, const std::string& coloursName);
// Version 3.0.0.12 and earlier builds of 3.0 need a patch to show the chart;
// a version that cannot be read gets no note.
bool MapsNeedsPatch(bool versionRead, const ProgramFileVersion& version);
extern const char* const kMapsPatchText;

// The report writer runs our report requests from version 1.5.3 on; one
// whose version cannot be read is started as it is.
bool ReportWriterNeedsUpdate(bool versionRead, const ProgramFileVersion& version);
extern const char* const kReportWriterUpdateText;
// The report writer's patch page, hidden in the program file: plain text
// only through ReportWriterPatchPage().
std::string ReportWriterPatchPage();

// The planetarium program's arguments: star file, points file and chart id
// (0 without a current chart).
std::vector<std::string> PlanetariumArguments(const std::string& starName,
                                              const std::string& pointsName, int chartId);
// The planetarium program of the system data folder.
inline constexpr char kPlanetariumProgram[] = "ZNPlanet";
// The Lite edition of the maps program in the system data folder.
inline constexpr char kMapsLiteProgram[] = "VorrelLite.exe";
// The command-line word that offers the Lite maps program.
inline constexpr char kMapsLiteSwitch[] = "ZUVode";

// The sibling programs: their paths are settings of section "External
// Programs" (empty until the user sets them); a menu item shows only while
// its program is there.
struct SiblingProgram {
    const char* control;
    const char* key;
};
inline constexpr SiblingProgram kSiblings[] = {
    {"mnuPellix", "Pellix"}, {"mnuOstrel", "Ostrel"}, {"MnuBrennockRep", "Brennock"}};
// The program a sibling's setting names, or empty when it names none there.
std::string SiblingPath(const char* key);
// The folder of a program's path, ending in "/".
std::string FolderOfProgram(const std::string& program);

// A chart file of version 2 titled "ZN5 Charts" holding the one chart, for
// a program to read; false when it cannot be written. The file is made
// beside its place and put there whole, so a program reading it never sees
// half a file.
bool WriteHandOverChart(const std::string& path, const ChartRecord& chart);

} // namespace zn
