// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace zn {

// The file finder: an in-process walk of a folder tree that writes the full
// path of every file whose name matches `pattern` (wildcards, without regard to
// case) into `outputFile`, one per line, in the order found. The root "*:\"
// or "*:/" means every drive: the root folder "/". Symbolic links to folders
// are not followed, and the system's virtual file systems (/proc, /sys, /dev,
// /run) are passed over. The walk is bounded so a search of a whole disk ends.
struct FileFinderOptions {
    bool subfolders = true;     // "/S"
    bool stopAtFirst = false;   // "/F"
    size_t maxEntries = 500000; // entries looked at before the walk gives up
    int maxDepth = 40;
};

// False when the output file cannot be written; a search that finds nothing
// writes an empty file.
bool RunFileFinder(const std::string& root, const std::string& pattern,
                   const std::string& outputFile, const FileFinderOptions& options = {});

} // namespace zn
