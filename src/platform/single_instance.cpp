#include "platform/single_instance.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "platform/paths.h"

namespace zn {

namespace {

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
    handOverFile_ = folder_ + "parmline.tmp";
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
    const std::string temp = handOverFile_ + "." + std::to_string(::getpid());
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, commandLine + "\r\n");
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), handOverFile_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool SingleInstance::TakeHandOver(std::string& line) const
{
    if (!folderPrivate_)
        return false;
    const int fd = ::open(handOverFile_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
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
    ::unlink(handOverFile_.c_str());
    const size_t end = bytes.find_first_of("\r\n");
    line = bytes.substr(0, end);
    return true;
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
    ::unlink(handOverFile_.c_str());
    ::unlink(activationFile_.c_str());
}

} // namespace zn
