// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/sabian_popup.h"

#include <cstdio>

namespace zn {

// Formats a date and compares it with the stored text; the day has no leading zero, so 5 March
// 2024 is "2024/03/5".
std::string SabianDateText(const LocalTime& day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%d", day.year, day.month, day.day);
    return text;
}

bool SabianPopupDue(bool popupOn, const std::string& lastPopupDate, const LocalTime& today)
{
    return popupOn && lastPopupDate != SabianDateText(today);
}

} // namespace zn
