// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/text_lines.h"

namespace zn {

bool ReadTextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) {
        line.clear(); // getline leaves it as it was once the stream has ended
        return false;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace zn
