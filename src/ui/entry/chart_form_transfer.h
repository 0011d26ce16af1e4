// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/records/chart_record.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

// Moving a chart between a ChartRecord and the fields of an entry form.

// The life events of the chart in the chart entry dialog, handed to the
// calculation with the chart it enters.
extern EventList EntryChartEvents;

// Parses the detail fields into details: date, time, zone, latitude and
// longitude are parsed in that order; the first that does not read shows its
// parser's message, takes the focus and sets failed, and nothing is stored.
// Otherwise name, place and country are stored trimmed (cut to 50, 20 and 20
// characters) with the parsed values and the date's calendar style.
void ReadChartDetailsFromForm(ChartEntryForm& form, ChartDetails& details, int& failed);

// The whole record and the comment from the chart entry dialog: class and
// type from the chart type list, then the details (stopping there when they
// fail), event type, rating (its first two characters), source, house
// system, zodiac and coordinates from their lists, the user's SVP; the type
// parameters and option bits become 0. TypeVariant, TypeValue, CommentLink
// and BaseDetails keep what the record held.
void GetChartRecordFromForm(ChartEntryForm& form, ChartRecord& record, std::string& comment,
                            int& failed);

// Puts the details into the detail fields (the name too, except in the
// derived chart dialog). The text argument is not used.
void ShowChartDetailsInForm(ChartEntryForm& form, const ChartDetails& details,
                            const std::string& text = {});

// Puts a whole chart into the chart entry dialog: a chart type that the list
// does not hold selects its first item; the rating shows followed by a
// blank; coordinate systems above 1 show as the second entry. The events
// become EntryChartEvents.
void ShowChartRecordInForm(ChartEntryForm& form, const ChartRecord& record,
                           const std::string& comment, const EventList& events);

} // namespace zn
