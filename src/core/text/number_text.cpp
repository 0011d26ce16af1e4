#include "core/text/number_text.h"

#include "core/basic/vb.h"

namespace zn {

namespace {

std::string WithLeadingZero(std::string text)
{
    if (!text.empty() && text.front() == '.')
        return "0" + text;
    if (text.size() > 1 && text[0] == '-' && text[1] == '.')
        return "-0" + text.substr(1);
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
