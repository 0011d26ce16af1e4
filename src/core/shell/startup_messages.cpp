// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/startup_messages.h"

#include <cstdio>
#include <cstdlib>

#include "core/text/text_cleaning.h"

namespace zn {

// Turns a clock reading into text with a 12-hour clock and an English month name taken from its
// own table, so the result does not depend on the locale.
std::string LastSessionBeginText(const LocalTime& now)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 0 gives 12 am, 12 gives 12 pm, 15
    // gives 3 pm.
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    char text[64];
    // Adding 11 before the remainder maps months 1 to 12 onto table places 0 to 11 without a
    // negative index: 1 gives 0 (Jan), 12 gives 11 (Dec).
    std::snprintf(text, sizeof text, "%d-%s-%04d %d:%02d:%02d %s", now.day,
                  months[(now.month + 11) % 12], now.year, hour12, now.minute, now.second,
                  now.hour < 12 ? "am" : "pm");
    return text;
}

std::string RepairFailureText(int code)
{
    std::string text;
    switch (code) {
    case 1:
        text = "The Zenthra User Files folder cannot be found, ";
        break;
    case 2:
        text = "A key in the INI file could not be extracted, ";
        break;
    // Codes other than 1 and 2, 0 among them, get this general text, so the caller must test for
    // success first.
    default:
        text = "A problem was detected in the 'auto repair' feature, ";
        break;
    }
    return text + "contact Zenthra technical support.";
}

std::string EphemerisMissingText()
{
    std::string text = "Swiss Ephemeris files missing, contact Zenthra technical support.";
    const char* variable = std::getenv("SE_EPHE_PATH");
    // getenv gives null for an unset variable, so the pointer is tested before its text is used.
    if (variable && !StripAtNull(variable).empty())
        text += "\r\n\r\nEnvironment variable SE_EPHE_PATH detected!\r\n"
                "This variable is most likely set incorrectly.";
    return text;
}

} // namespace zn
