// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/calendar/birthday_reminders.h"

#include <cstdio>

#include "core/text/trim.h"
#include "platform/profile.h"

namespace zn {

// Builds birthday reminders, stores each as a section of a profile file and tests whether a file
// holds any. Birthday and name together form the section name, which is the reminder's only key,
// so two reminders equal in both share one section. Trimming the name here keeps stray blanks from
// producing a second section for the same person.
BirthdayReminder MakeBirthdayReminder(const std::string& name, const DateTimeRecord& birthday,
                                      const std::string& chartFile, std::int32_t chartRec)
{
    BirthdayReminder r;
    r.Name = TrimBlanks(name);
    r.Birthday = birthday;
    r.ChartFile = TrimBlanks(chartFile);
    r.ChartRec = chartRec;
    return r;
}

namespace {

std::string BirthdayDigits(const DateTimeRecord& when)
{
    char digits[16];
    // Zero padding keeps month and day at two digits: 9 March 1975 gives 19750309.
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", static_cast<int>(when.year),
                  static_cast<int>(when.month), static_cast<int>(when.day));
    return digits;
}

} // namespace

std::string BirthdayReminderSection(const BirthdayReminder& reminder)
{
    return BirthdayDigits(reminder.Birthday) + " " + reminder.Name;
}

bool WriteBirthdayReminder(const BirthdayReminder& reminder, bool overwrite,
                           const std::string& file)
{
    const std::string section = BirthdayReminderSection(reminder);
    // A section counts as existing only when its "Birthday" value is not empty; leaving it alone
    // is reported as success.
    if (!overwrite && !ReadProfileString(file, section, "Birthday").empty())
        return true;
    // Writing stops at the first failure, and keys already written stay. Overwriting also replaces
    // the stored dismissal date, with 0 for a newly made reminder.
    return WriteProfileString(file, section, "Birthday", BirthdayDigits(reminder.Birthday)) &&
           WriteProfileString(file, section, "ChartFile", reminder.ChartFile) &&
           WriteProfileString(file, section, "ChartRec", std::to_string(reminder.ChartRec)) &&
           WriteProfileString(file, section, "LastDismissed",
                              std::to_string(reminder.LastDismissed));
}

bool HasBirthdayReminders(const std::string& file)
{
    const ProfileFile list(file);
    for (const std::string& section : list.SectionNames())
        if (list.Has(section, "Birthday"))
            return true;
    return false;
}

} // namespace zn
