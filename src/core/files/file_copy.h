// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// What CopyMatchingFiles does with a destination file that already exists.
enum ExistingFileMode : int16_t {
    efKeepNumberedCopy = 0, // the old file (and companion) becomes name_2.ext, then copy
    efAsk = 1,              // Yes copies over, No skips, Cancel skips the rest of the pattern
    efOverwrite = 2,
    efSkip = 3, // any other value skips as well
};

// Copies every ordinary file of `sourceFolder` matching `patterns` (one
// pattern, or several joined by '|', each a pass of its own) into
// `destinationFolder`, created when missing. Copies keep the source's
// modification time. `copied` counts the files copied (companions not
// counted). A failure asks Abort, Retry or Ignore.
void CopyMatchingFiles(const std::string& sourceFolder, const std::string& destinationFolder,
                       const std::string& patterns, int16_t mode, int32_t& copied);

// stem_2.ext, stem_3.ext, ...: the first such path that does not exist. A path
// without extension gives names ending in a dot.
std::string NextNumberedFileName(const std::string& path);

// Renames a file; for an extension exactly "cht" its ".chm" comments companion
// moves along. Never replaces a file: when the new name (or its companion's)
// is taken, nothing moves and the error is "File already exists". False with
// the error description on failure.
bool RenameFileWithCompanion(const std::string& oldPath, const std::string& newPath,
                             std::string* errorText = nullptr);

// Copies a file over the destination (made writable afterwards), keeping its
// modification time; for an extension exactly "cht" the ".chm" companion is
// copied as well. False with the error description on failure.
bool CopyFileWithCompanion(const std::string& source, const std::string& destination,
                           std::string* errorText = nullptr);

// Replaces the file's contents with the text and one line break (CR LF). The
// old contents stay when the write fails; failures are shown.
void WriteTextFile(const std::string& path, const std::string& text);

// The ordinary visible files of a folder whose names match a wildcard pattern
// without regard to case ("*.*" matches every file), sorted by name.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern);

// The visible entries of a folder, sorted by name: its ordinary files and its
// subfolders (links count as what they point to; other entries are left out).
struct FolderEntries {
    std::vector<std::string> files, folders;
};
FolderEntries ListFolderEntries(const std::string& folder);

} // namespace zn
