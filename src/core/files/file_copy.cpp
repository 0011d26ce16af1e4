// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/file_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/path_text.h"
#include "platform/codepage.h"
#include "platform/folder_listing.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Only the extension is swapped and the folder part stays, so "a/b.cht" gives "a/b.chm".
std::string CompanionOf(const std::string& path)
{
    return NameWithoutExtension(path) + ".chm";
}

// The extension is compared exactly, so "CHT" counts as no chart here. The answer depends on what
// is on disk now, so a rename has to ask before it moves anything.
bool HasChartCompanion(const std::string& path)
{
    return ExtensionOf(path) == "cht" && DataFileExists(CompanionOf(path));
}

// Abort, Retry or Ignore for one failed step.
int AskAboutFailure(const std::string& from, const std::string& to, const std::string& error)
{
    return ShowMessage("Error occurred whilst copying file.\r\nFrom: " + from + "\r\nTo: " + to +
                           "\r\n\r\n" + error,
                       msg::AbortRetryIgnore | msg::Information, "Zenthra");
}

int AskOverwrite(const std::string& from, const std::string& to)
{
    return ShowMessage("File already exists. Do you you wish to overwrite it?\r\n\r\nFrom file: " +
                           from + "\r\nTo file: " + to +
                           "\r\n\r\nChoose YES to overwrite it.\r\n\r\nChoose NO to skip this file "
                           "and leave it unchanged.\r\n\r\nChoose CANCEL to skip all remaining "
                           "files of this type.",
                       msg::YesNoCancel, "Zenthra");
}

// Runs a step until it succeeds, or the user ignores (true: go on) or aborts
// (false) its failure.
template <typename Step> bool WithRetry(const std::string& from, const std::string& to, Step step)
{
    // Each pass starts with an empty error text, so a retried step never shows the message of an
    // earlier try.
    for (;;) {
        std::string error;
        if (step(error))
            return true;
        int answer = AskAboutFailure(from, to, error);
        if (answer == msg::Retry)
            continue;
        // Ignore also gives true, so true means "carry on" and not "the step succeeded". A caller
        // that needs to know the difference keeps its own flag, as the copy in CopyOnePattern
        // does.
        return answer != msg::Abort;
    }
}

// One pattern; an Abort ends it early.
void CopyOnePattern(const std::string& source, const std::string& destination,
                    const std::string& pattern, int16_t mode, int32_t& copied)
{
    // Without a destination folder this pattern ends before any file is listed. When several
    // patterns are given, the next one tries to make the folder again.
    if (!FolderExists(destination) && !MakeFolderPath(WithTrailingSlash(destination))) {
        AskAboutFailure(source, destination, FileErrorDescription(76));
        return;
    }
    // The list is complete before the first copy, so files that appear during the loop, such as
    // numbered ones, are not picked up in this pass.
    for (const std::string& name : ListMatchingFiles(source, pattern)) {
        std::string from = WithTrailingSlash(source) + name;
        std::string to = WithTrailingSlash(destination) + name;
        bool copy = true;
        bool goOn = true;
        if (DataFileExists(to)) {
            switch (mode) {
            case efKeepNumberedCopy:
                // The free number is looked up inside the step, so a Retry searches again and does
                // not insist on a name that was taken meanwhile.
                goOn = WithRetry(from, to, [&](std::string& error) {
                    return RenameFileWithCompanion(to, NextNumberedFileName(to), &error);
                });
                break;
            case efAsk: {
                int answer = AskOverwrite(from, to);
                // Cancel leaves this pattern only; CopyMatchingFiles still goes on to the next
                // one.
                if (answer == msg::Cancel)
                    return;
                copy = answer == msg::Yes;
                break;
            }
            case efOverwrite:
                break;
            default:
                copy = false;
            }
        }
        if (!goOn)
            return;
        if (!copy)
            continue;
        // Set only by a real copy, because WithRetry also returns true for an ignored failure,
        // which must not be counted.
        bool done = false;
        goOn = WithRetry(from, to, [&](std::string& error) {
            done = CopyFileWithCompanion(from, to, &error);
            return done;
        });
        // Adds to the caller's value, which is not reset here, so one counter can run over several
        // patterns or folders.
        if (done)
            ++copied;
        if (!goOn)
            return;
    }
}

} // namespace

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    if (pattern.empty())
        return names;
    // To fnmatch "*.*" demands a dot, which would leave out a name such as "README"; "*" takes
    // that one too.
    std::string glob = pattern == "*.*" ? "*" : pattern;
    for (std::string& name : ListFolderEntries(folder).files)
        if (::fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            names.push_back(std::move(name));
    return names;
}

