// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/help_pages.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "platform/message_service.h"

namespace zn {

// Finds help pages on disk: a context number is mapped to a page name, and a page name is split
// into its file and the anchor within it.
std::string HelpFolder()
{
    return FolderPaths[fpProgram] + "help/";
}

std::string HelpContextPage(int context, const std::string& folder)
{
    // A map that cannot be opened yields no lines, so the guide page is returned.
    std::ifstream map(folder + "contexts.txt");
    std::string line;
    while (std::getline(map, line)) {
        // Drops the carriage return that a map with Windows line ends leaves on each line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto bar = line.find('|');
        if (line.empty() || line[0] == ';' || bar == std::string::npos)
            continue;
        // NAN equals no number, so a line without a number before the bar does not match, not even
        // context 0. The first match wins.
        if (Fix(ValOr(line.substr(0, bar), NAN)) == context)
            return TrimBlanks(line.substr(bar + 1));
    }
    return kHelpGuidePage;
}

bool FindHelpPage(const std::string& page, std::string& file, std::optional<std::string>& fragment)
{
    const auto hash = page.find('#');
    // "guide.html#timepanel" has its hash at 10, giving "guide.html" and "timepanel"; without a
    // hash the whole text is the file. Both results are set even when false is returned.
    file = HelpFolder() + page.substr(0, hash);
    fragment.reset();
    if (hash != std::string::npos)
        fragment = page.substr(hash + 1);
    if (!std::filesystem::exists(file)) {
        ShowMessage("The help page cannot be found:\r\n\r\n" + file, msg::Exclamation,
                    "Zenthra Help");
        return false;
    }
    return true;
}

} // namespace zn
