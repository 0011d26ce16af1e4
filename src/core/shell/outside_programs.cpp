// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/outside_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/records/chart_record.h"
#include "core/text/number_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

#include "platform/paths.h"

namespace zn {

// Starts outside programs through the current process runner: a document or program, the
// planetarium with a generated script, or the desktop's mail command. Arguments travel as a list,
// and LaunchFailureText joins them with blanks only for the message shown when the runner reports
// a failed start. StartPlanetarium takes a program path, which FindPlanetarium can supply, writes
// PlanetariumScriptText to a temporary file and keeps that file's path in g_scriptPath while the
// run lasts.
std::string LaunchFailureText(const std::string& file, const std::vector<std::string>& parameters,
                              const std::string& error)
{
    std::string joined;
    for (const std::string& p : parameters)
        joined += (joined.empty() ? "" : " ") + p;
    return "Unable to launch application.\r\n\r\nApplication: " + file +
           "\r\nParameters: " + joined + "\r\n\r\nError Code: " + error;
}

bool LaunchDocument(const std::string& file, const std::vector<std::string>& parameters)
{
    ProcessRequest request{file, parameters, {}};
    // Only an existing file without execute permission counts as a document. A bare command name
    // that matches no file goes to the runner unchanged.
    if (!IsProgramFile(file) && std::filesystem::is_regular_file(file)) {
        // A document: the desktop opens it with its own program.
        request.program = "xdg-open";
        request.arguments = {file};
    }
    std::string error;
    if (CurrentProcessRunner().Start(request, {}, error))
        return true;
    // Names the file and parameters the caller gave, even when xdg-open was the program started.
    ShowMessage(LaunchFailureText(file, parameters, error), msg::Critical, "Zenthra");
    return false;
}

bool IsProgramFile(const std::string& path)
{
    std::error_code ec;
    // The regular-file test is needed because access with X_OK also succeeds for a folder that may
    // be searched. With the error code, a path that cannot be examined gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

namespace {

std::string g_scriptPath;

} // namespace

std::string PlanetariumScriptText(const ChartDetails& chart)
{
    const DateTimeRecord& t = chart.DateTime;
    double timeOfDay = t.hour + t.minute / 60.0 + t.second / 3600.0 + 0.1 / 86400.0;
    int day = t.day, month = t.month, year = t.year;
    // Adding the zone hours can move the date, so the script uses these local copies and not the
    // chart's own fields: 23:30 with zone 5 becomes 04:30 on the next day.
    AddHoursToDate(chart.Zone.hours, timeOfDay, day, month, year);
    int h = 0, m = 0, sec = 0;
    DecimalToDMS(timeOfDay, h, m, sec);
    auto two = [](int n) { return TwoDigitText(n); };
    const std::string moment = std::to_string(year) + "-" + two(month) + "-" + two(day) + "T" +
                               two(h) + ":" + two(m) + ":" + two(sec);
    // The chart counts west longitudes as positive and the script east ones, hence the minus sign:
    // 74 is written as -74.
    return "core.setTimeRate(0);\r\n"
           "core.setDate(\"" +
           moment +
           "\", \"utc\");\r\n"
           "core.setObserverLocation(" +
           GeneralNumberText(-chart.Longitude) + ", " + GeneralNumberText(chart.Latitude) +
           ", 0, 0, \"\", \"Earth\");\r\n";
}

std::string PlanetariumInFolder(const std::string& folder)
{
    if (folder.empty())
        return {};
    // The path is tried as the program itself first, and only then as a folder.
    if (IsProgramFile(folder))
        return folder;
    const std::string inside = AppendPathPart(folder, "/") + "stellarium";
    return IsProgramFile(inside) ? inside : std::string();
}

std::string FindPlanetarium()
{
    // A setting that leads to no runnable program is passed over, and the search on PATH follows.
    const std::string set = PlanetariumInFolder(ReadIniString("External Programs", "Stellarium"));
    if (!set.empty())
        return set;
    return FindExecutable("stellarium");
}

std::string PlanetariumScriptPath()
{
    return g_scriptPath;
}

bool StartPlanetarium(const std::string& program, const ChartDetails& chart)
{
    const std::string folder = FolderPaths[fpTemporary];
    MakeFolderPath(folder);
    // The file name is appended without a separator, so the folder text has to end in one.
    std::string pattern = folder + "zenthra-sky-XXXXXX";
    // mkstemp creates the file and overwrites the six X characters in place, so from here on
    // pattern holds the real name.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    ::close(fd);
    // mkstemp wants the X characters at the end of the name, so the extension can only be added by
    // a rename afterwards.
    const std::string script = pattern + ".ssc";
    std::error_code ec;
    std::filesystem::rename(pattern, script, ec);
    if (ec) {
        std::filesystem::remove(pattern, ec);
        return false;
    }
    {
        // The enclosing block destroys the stream before the program starts, so the script is
        // flushed and closed by then.
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        out << PlanetariumScriptText(chart);
        if (!out) {
            std::filesystem::remove(script, ec);
            return false;
        }
    }
    const std::vector<std::string> arguments = {"--startup-script", script};
    std::string error;
    // Set before the start, so that an exit callback that runs early already finds the path it has
    // to clear.
    g_scriptPath = script;
    const bool started = CurrentProcessRunner().Start(
        {program, arguments, {}},
        [script](int) {
            // Runs when the process ends, long after this function may have returned, so it holds
            // its own copy of the path. If a second run has started meanwhile, g_scriptPath names
            // that run's script and is left alone.
            std::error_code ignored;
            std::filesystem::remove(script, ignored);
            if (g_scriptPath == script)
                g_scriptPath.clear();
        },
        error);
    if (!started) {
        std::filesystem::remove(script, ec);
        g_scriptPath.clear();
        ShowMessage(LaunchFailureText(program, arguments, error), msg::Critical, "Zenthra");
    }
    return started;
}

bool EmailFiles(const std::string& subject, const std::string& body,
                const std::vector<std::string>& files)
{
    // xdg-email escapes each line break it is given, so a CR LF pair would
    // reach the mail program as two breaks: it gets plain LF lines.
    std::string lines;
    lines.reserve(body.size());
    // A CR before an LF is dropped, because the LF is copied in the next round; a lone CR, also at
    // the very end, becomes an LF. Both "a\r\nb" and "a\rb" give "a\nb".
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r')
            lines += body[i];
        else if (i + 1 >= body.size() || body[i + 1] != '\n')
            lines += '\n';
    }
    std::vector<std::string> arguments = {"--subject", subject, "--body", lines};
    // Empty names and missing files are left out without a message, and the mail is still started.
    for (const std::string& f : files)
        if (!f.empty() && DataFileExists(f)) {
            arguments.push_back("--attach");
            arguments.push_back(f);
        }
    std::string error;
    if (CurrentProcessRunner().Start({"xdg-email", arguments, {}}, {}, error))
        return true;
    ShowMessage(LaunchFailureText("xdg-email", arguments, error), msg::Critical, "Zenthra");
    return false;
}

} // namespace zn
