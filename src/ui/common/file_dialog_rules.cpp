// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/file_dialog_rules.h"

#include <algorithm>

#include "core/text/text_case.h"
#include "ui/common/toolkit_text.h"

namespace zn {

namespace {

// "*.cht;*.ZNcht;*.ost" as the patterns of a name filter line.
std::string FilterPatternList(const std::string& patterns)
{
    std::string list;
    std::size_t start = 0;
    bool first = true;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        // Empty pieces are skipped, so "*.cht;;*.ost" gives "*.cht *.ost" with a single space, and
        // a ';' at the end adds nothing.
        if (end > start) {
            if (!first)
                list += ' ';
            list += ToolkitTrimmed(std::string_view(patterns).substr(start, end - start));
            first = false;
        }
        start = end + 1;
    }
    return list;
}

} // namespace

// The size test keeps the last character, so "//" becomes "/" and an empty path stays empty.
std::string PathWithoutEndSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::vector<std::string> NameFilterLines(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        // Without a further bar the count is npos, and substr takes the rest of the text.
        parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<std::string> lines;
    // Parts are taken two at a time and an odd last one is left out. An empty filter splits into
    // one empty part and so gives no lines.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = ToolkitTrimmed(parts[i]);
        // Only a list at the very end is cut: "JPEG Files (*.jpg)" becomes "JPEG Files", while
        // "Text (old) files" stays whole.
        if (!description.empty() && description.back() == ')' &&
            description.find('(') != std::string::npos)
            description = ToolkitTrimmed(description.substr(0, description.rfind('(')));
        lines.push_back(description + " (" + FilterPatternList(parts[i + 1]) + ")");
    }
    return lines;
}

// Works on the finished lines, whose last parentheses hold the patterns, and rebuilds only what
// stands between them.
std::vector<std::string> CaseFreeFilterLines(const std::string& filter)
{
    std::vector<std::string> lines = NameFilterLines(filter);
    for (std::string& line : lines) {
        const std::size_t open = line.rfind('(');
        if (open == std::string::npos || line.back() != ')')
            continue;
        std::vector<std::string> patterns;
        // The count leaves out both parentheses: in "A (*.x)" the size is 7 and open is 2, so 3
        // characters are taken, "*.x".
        const std::string inside = line.substr(open + 1, line.size() - open - 2);
        std::size_t start = 0;
        while (start < inside.size()) {
            std::size_t end = inside.find(' ', start);
            if (end == std::string::npos)
                end = inside.size();
            if (end > start) {
                const std::string pattern = inside.substr(start, end - start);
                // The pattern as written comes first, then its lower and upper case forms, each
                // added once. "*.ZNcht" gives "*.ZNcht *.zncht *.ZNCHT", and "*.*" stays single.
                // Other mixtures of case are not added.
                for (const std::string& variant :
                     {pattern, LowerCaseAscii(pattern), UpperCaseAscii(pattern)})
                    if (std::find(patterns.begin(), patterns.end(), variant) == patterns.end())
                        patterns.push_back(variant);
            }
            start = end + 1;
        }
        std::string joined;
        for (const std::string& pattern : patterns)
            joined += (joined.empty() ? "" : " ") + pattern;
        line = line.substr(0, open + 1) + joined + ")";
    }
    return lines;
}

} // namespace zn
