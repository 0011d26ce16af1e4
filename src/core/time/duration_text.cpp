// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/duration_text.h"
#include "core/basic/vb.h"

#include <cmath>
#include <cstdio>

namespace zn {

std::string DurationText(double days, bool withSign)
{
    const double a = std::fabs(days);
    const double whole = std::floor(a);
    // Whole seconds of the day's fraction, split without rounding up.
    const long seconds = static_cast<long>(std::floor((a - whole) * 86400 + 1e-7));
    const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    // Days are written with '.' whatever the locale, as every number the
    // program shows.
    char text[64];
    if (whole >= 10)
        return (withSign ? (days > 0 ? "+" : "-") : "") + FormatFixed(whole, 0) + " days";
    if (whole >= 1)
        return (withSign ? (days > 0 ? "+" : "-") : "") + FormatFixed(a, 1) + " days";
    if (h > 0)
        std::snprintf(text, sizeof text, "%ldh %02ldm", h, m);
    else if (m > 0)
        std::snprintf(text, sizeof text, "%ldm %02lds", m, s);
    else
        std::snprintf(text, sizeof text, "%ld seconds", s);
    std::string result = text;
    if (withSign)
        result.insert(0, days > 0 ? "+" : "-");
    return result;
}

} // namespace zn
