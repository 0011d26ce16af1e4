// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zn {

// The update list an installation brings ("Updates9" + digit + ".ini" in the
// Settings folder): which files of its fresh user files tree are new, and
// which changed files it offers to put over the user's own copies.
//
//   [TotalNew]     File=<count>     [New]     File1=<entry> ... File<count>=
//   [TotalUpdated] File=<count>     [Updated] File1=<entry> ...
//
// An entry is a category (one of the user-file subfolder names), a backslash
// and a bare file name: "Pages\x.pag".

// The eleven categories, as the folders are spelt.
const std::vector<std::string>& UserFileCategories();

struct UpdateListEntry {
    std::string category; // as the folder is spelt
    std::string name;     // the bare file name
    std::string Relative() const { return category + "/" + name; }
};

// The entry's category and file name; false for anything else: another
// category, an empty name, a name with a folder part ("/" or "\"), "." or
// "..", or control characters.
bool ParseUpdateListEntry(const std::string& text, UpdateListEntry& entry);

struct UpdateList {
    std::vector<UpdateListEntry> newFiles, updatedFiles;
    // Entries refused as they stand in the file ("New File3: ..\x").
    std::vector<std::string> skipped;
};

// A missing count reads as 0, a missing entry as an empty one (skipped).
UpdateList ReadUpdateList(const std::string& listFile);

// Where the fresh files come from and where the user's copies live (each
// ending in '/'), the list's path and the name it is retired to.
struct UpdatePlaces {
    std::string sourceRoot, destinationRoot, listFile, retiredFile;
};

struct UpdateOutcome {
    std::vector<std::string> copied;   // destination paths
    std::vector<std::string> backups;  // the user's old copies, kept
    std::vector<std::string> failures; // one line each: what and why
    bool retired = false;
};

// Called before each copy, so that a window can show it and repaint: for a
// new file position 0 and empty paths, for a changed one its position in the
// list (from 1) and the source and destination paths.
using UpdateProgress =
    std::function<void(int position, const std::string& source, const std::string& destination)>;

// Copies every new file, and the changed files whose `selected` flag is set
// (in list order), each over the user's copy after that copy was kept under
// UserFileBackupName. The list is retired only when every copy succeeded;
// after a failure it stays, so the next start offers the files again.
UpdateOutcome ApplyUpdateList(const UpdateList& list, const std::vector<bool>& selected,
                              const UpdatePlaces& places, const UpdateProgress& progress = {});

// Renames the list to its retired name (an older retired list is replaced);
// false when it cannot be renamed.
bool RetireUpdateListFile(const UpdatePlaces& places, std::string* error = nullptr);

} // namespace zn
