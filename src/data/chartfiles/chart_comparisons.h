// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/records/chart_record.h"

namespace zn {

// Small services on chart records that windows and reports share.

// The date text of the details (with their calendar style), the separator,
// then the name trimmed at both ends.
std::string ChartNameAndDate(const ChartDetails& details, std::string_view separator);

// Whether a chart is an event or transit chart. radixKind is whether the
// chart's class and type carry their own birth or event data
// (IsRadixChartKind of the calculation): other kinds are event charts only in
// class 17 (Transits); radix kinds when their event type is 3 (Event), or 0
// (Unspecified) with "event" or "transit" in the name in any case.
bool IsEventChart(const ChartRecord& chart, bool radixKind);

// Exact comparisons, field by field: texts as their fixed fields hold them
// (all 50 characters of the name), numbers as stored (Singles compared as
// Singles).
bool SameChartDetails(const ChartDetails& a, const ChartDetails& b);
bool SameEventRecord(const EventRecord& a, const EventRecord& b);
bool SameEventList(const EventList& a, const EventList& b);

// Julian day (UT) of an event's date, clock time and zone; the calendar style
// byte is not applied.
double EventJulianDay(const ChartDetails& event);

// Sorts the events by date, stable for equal dates; `selected` (1-based, 0 for
// none) follows its event.
void SortEventsByDate(EventList& events, int& selected);

// The text padded with the first character of fill to width characters, or
// its first width characters; PadLeftTo puts the fill in front.
std::string PadRightTo(std::string_view text, int width, std::string_view fill);
std::string PadLeftTo(std::string_view text, int width, std::string_view fill);

// The fixed-width line of a chart that another astrology program imports:
// name (23), date, 12-hour time, zone, offset, longitude, latitude, place (26).
std::string ChartExportLine(const ChartRecord& chart);
// Appends ChartExportLine and CR LF to the file; an open failure is reported
// by the central file open and nothing is written.
void AppendChartExportLine(const ChartRecord& chart, const std::string& path);

} // namespace zn
