// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// Folder paths end in exactly one '/'. Values read from old files may use '\';
// every helper here accepts both and produces '/'.
std::string ToSlashes(std::string_view path);
std::string WithTrailingSlash(std::string_view folder); // "" stays ""

// The path text operations of the program, with '/' as the separator:
// - FileNameOf: the text after the last '/'; the whole path when it has none
//   ("a/b/c.txt" -> "c.txt", "abc" -> "abc"). A colon is an ordinary
//   character in a Linux file name, so it does not end a drive part.
// - FolderOf: the text before the last '/', without it; empty when the path
//   has none ("a/b/c.txt" -> "a/b", "/c.txt" -> "", "c.txt" -> "").
// - JoinPath: the folder, a '/' unless it already ends in one, and the name;
//   a result ending in '/' loses that one last '/'. So (folder, "/") gives
//   the folder with exactly one trailing '/', (folder, "") gives it without
//   one, and an empty folder gives "/" + name (FolderOf of "/c.txt" joined
//   with "c.txt" is "/c.txt" again).
// - FolderPathOf: the folder as a folder path, up to and including the last
//   '/' ("a/b/c.txt" -> "a/b/", "/c.txt" -> "/", "c.txt" -> "").
std::string FileNameOf(std::string_view path);
std::string FolderOf(std::string_view path);
std::string JoinPath(std::string_view folder, std::string_view name);
std::string FolderPathOf(std::string_view path);

// Finds a file or folder whose name the program or its data gives in a fixed
// spelling: the exact path when it exists, otherwise the first entry whose
// components match case-insensitively (ASCII), component by component.
// Returns the path as given when nothing matches.
std::string ResolveCaseInsensitive(std::string_view path);
bool FileExistsCaseInsensitive(std::string_view path);

// True when the folder exists, belongs to the user running the program and
// the user may write into it: a folder of the user's own, not a system one.
bool FolderIsOwnAndWritable(std::string_view folder);

// The one search for a program on PATH, with the rules the desktop's own
// look-up follows: a name holding a '/' is taken as it is, otherwise the
// first executable regular file of that name in the PATH folders in order
// (an empty entry is the current folder; no PATH: /usr/local/bin, /usr/bin,
// /bin). The full path, or "" when there is none.
std::string FindExecutable(std::string_view program);

// The Windows special folders the program uses, mapped to XDG folders. Each
// honours the usual environment variables, so tests point them at a private
// HOME. All end in '/'.
enum class SpecialFolder {
    Documents,      // XDG_DOCUMENTS_DIR of user-dirs.dirs, else of the
                    // environment, else $HOME/Documents
    RoamingAppData, // XDG_CONFIG_HOME, else $HOME/.config
    LocalAppData,   // XDG_DATA_HOME, else $HOME/.local/share
    Cache,          // XDG_CACHE_HOME, else $HOME/.cache
    Temp,           // a private folder of this process under TMPDIR (else /tmp),
                    // made on first use and removed when the process exits
    Runtime,        // XDG_RUNTIME_DIR when it is the user's and closed to
                    // others, else a private folder under TMPDIR
    Home,           // HOME
};
std::string SpecialFolderPath(SpecialFolder which);

} // namespace zn
