#include "platform/sound.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace zn {

namespace {
std::mutex gMutex;
std::vector<std::string> gCommand;

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty())
            continue;
        std::string candidate = std::string(dir) + "/" + std::string(program);
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

std::vector<std::string> PlayerCommand()
{
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gCommand.empty())
            return gCommand;
    }
    for (const char* name : {"paplay", "aplay"}) {
        std::string found = FindOnPath(name);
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
    if (args.empty())
        return false;
    args.push_back(path);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    // Reap the player when it ends, so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace zn
