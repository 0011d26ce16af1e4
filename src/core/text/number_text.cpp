// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/number_text.h"

#include "core/basic/vb.h"

namespace zn {

namespace {

// Writes numbers as text on top of Format and CStr. Both general forms pass through this helper,
// which looks behind a minus sign: "-.5" has its point at 1 and becomes "-0.5".
std::string WithLeadingZero(std::string text)
{
    const size_t point = !text.empty() && text.front() == '-' ? 1 : 0;
    if (point < text.size() && text[point] == '.')
        text.insert(point, 1, '0');
    return text;
}

} // namespace

std::string TwoDigitText(int n)
{
    return Format(n, "00");
}

std::string GeneralNumberText(double value)
{
    return WithLeadingZero(CStr(value));
}

std::string GeneralNumberText(float value)
{
    return WithLeadingZero(CStr(value));
}

} // namespace zn
