// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace zn {

// The program's help pages: HTML files of the system data folder's "help"
// folder, a user guide and an encyclopedia, and a map from the help context
// numbers of windows and messages to pages ("contexts.txt": lines
// "number|page#anchor", ";" starts a comment).

inline constexpr char kHelpGuidePage[] = "guide.html";
inline constexpr char kHelpEncyclopediaPage[] = "encyclopedia.html";

// The folder of the help pages, ending in "/".
std::string HelpFolder();
// The page (with its anchor) of a help context; the guide's first page for
// a context the map does not know.
std::string HelpContextPage(int context, const std::string& folder = HelpFolder());

// A help page ("guide.html#timepanel") as its file in the help folder and
// the place in it (none without "#"); false, and told, when the file is
// missing.
bool FindHelpPage(const std::string& page, std::string& file, std::optional<std::string>& fragment);

// Opens a help page in the help window and brings it forward.
void ShowHelpPage(const std::string& page);

} // namespace zn
