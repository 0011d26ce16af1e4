// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/sound.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string_view>

#include "platform/paths.h"
#include "platform/process_runner.h"

namespace zn {

namespace {
// Starts an outside program to play a sound file. The command comes from a setting shared between
// threads under this mutex or, when that is empty, from a search for known players; the file's
// path is then added as the last argument and the process runner starts it.
std::mutex gMutex;
std::vector<std::string> gCommand;

std::vector<std::string> PlayerCommand()
{
    {
        // The lock covers only the copy of the setting and is released before the slower search.
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gCommand.empty())
            return gCommand;
    }
    for (const char* name : {"paplay", "aplay"}) {
        std::string found = FindExecutable(name);
        if (!found.empty()) {
            if (std::string_view(name) == "aplay")
                return {found, "-q"};
            return {found};
        }
    }
    return {};
}
} // namespace

void SetWavePlayerCommand(std::vector<std::string> command)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gCommand = std::move(command);
}

bool StartWavePlayer(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::vector<std::string> args = PlayerCommand();
    // The empty test must come first, as front() needs an element. A configured command has not
    // been looked up before, so it is checked here.
    if (args.empty() || FindExecutable(args.front()).empty())
        return false;
    // Through the one process launcher of the program: an argument list,
    // no shell, its output discarded, and the call returns at once.
    ProcessRequest request;
    request.program = args.front();
    request.arguments.assign(args.begin() + 1, args.end());
    request.arguments.push_back(path);
    std::string error;
    return CurrentProcessRunner().Start(request, {}, error);
}

} // namespace zn
