// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/records/date_time_record.h"

namespace zn {

// The birthday reminders list: Birthday.ini in the Settings folder, one
// section per reminder named by the birthday as digits (yyyymmdd), a blank
// and the person's name, with the keys "Birthday", "ChartFile", "ChartRec"
// and "LastDismissed".
struct BirthdayReminder {
    std::string Name;
    DateTimeRecord Birthday;
    std::string ChartFile;
    std::int32_t ChartRec = 0;
    std::int32_t LastDismissed = 0; // yyyymmdd, 0 never
    int Flag1 = 1, Flag2 = 1;       // display flags, not stored
};

BirthdayReminder MakeBirthdayReminder(const std::string& name, const DateTimeRecord& birthday,
                                      const std::string& chartFile, std::int32_t chartRec);
// The section name of a reminder.
std::string BirthdayReminderSection(const BirthdayReminder& reminder);
// Writes the reminder's section; without overwrite an existing section of
// that name is left alone. False when the file could not be written.
bool WriteBirthdayReminder(const BirthdayReminder& reminder, bool overwrite,
                           const std::string& file);
// True when the list holds at least one reminder (a section with a
// "Birthday" key); a missing or unreadable file holds none.
bool HasBirthdayReminders(const std::string& file);

} // namespace zn
