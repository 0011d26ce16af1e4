// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/single_instance.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/paths.h"

namespace zn {

namespace {

// Queued hand-over files: "parmline." + a stamp + ".tmp"; the stamp (seconds
// and nanoseconds of the moment, zero-padded, then the process id) sorts
// them in the order they were written. A plain "parmline.tmp" belongs to the
// queue too and sorts last.
constexpr std::string_view kHandOverPrefix = "parmline.";
constexpr std::string_view kHandOverSuffix = ".tmp";

// The folder exists as a real folder (not a link), belongs to this user and
// admits nobody else; a folder of ours with wider rights is narrowed.
bool MakePrivateFolder(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(std::string folder)
    : folder_(folder.empty() ? SpecialFolderPath(SpecialFolder::Runtime) + "Zenthra/"
                             : WithTrailingSlash(folder))
{
    activationFile_ = folder_ + "activate.tmp";
    folderPrivate_ = MakePrivateFolder(folder_);
}

SingleInstance::~SingleInstance()
{
    if (lockFd_ >= 0)
        ::close(lockFd_); // releases the lock
}

bool SingleInstance::TryBecomeRunningCopy()
{
    if (lockFd_ >= 0)
        return true;
    if (!folderPrivate_)
        return true; // no safe place to meet another copy: run alone
    const std::string lockFile = folder_ + "zenthra9.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool SingleInstance::HandOver(const std::string& commandLine) const
{
    if (commandLine.empty())
        return true;
    if (!folderPrivate_)
        return false;
    // One file per start, named by the moment and the process, so starts in
    // quick succession queue up instead of replacing each other. The file is
    // written under a name the reader ignores and renamed when complete.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    static unsigned handedOver = 0; // tells apart two hand-overs of one process in one tick
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%010lld%09ld.%d.%06u", static_cast<long long>(now.tv_sec),
                  static_cast<long>(now.tv_nsec), static_cast<int>(::getpid()), ++handedOver);
    const std::string name = folder_ + std::string(kHandOverPrefix) + stamp;
    const std::string temp = name + ".part";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, commandLine + "\r\n") && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    lastHandOverFile_ = name + std::string(kHandOverSuffix);
    if (!written || !closed || std::rename(temp.c_str(), lastHandOverFile_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> SingleInstance::PendingHandOvers() const
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > kHandOverPrefix.size() + kHandOverSuffix.size() &&
            name.substr(0, kHandOverPrefix.size()) == kHandOverPrefix &&
            name.substr(name.size() - kHandOverSuffix.size()) == kHandOverSuffix)
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool SingleInstance::TakeHandOver(std::string& line) const
{
    if (!folderPrivate_)
        return false;
    for (const std::string& name : PendingHandOvers()) {
        const std::string path = folder_ + name;
        // Never follow a link and never wait on a pipe: only a regular file
        // of ours is read. Whatever else sits under the name is removed.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            ::unlink(path.c_str());
            continue;
        }
        std::string bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<size_t>(n));
            if (bytes.find('\n') != std::string::npos || bytes.size() > 65536)
                break;
        }
        ::close(fd);
        ::unlink(path.c_str());
        line = bytes.substr(0, bytes.find_first_of("\r\n"));
        return true;
    }
    return false;
}

bool SingleInstance::RequestActivation() const
{
    if (!folderPrivate_)
        return false;
    const int fd =
        ::open(activationFile_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

bool SingleInstance::TakeActivationRequest() const
{
    return folderPrivate_ && ::unlink(activationFile_.c_str()) == 0;
}

void SingleInstance::DeleteStaleHandOver() const
{
    if (!folderPrivate_)
        return;
    for (const std::string& name : PendingHandOvers())
        ::unlink((folder_ + name).c_str());
    ::unlink(activationFile_.c_str());
}

} // namespace zn
