// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/summary_box_text.h"

#include "ui/common/toolkit_text.h"

namespace zn {

// Puts a newline after each line and lets ToolkitTrimmed take off the last one with the outer
// blanks.
std::string SummaryBoxText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return ToolkitTrimmed(text);
}

} // namespace zn
