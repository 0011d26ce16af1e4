// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/file_finder.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <vector>

#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Searches a folder tree for file names that match a wildcard pattern and writes the hits as
// CRLF-ended lines. RunFileFinder normalises the root and the pattern, fills a Walk and calls
// Folder once; Folder recurses, with the entry count, the results and the stop flag shared through
// the Walk. Paths found before a limit was reached are still written.
struct Walk {
    std::string pattern;
    FileFinderOptions options;
    size_t visited = 0;
    std::string found;
    bool done = false;

    void Folder(const std::string& folder, int depth)
    {
        if (done || depth > options.maxDepth)
            return;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return;
        // The names are read in full and the handle is closed before any recursion, so a deep tree
        // does not hold one open folder per level.
        std::vector<std::string> names;
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        std::vector<std::string> subfolders;
        for (const std::string& name : names) {
            // The count runs over the whole walk: with maxEntries 3 the fourth entry sets done,
            // and Folder calls still pending return at once.
            if (++visited > options.maxEntries) {
                done = true;
                return;
            }
            std::string path = folder + name;
            struct stat st {};
            // lstat describes a link itself, so a link to a folder is matched by name like a file.
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                if (!(depth == 0 && folder == "/" && Skipped(name)))
                    subfolders.push_back(path + "/");
            } else if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
                found += path + "\r\n";
                if (options.stopAtFirst) {
                    done = true;
                    return;
                }
            }
        }
        if (options.subfolders)
            for (const std::string& sub : subfolders)
                Folder(sub, depth + 1);
    }

    static bool Skipped(const std::string& name)
    {
        return name == "proc" || name == "sys" || name == "dev" || name == "run";
    }
};

} // namespace

bool RunFileFinder(const std::string& root, const std::string& pattern,
                   const std::string& outputFile, const FileFinderOptions& options)
{
    std::string start = ToSlashes(root);
    if (start == "*:/" || start == "*:" || start.empty())
        start.assign(1, '/');
    Walk walk;
    walk.pattern = pattern;
    if (walk.pattern == "*.*")
        walk.pattern.resize(1); // every file, with or without a dot
    walk.options = options;
    walk.Folder(WithTrailingSlash(start), 0);
    return WriteFileAtomically(outputFile, walk.found);
}

} // namespace zn
