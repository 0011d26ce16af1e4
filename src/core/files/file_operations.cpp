// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/file_operations.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/text/path_text.h"
#include "platform/file_journal.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A companion is a file (or a link), never a folder of that name.
bool CompanionExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string ErrnoText(int err)
{
    return FileErrorDescription(FileErrorNumberOf(err));
}

// Two existing paths that name one file (hard links, or letter cases of one
// name on a file system that ignores case).
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {
    }, sb{};
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A new empty file beside the target, named as every writer of the program
// names its temporary files ("<name>.tmp-<pid>-XXXXXX"), so that one a crash
// leaves is removed later and a journal may name it; "" when none can be made.
std::string MakeTempBeside(const std::string& target)
{
    std::string pattern = target + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return pattern;
}

// The bytes of a staged file on disk before a journal names it.
bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A second name for the file beside the target (a hard link), or a synced
// copy where the file system has no links; "" when neither can be made.
std::string StageLink(const std::string& source, const std::string& target, std::string& error)
{
    const std::string name = MakeTempBeside(target);
    if (name.empty()) {
        error = ErrnoText(errno);
        return {};
    }
    ::unlink(name.c_str());
    if (::link(source.c_str(), name.c_str()) == 0)
        return name;
    const std::string copy = MakeTempBeside(target);
    if (copy.empty() || !CopyFileKeepingTime(source, copy, &error) || !SyncFile(copy)) {
        if (error.empty())
            error = ErrnoText(errno);
        if (!copy.empty())
            ::unlink(copy.c_str());
        return {};
    }
    return copy;
}

// Carries out a change of a chart file and its comments as one (see
// platform/file_journal.h); on a failure before the commit the staged files go.
bool CommitPair(const std::string& journalTarget, const std::vector<FileJournalStep>& steps,
                std::string& error)
{
    const auto discard = [&steps] {
        for (const FileJournalStep& step : steps)
            if (step.temporary != kFileJournalRemove)
                ::unlink(step.temporary.c_str());
    };
    // A folder where a file goes would stop the change after its commit, and
    // every later open would try again: it is refused first.
    for (const FileJournalStep& step : steps) {
        struct stat st {};
        if (::lstat(step.target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            error = ErrnoText(EISDIR);
            discard();
            return false;
        }
    }
    bool committed = false;
    if (CommitFileJournal(FileJournalOf(journalTarget), steps, committed))
        return true;
    error = ErrnoText(errno);
    if (!committed)
        discard();
    return committed; // committed: the next open finishes what is left
}

bool Rename(const std::string& from, const std::string& to, std::string& error)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = ErrnoText(errno);
    return false;
}

void RemoveQuietly(const std::string& path)
{
    if (!path.empty())
        ::unlink(path.c_str());
}

// Copies into a new temporary file beside the target; its path, or "".
std::string StageCopy(const std::string& source, const std::string& target,
                      const FileCopyStep& copyStep, std::string& error)
{
    if (!copyStep) {
        // The bytes go straight into the one temporary file, synced, and it
        // takes the source's modification time, as a copy keeps it.
        std::string bytes, temp;
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0 || !ReadWholeFile(source, bytes)) {
            error = ErrnoText(errno);
            return {};
        }
        if (!WriteTemporaryBeside(target, bytes, temp, &error))
            return {};
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, temp.c_str(), times, 0);
        ClearReadOnly(temp);
        return temp;
    }
    const std::string temp = MakeTempBeside(target);
    if (temp.empty()) {
        error = ErrnoText(errno);
        return {};
    }
    if (!copyStep(source, temp, error)) {
        RemoveQuietly(temp);
        return {};
    }
    ClearReadOnly(temp);
    if (!SyncFile(temp)) {
        error = ErrnoText(errno);
        RemoveQuietly(temp);
        return {};
    }
    return temp;
}

} // namespace

bool IsBareFileName(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\')
            return false;
    return name != ".";
}

std::string ChartCompanionOf(const std::string& path)
{
    return NameWithoutExtension(path) + ".chm";
}

bool PathLiesInside(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    const fs::path p = fs::path(path).lexically_normal();
    const std::string last = p.filename().string();
    if (last.empty() || last == "." || last == "..")
        return false;
    std::error_code ec;
    const fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
    if (ec)
        return false;
    fs::path root = fs::weakly_canonical(fs::path(folder), ec);
    if (ec)
        return false;
    std::string r = root.string(), q = parent.string();
    while (r.size() > 1 && r.back() == '/')
        r.pop_back();
    if (q == r)
        return true;
    return q.size() > r.size() && q.compare(0, r.size(), r) == 0 &&
           (r == "/" || q[r.size()] == '/');
}

bool CopyUserFile(const std::string& source, const std::string& target, bool companion,
                  std::string& error, const FileCopyStep& copyStep)
{
    const std::string sourceCompanion = ChartCompanionOf(source);
    const std::string targetCompanion = ChartCompanionOf(target);
    const bool withCompanion = companion && CompanionExists(sourceCompanion);
    if (SameFile(source, target) || (withCompanion && SameFile(sourceCompanion, targetCompanion))) {
        error = kCopyOntoItselfText;
        return false;
    }
    const std::string main = StageCopy(source, target, copyStep, error);
    if (main.empty())
        return false;
    // The old comments of the target never stay beside the new chart file.
    const bool dropComments = companion && !withCompanion && CompanionExists(targetCompanion);
    if (!withCompanion && !dropComments) {
        if (!Rename(main, target, error)) {
            RemoveQuietly(main);
            return false;
        }
        return true;
    }
    std::string comments = kFileJournalRemove;
    if (withCompanion) {
        comments = StageCopy(sourceCompanion, targetCompanion, copyStep, error);
        if (comments.empty()) {
            RemoveQuietly(main);
            return false;
        }
    }
    return CommitPair(target, {{main, target}, {comments, targetCompanion}}, error);
}

