// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_removal.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

// Deletes a folder with everything in it, but only where MayBeRemoved finds it below the user
// files folder, the teacher base folder or the temporary folder. Both public functions normalise
// the path, check it and look at the entry without following links; a file or link is unlinked,
// and a real folder goes to RemoveTree. The permitted roots come from the folder table, so
// InitFolders must have run first. Errors are returned as a number and its text.
bool IsInside(const std::string& folder, const std::string& root)
{
    // A table entry that has not been filled yet permits nothing.
    if (root.empty())
        return false;
    std::error_code ec;
    std::string r = WithTrailingSlash(fs::weakly_canonical(root, ec).string());
    if (ec)
        return false;
    std::string trimmed = folder;
    // A path ending in '/' would have an empty filename(), and the wrong part would be resolved as
    // the parent.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    fs::path p(trimmed);
    // The parent is resolved; the last name is not, so a link is judged by
    // where it lies, not by where it points.
    std::string f =
        WithTrailingSlash((fs::weakly_canonical(p.parent_path(), ec) / p.filename()).string());
    // Both sides end in '/', so "/u/Files2/" does not pass as inside "/u/Files/". The length test
    // excludes the root itself.
    return !ec && f.size() > r.size() && f.starts_with(r);
}

// Always returns false, so a caller can report and leave in one expression. errno is passed as an
// argument, before later calls can change it.
bool Fail(int err, int& number, std::string& text)
{
    number = FileErrorNumberOf(err);
    text = FileErrorDescription(number);
    return false;
}

// Empties the folder depth first and stops at the first failure; whatever was deleted by then
// stays deleted.
bool RemoveTree(const std::string& folder, int& number, std::string& text)
{
    std::string dirPath = WithTrailingSlash(folder);
    ::chmod(dirPath.c_str(), 0700); // entries of a read-only folder can be deleted
    // Links are removed, never followed.
    const FolderListing listing = ListFolder(dirPath, {.hidden = true, .followLinks = false});
    if (!listing.readable)
        return Fail(listing.error, number, text);
    for (const std::string& name : listing.folders)
        if (!RemoveTree(dirPath + name, number, text))
            return false;
    for (const auto* names : {&listing.files, &listing.others})
        for (const std::string& name : *names)
            if (::unlink((dirPath + name).c_str()) != 0)
                return Fail(errno, number, text);
    // rmdir accepts only an empty folder, which is why hidden entries are listed and deleted too.
    if (::rmdir(dirPath.c_str()) != 0)
        return Fail(errno, number, text);
    return true;
}

bool Refused(int& number, std::string& text)
{
    number = 70;
    text = FileErrorDescription(number);
    return false;
}

// The user files tree and the program's temporary folder (where the teacher
// settings are packed), below their roots only.
bool MayBeRemoved(const std::string& folder)
{
    return IsInside(folder, FolderPaths[fpUserFiles]) || IsInside(folder, TeacherBaseFolder) ||
           IsInside(folder, FolderPaths[fpTemporary]);
}

} // namespace

// Treats a missing folder as success. A blank name returns false with errorNumber and errorText
// untouched, and success does not clear them either, so the caller should set them beforehand.
bool RemoveFolderTree(const std::string& folder, int& errorNumber, std::string& errorText)
{
    std::string f = TrimBlanks(folder);
    if (f.empty())
        return false;
    std::string path = ToSlashes(f);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return true; // nothing there
    if (!MayBeRemoved(path))
        return Refused(errorNumber, errorText);
    // For a link to a folder this removes just the link; the folder it points to keeps its
    // contents.
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0 || Fail(errno, errorNumber, errorText);
    return RemoveTree(path, errorNumber, errorText);
}

// Stricter than RemoveFolderTree: the name is not trimmed, the error values are cleared first, and
// a missing folder is a failure.
bool RemoveFolderRecursive(const std::string& folder, int& errorNumber, std::string& errorText)
{
    errorNumber = 0;
    errorText.clear();
    std::string path = ToSlashes(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Checked before the lookup, so a missing path outside the permitted folders reports 70 rather
    // than a file error.
    if (!MayBeRemoved(path))
        return Refused(errorNumber, errorText);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Fail(errno, errorNumber, errorText);
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0 || Fail(errno, errorNumber, errorText);
    return RemoveTree(path, errorNumber, errorText);
}

} // namespace zn
