// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/outside_program_model.h"

#include <filesystem>
#include <system_error>

#include "core/files/settings_access.h"
#include "core/shell/outside_programs.h"
#include "core/text/scramble.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_file_access.h"

namespace zn {

// Prepares what the program needs to start the maps, planetarium, report writer and sibling
// programs: argument lists, version checks, message texts, program paths and the chart file handed
// over. The functions share no state and start nothing themselves. Names are trimmed the same way
// in the argument builders and in the blank check, so the check judges the very names that would
// be passed on.
const char* const kMapsPatchText = "You need to download the latest patch update for Vorrel "
                                   "before it will correctly display this chart from Zenthra v9";

std::vector<std::string> MapsArguments(int chartId, const std::string& pointsName,
                                       const std::string& coloursName, bool withVersion)
{
    std::vector<std::string> arguments{std::to_string(chartId), TrimBlanks(pointsName) + ".pts",
                                       TrimBlanks(coloursName) + ".cpt"};
    if (withVersion)
        arguments.push_back("9");
    return arguments;
}

bool MapsNamesHaveBlank(const std::string& pointsName, const std::string& coloursName)
{
    // Only a blank left after trimming counts: "my plan" is caught.
    return TrimBlanks(pointsName).find(' ') != std::string::npos ||
           TrimBlanks(coloursName).find(' ') != std::string::npos;
}

std::string MapsBlankNameText(const std::string& pointsName, const std::string& coloursName)
{
    return "The name of the points file: " + TrimBlanks(pointsName) +
           ".pts and the name of the points color file : " + TrimBlanks(coloursName) +
           ".cpt should not have space, please rename them.";
}

bool MapsNeedsPatch(bool versionRead, const ProgramFileVersion& version)
{
    // Major and Minor must both match, so revision 12 of 3.0 needs the patch, while revision 13
    // and any 3.1 do not.
    return versionRead && version.Major == 3 && version.Minor == 0 && version.Revision <= 12;
}

const char* const kReportWriterUpdateText =
    "Your Lumivar program must be updated before your can access it from within Zenthra.\r\n\r\n"
    "Please update your Lumivar program to version 1.5.3 or higher.\r\n\r\nClick OK to find the "
    "free Lumivar patch update on the internet.";

std::string ReportWriterPatchPage()
{
    return UnscrambleText("GSSORxmmVVVlJDKU@MDlDW@LOKDmKTLHU@QmO@SBGlGSLK", 42);
}

bool ReportWriterNeedsUpdate(bool versionRead, const ProgramFileVersion& version)
{
    // Packs three parts into one number so that a single comparison orders versions, as long as
    // Minor and Build stay below 1000: 1.5.2 gives 1005002 and needs the update, 1.5.3 gives
    // 1005003 and does not.
    const long number = version.Major * 1000000L + version.Minor * 1000L + version.Build;
    return versionRead && number < 1005003L;
}

std::vector<std::string> PlanetariumArguments(const std::string& starName,
                                              const std::string& pointsName, int chartId)
{
    return {TrimBlanks(starName) + ".fst", TrimBlanks(pointsName) + ".pts",
            std::to_string(chartId)};
}

std::string SiblingPath(const char* key)
{
    const std::string path = ReadIniString("External Programs", key);
    return IsProgramFile(path) ? path : std::string();
}

std::string FolderOfProgram(const std::string& program)
{
    return std::filesystem::path(program).parent_path().string() + "/";
}

bool WriteHandOverChart(const std::string& path, const ChartRecord& chart)
{
    const std::string partial = path + ".part";
    std::error_code ec;
    // Clears a partial file left by a run that broke off; ec is not looked at here, as there is
    // usually nothing to remove.
    std::filesystem::remove(partial, ec);
    int status = 0;
    CreateChartFile(partial, ChartFileV5, "ZN5 Charts", status);
    if (status != 0)
        return false;
    std::int32_t count = 0;
    int file = OpenChartFile(partial, count);
    if (file == 0) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    const bool written = WriteChartFileRecord(ChartFileV5, file, 1, chart);
    // Closed whether or not the write succeeded, and before the file is renamed or removed, which
    // Windows can refuse for an open file.
    CloseChartFile(ChartFileV5, file);
    if (written)
        std::filesystem::rename(partial, path, ec);
    // When written is false, ec still holds the result of the earlier remove, but the first test
    // has then already decided. An older file at path is left as it was unless the rename
    // succeeds.
    if (!written || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace zn