bool RenameUserFile(const std::string& source, const std::string& target, bool companion,
                    bool replace, std::string& error)
{
    const std::string sourceCompanion = ChartCompanionOf(source);
    const std::string targetCompanion = ChartCompanionOf(target);
    const bool withCompanion = companion && CompanionExists(sourceCompanion);
    if (SameFile(source, target)) {
        // Another spelling of the same file: nothing to replace.
        if (!Rename(source, target, error))
            return false;
        if (withCompanion && !SameFile(sourceCompanion, targetCompanion) &&
            Exists(targetCompanion)) {
            error = FileErrorDescription(kErrFileAlreadyExists);
            Rename(target, source, error);
            return false;
        }
        if (withCompanion && !Rename(sourceCompanion, targetCompanion, error)) {
            std::string ignored;
            Rename(target, source, ignored);
            return false;
        }
        return true;
    }
    const bool targetExists = Exists(target);
    if ((targetExists || (withCompanion && Exists(targetCompanion))) && !replace) {
        error = FileErrorDescription(kErrFileAlreadyExists);
        return false;
    }
    // The pair moves as one change: second names of the source files beside
    // the targets replace them, then the source names go.
    const bool targetCompanionExists = companion && CompanionExists(targetCompanion);
    if (!withCompanion && !targetCompanionExists)
        return Rename(source, target, error);
    const std::string main = StageLink(source, target, error);
    if (main.empty())
        return false;
    std::string comments = kFileJournalRemove;
    if (withCompanion) {
        comments = StageLink(sourceCompanion, targetCompanion, error);
        if (comments.empty()) {
            RemoveQuietly(main);
            return false;
        }
    }
    std::vector<FileJournalStep> steps = {
        {main, target}, {comments, targetCompanion}, {kFileJournalRemove, source}};
    if (withCompanion)
        steps.push_back({kFileJournalRemove, sourceCompanion});
    return CommitPair(target, steps, error);
}

bool DeleteUserFile(const std::string& path, bool companion, std::string& error)
{
    const std::string comments = ChartCompanionOf(path);
    if (!companion || !CompanionExists(comments)) {
        if (::unlink(path.c_str()) == 0)
            return true;
        error = ErrnoText(errno);
        return false;
    }
    return CommitPair(path, {{kFileJournalRemove, path}, {kFileJournalRemove, comments}}, error);
}

namespace {

// Why the chosen path cannot be used; "" when it can.
std::string RefusalOf(const CopyRenameRequest& request, const std::string& path)
{
    if (!IsBareFileName(FileNameOf(path)))
        return kInvalidTargetNameText;
    const bool inside = PathLiesInside(path, request.userFilesRoot) ||
                        (request.chartKind && PathLiesInside(path, request.listFolder));
    if (!inside)
        return kOutsideUserFilesText;
    if (request.copy && SameFile(request.source, path))
        return kCopyOntoItselfText;
    return {};
}

} // namespace

std::string CopyRename(const CopyRenameRequest& request, const SaveAsDialog& dialog)
{
    const std::string sourceExtension = ExtensionOf(FileNameOf(request.source));
    const std::string extension = sourceExtension.empty() ? "" : "." + sourceExtension;
    SaveAsRequest ask;
    ask.title = request.copy ? "Copy File to..." : "Rename File to...";
    ask.folder = FolderPathOf(request.source);
    ask.fileName = request.source;
    ask.filters = {{"*" + extension, "*" + extension}, {"*.*", "*.*"}};
    ask.flags = request.extraFlags | kCopyRenameDialogFlags;
    const int critical = msg::OKOnly | msg::Critical;
    for (;;) {
        SaveAsAnswer answer;
        if (!dialog || !dialog(ask, answer) || answer.path.empty())
            return {};
        std::string path = answer.path;
        if (ExtensionOf(FileNameOf(path)).empty() && answer.filter == 0)
            path += extension;
        ask.fileName = path;
        const std::string name = NameWithoutExtension(FileNameOf(path));
        if (static_cast<int>(name.size()) > request.maxNameLength) {
            ShowMessage("The requested filename is too long. You may only use up to " +
                            std::to_string(request.maxNameLength) +
                            " characters plus the file extension.",
                        critical, "Zenthra");
            continue;
        }
        if (const std::string refusal = RefusalOf(request, path); !refusal.empty()) {
            ShowMessage(refusal, critical, "Zenthra");
            continue;
        }
        const bool exists = Exists(path) && !SameFile(request.source, path);
        if (exists && ShowMessage("The requested filename already exists. Are you sure you want "
                                  "to overwrite it?",
                                  msg::OKCancel | msg::Question, "Zenthra") != msg::OK)
            continue;
        std::string error;
        const bool companion = request.chartKind;
        const bool done = request.copy
                              ? CopyUserFile(request.source, path, companion, error)
                              : RenameUserFile(request.source, path, companion, exists, error);
        if (!done) {
            ShowMessage(error, critical, "Zenthra");
            return {};
        }
        return path;
    }
}

} // namespace zn
