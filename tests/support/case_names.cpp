// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/case_names.h"

#include <cctype>

namespace zn::test {

// Builds the name in one pass over the label, with a flag that remembers whether the next letter
// or digit begins a word.
std::string CaseName(std::string_view label)
{
    std::string name;
    bool wordStart = true;
    for (size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const auto u = static_cast<unsigned char>(c);
        const bool digitFollows =
            i + 1 < label.size() && std::isdigit(static_cast<unsigned char>(label[i + 1]));
        // Inside a word a dash only separates, so "1-5" gives "15".
        if (c == '-' && wordStart && digitFollows) {
            name += "Minus";
        } else if (u < 128 && std::isalnum(u)) {
            name.push_back(wordStart ? static_cast<char>(std::toupper(u)) : c);
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Blank" : name;
}

} // namespace zn::test
