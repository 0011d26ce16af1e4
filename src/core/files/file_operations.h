// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zn {

// The file commands of the file manager on the files of one list folder.
// Every path is a folder joined with a bare name, names keep their letter
// case, and links are never followed: a link is copied, renamed or deleted
// as the link itself.

// A name that may be joined to a folder: not empty, and holding no '/' or
// '\', no "..", no control character and no NUL.
bool IsBareFileName(const std::string& name);

// The comments companion of a chart entry (".cht", ".ZNcht", ".ost" alike):
// the path without extension + ".chm".
std::string ChartCompanionOf(const std::string& path);

// True when the path lies inside the folder (the folder's links resolved,
// the path's last component taken as it is, so a link named in the folder
// counts as inside). A path equal to the folder is not inside it.
bool PathLiesInside(const std::string& path, const std::string& folder);

// One byte copy into a new file; the default keeps the modification time.
using FileCopyStep =
    std::function<bool(const std::string& from, const std::string& to, std::string& error)>;

// Copies the file (and with `companion` its ".chm" file, when one exists) to
// the target. Both copies are written to temporary files beside the targets
// and replace them only when both are complete, so a failed copy leaves the
// old target as it was. A copy onto the source itself is refused. False with
// the error text.
bool CopyUserFile(const std::string& source, const std::string& target, bool companion,
                  std::string& error, const FileCopyStep& copyStep = {});

// Renames the file (and its companion) to the target. An existing target is
// replaced only with `replace`, by one rename, so it stays until the rename
// succeeds; when the companion cannot follow, the main file moves back and
// a replaced target returns. A target that is the source itself (the same
// file, another letter case) is renamed directly. False with the error text.
bool RenameUserFile(const std::string& source, const std::string& target, bool companion,
                    bool replace, std::string& error);

// Deletes the file (a link: the link, never what it names). With a
// companion both are first moved aside and removed only when both moved, so
// the pair never comes apart. False with the error text.
bool DeleteUserFile(const std::string& path, bool companion, std::string& error);

// The save dialog that asks for the new name of a copy or rename.
struct SaveAsRequest {
    std::string title;
    std::string folder;   // where the dialog starts
    std::string fileName; // proposed: the source path
    // (description, pattern) pairs; the first is the kind's own files.
    std::vector<std::pair<std::string, std::string>> filters;
    int flags = 0;
};
struct SaveAsAnswer {
    std::string path;
    int filter = 0; // index of the filter in force
};
// False on Cancel.
using SaveAsDialog = std::function<bool(const SaveAsRequest&, SaveAsAnswer&)>;

// Dialog flags: hide the read-only box, the path must exist, no read-only
// file, links not followed.
inline constexpr int kCopyRenameDialogFlags = 0x4 | 0x800 | 0x8000 | 0x100000;

struct CopyRenameRequest {
    bool copy = true;
    std::string source; // the list's folder joined with the entry
    // Chart files: the ".chm" companion follows, and the list's folder (which
    // may lie outside the user files) is a place for targets too.
    bool chartKind = false;
    std::string listFolder;    // ending in '/'
    std::string userFilesRoot; // targets must lie inside it
    int extraFlags = 0;
    int maxNameLength = 80;
};

// Asks for the new name until one is acceptable or the user cancels, then
// copies or renames. The new path, or "" when nothing was done (Cancel, or a
// failure that was reported). Refusals (too long a name, a name that is not
// a bare name, a target outside the tree, the source itself as the target of
// a copy, an overwrite not confirmed) show their message and the dialog again.
std::string CopyRename(const CopyRenameRequest& request, const SaveAsDialog& dialog);

inline constexpr const char* kOutsideUserFilesText =
    "The requested file lies outside the User Files folder. Please choose a folder inside it.";
inline constexpr const char* kInvalidTargetNameText =
    "The requested filename is not a valid name. Please choose another name.";
inline constexpr const char* kCopyOntoItselfText = "A file cannot be copied onto itself.";

} // namespace zn
