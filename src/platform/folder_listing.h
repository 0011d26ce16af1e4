// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The entries of one folder, "." and ".." left out, each list sorted by name
// (byte order). `folder` may end in '/' or not; "" is the current folder.
struct FolderListing {
    bool readable = false;            // false when the folder cannot be opened
    int error = 0;                    // the errno of that failure
    std::vector<std::string> files;   // ordinary files
    std::vector<std::string> folders; // folders
    // Everything else: devices, pipes, sockets, symbolic links when links are
    // not followed (and links whose target is missing), entries that vanished
    // while the folder was read.
    std::vector<std::string> others;
};

struct FolderListingOptions {
    bool hidden = false;     // also names beginning with '.'
    bool followLinks = true; // a link counts as what it points to
};

FolderListing ListFolder(const std::string& folder, FolderListingOptions options = {});

} // namespace zn
