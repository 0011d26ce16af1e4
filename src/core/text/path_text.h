// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Path text operations of the program. Paths use '/' (a '\' read from an old
// file is taken as '/'); FileNameOf, FolderOf and JoinPath are those of
// platform/paths.h.

// The text before the last dot of the file name; the whole path when the file
// name has no dot. A dot in a folder name does not count ("/a.b/file" stays
// "/a.b/file").
std::string NameWithoutExtension(const std::string& path);

// The text after the last dot of the file name, without the dot; empty when
// the file name has none.
std::string ExtensionOf(const std::string& path);

// The short form of a path. The platform has no short names: the path itself.
std::string ShortPathOf(const std::string& path);

// True when both paths name the same file: equal ignoring ASCII case, or the
// same existing file after resolving links and "..".
bool SamePath(const std::string& path1, const std::string& path2);

// A chart file name given on the command line in a normal case: the extension
// in lower case ("zncht" -> "ZNcht", "zncri" -> "ZNcri"); a stem in one case
// only is capitalised at its start and after each '_' or blank, the rest in
// lower case; a stem in mixed case stays as it is. Folders of a path are
// kept as given ("/HOME/MY_FILE.CHT" -> "/HOME/My_File.cht"): on this file
// system their case names other folders.
std::string NormaliseChartFileNameCase(const std::string& path);

} // namespace zn
