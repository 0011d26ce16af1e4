// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The essential dignities report (kind 3) of chart A (ReportChartSlot) and,
// when set, chart B (ReportSecondSlot), with the report point selection
// already made: per chart its planetary day and hour (not for charts without
// a real sky), the almutens of the house cusps ("house.alm"), the table of
// essential dignities of the selected points with their scores
// ("essdig.alm") and the hyleg by the three methods ("hyleg.alm"); the three
// definition files are read from the program folder. A definition file that
// is missing, unreadable or holds values out of range gives a line naming
// it, and the report ends there. The dignities are counted with the
// calculation settings of `settings`. Starts with ReportClear and ends with
// ReportEnd.
void BuildEssentialDignitiesReport(const ReportSettings& settings);

} // namespace zn