FolderEntries ListFolderEntries(const std::string& folder)
{
    FolderListing listing = ListFolder(folder);
    FolderEntries result;
    result.files = std::move(listing.files);
    result.folders = std::move(listing.folders);
    return result;
}

void CopyMatchingFiles(const std::string& sourceFolder, const std::string& destinationFolder,
                       const std::string& patterns, int16_t mode, int32_t& copied)
{
    // For "*.cht|*.chm" the first pass finds the bar at 5 and takes "*.cht", then start becomes 6
    // and the rest is the last pattern. Empty pieces, as in "a||b" or after a trailing bar, are
    // skipped. A file that matches two patterns is handled twice, and the second pass meets the
    // first copy as an existing file.
    size_t start = 0;
    for (;;) {
        size_t bar = patterns.find('|', start);
        std::string pattern = patterns.substr(start, bar == std::string::npos ? bar : bar - start);
        if (!pattern.empty())
            CopyOnePattern(sourceFolder, destinationFolder, pattern, mode, copied);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
}

std::string NextNumberedFileName(const std::string& path)
{
    std::string stem = NameWithoutExtension(path), ext = ExtensionOf(path);
    // With chart.cht and chart_2.cht present, the result for chart.cht is chart_3.cht. The name is
    // only free at the time of the check and is not reserved.
    for (int n = 2;; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + "." + ext;
        if (!DataFileExists(candidate))
            return candidate;
    }
}

namespace {

// Renames without ever replacing a file at the new name (error 58 then).
bool RenameWithoutReplacing(const std::string& from, const std::string& to, int& errorNumber)
{
    // The kernel checks the new name and renames in one step, so a file created in between cannot
    // be overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the flag: a hard link fails on an existing name.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        err = errno;
    }
    // Written only on failure, so a caller that starts with 0 can read 0 as success.
    errorNumber = err == EEXIST ? kErrFileAlreadyExists : FileErrorNumberOf(err);
    return false;
}

} // namespace

bool RenameFileWithCompanion(const std::string& oldPath, const std::string& newPath,
                             std::string* errorText)
{
    int error = 0;
    const bool companion = HasChartCompanion(oldPath);
    // Both new names must be free before anything moves, so a refusal leaves
    // the pair together under the old name.
    struct stat st {};
    // lstat also sees a link whose target is gone, so such a name counts as taken.
    if (::lstat(newPath.c_str(), &st) == 0 ||
        (companion && ::lstat(CompanionOf(newPath).c_str(), &st) == 0))
        error = kErrFileAlreadyExists;
    else if (RenameWithoutReplacing(oldPath, newPath, error) && companion &&
             !RenameWithoutReplacing(CompanionOf(oldPath), CompanionOf(newPath), error)) {
        // The main file has already moved when its companion fails, so it goes back to the old
        // name. Its own error goes into a separate variable, to keep the companion's error for the
        // report.
        int ignored = 0;
        RenameWithoutReplacing(newPath, oldPath, ignored);
    }
    if (error != 0 && errorText)
        *errorText = FileErrorDescription(error);
    return error == 0;
}

bool CopyFileWithCompanion(const std::string& source, const std::string& destination,
                           std::string* errorText)
{
    std::string error;
    bool ok = CopyFileKeepingTime(source, destination, &error);
    if (ok && IsReadOnlyFile(destination))
        ClearReadOnly(destination);
    // The companion follows only after the main copy succeeded. If the companion then fails, the
    // result is false although the new main file is already in place.
    if (ok && HasChartCompanion(source))
        ok = CopyFileKeepingTime(CompanionOf(source), CompanionOf(destination), &error);
    if (!ok && errorText)
        *errorText = error;
    return ok;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // The open shows the one file-open message when the file cannot be
    // written; appending nothing leaves its contents as they are.
    int16_t f = OpenDataFile(path, dfAppend, 0, false, true);
    if (f == 0)
        return;
    // The handle served only to test that the file can be opened, and it is closed before the
    // contents are replaced under the same path.
    CloseDataFile(f);
    std::string error;
    // The text is converted from UTF-8 to code page 1252 before it is written.
    if (!WriteFileAtomically(path, Utf8ToCp1252(text) + "\r\n", &error))
        ShowMessage("Error during file write:\r\n\r\n" + error, msg::OKOnly | msg::Critical,
                    "Error");
}

} // namespace zn
