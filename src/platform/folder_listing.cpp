// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/folder_listing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace zn {

// Reads a single folder and sorts its entries by file type into files, folders and others, without
// going into subfolders. A folder that cannot be opened gives an early return with the error set
// and the lists empty; otherwise the lists are sorted at the end, since readdir promises no order.
FolderListing ListFolder(const std::string& folder, FolderListingOptions options)
{
    FolderListing listing;
    // "./" stands for the current folder and also keeps back() below valid for an empty name.
    std::string path = folder.empty() ? std::string("./") : folder;
    if (path.back() != '/')
        path += '/';
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        // errno is saved before another call can change it.
        listing.error = errno;
        return listing;
    }
    listing.readable = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (!options.hidden && name[0] == '.'))
            continue;
        struct stat st {};
        const std::string full = path + name;
        const int got =
            options.followLinks ? ::stat(full.c_str(), &st) : ::lstat(full.c_str(), &st);
        if (got == 0 && S_ISREG(st.st_mode))
            listing.files.push_back(name);
        else if (got == 0 && S_ISDIR(st.st_mode))
            listing.folders.push_back(name);
        else
            listing.others.push_back(name);
    }
    ::closedir(dir);
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.others.begin(), listing.others.end());
    return listing;
}

} // namespace zn
