// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/help_pages.h"

#include <cmath>

#include <fstream>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"

namespace zn {

std::string HelpFolder()
{
    return FolderPaths[fpProgram] + "help/";
}

std::string HelpContextPage(int context, const std::string& folder)
{
    std::ifstream map(folder + "contexts.txt");
    std::string line;
    while (std::getline(map, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto bar = line.find('|');
        if (line.empty() || line[0] == ';' || bar == std::string::npos)
            continue;
        if (Fix(ValOr(line.substr(0, bar), NAN)) == context)
            return TrimBlanks(line.substr(bar + 1));
    }
    return kHelpGuidePage;
}

} // namespace zn
