// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_birthdays.h"

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "data/calendar/birthday_reminders.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/database/chart_reading_settings.h"

namespace zn {

// Turns the selected chart rows into entries of the birthday reminders file and reports how many
// were written. Each row is mapped to its record number, read from the chart file, checked for
// being a radix chart and then written as a reminder that carries the file path and record number.
std::int32_t AddChartsToBirthdayReminders(ChartDbModel& model, const ChartDbSelection& selection)
{
    const std::string path = model.FilePath();
    const std::string file = JoinPath(FolderPaths[fpSettings], "Birthday.ini");
    std::int32_t count = 0;
    for (int row : selection.Rows) {
        const std::int32_t n = model.RecordOfRow(row);
        // Set before the read, so the current record moves on even when the row is then skipped.
        SelectedChartRecord = n;
        ChartRecord chart;
        std::string comment;
        EventList events;
        std::int16_t status = 0;
        ReadChartRecord(path, n, chart, comment, events, status);
        // Unreadable records and charts of other kinds are passed over without a message and are
        // not counted.
        if (status != 0 || !IsRadixChartKind(chart.ChartClass, chart.ChartType))
            continue;
        const BirthdayReminder reminder =
            MakeBirthdayReminder(StripAtNull(chart.Details.Name), chart.Details.DateTime, path, n);
        if (WriteBirthdayReminder(reminder, true, file))
            ++count;
    }
    ShowMessage("You have added " + std::to_string(count) +
                    " charts to the birthday reminders list.\r\n\r\nUse the Help button to find "
                    "out how to view the reminders list.",
                msg::Information, "Zenthra");
    return count;
}

} // namespace zn
