// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/birthday_commands.h"

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "data/calendar/birthday_reminders.h"
#include "platform/message_service.h"
#include "platform/paths.h"

namespace zn {

// Turns each usable slot's chart into a reminder, writes it to Birthday.ini in the settings
// folder, then shows the total in a message and returns it.
std::int32_t AddSlotsToBirthdayReminders(const std::vector<int>& slots)
{
    const std::string file = JoinPath(FolderPaths[fpSettings], "Birthday.ini");
    std::int32_t count = 0;
    for (const int slot : slots) {
        // Slot numbers below 1 are dropped before ChartSlot is asked for them.
        if (slot < 1)
            continue;
        const CalcChartSlot& chart = ChartSlot(slot);
        if (!IsRadixChartKind(chart.Chart.ChartClass, chart.Chart.ChartType))
            continue;
        const BirthdayReminder reminder =
            MakeBirthdayReminder(StripAtNull(chart.Chart.Details.Name),
                                 chart.Chart.Details.DateTime, chart.SavedFile, chart.RecordNumber);
        // Only a successful write counts; of three charts with one failed write, 2 are reported.
        if (WriteBirthdayReminder(reminder, true, file))
            ++count;
    }
    // The message also appears when nothing was added, and then reports 0 charts.
    ShowMessage("You have added " + std::to_string(count) +
                    " charts to the birthday reminders list.\r\n\r\nUse the Help button to find "
                    "out how to view the reminders list.",
                msg::Information, "Zenthra");
    return count;
}

} // namespace zn
