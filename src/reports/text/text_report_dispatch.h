// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/settings/report_settings.h"
#include "reports/text/report_charts.h"
#include "reports/text/report_task_recorder.h"

namespace zn {

// The report being made (its kind number, 1..ReportCount + 2 as ReportNames
// lists them), read by the report routines and the task steps.
extern std::int16_t CurrentReportKind;

// Report kinds by their place in ReportNames.
enum TextReportKind : std::int16_t {
    trkChartAnalysis = 1,
    trkRulerships = 2,
    trkHorary = 3, // the essential dignities
    trkAspectsList = 4,
    trkSortedAspects = 5,
    trkAspectsAnalysis = 6,
    trkChartPointSort = 7,
    trkSensitivePoints = 8,
    trkMidpointListing = 9,
    trkMidpointAxes = 10,
    trkMidpointTrees = 11,
    trkMidpointModes = 12,
    trkArabicParts = 13,
    trkStarAspects = 14,
    trkStarParans = 15,
    trkPlanetaryNodes = 16,
    trkAsteroids = 17,
    trkExtraBodies = 18,
    trkMidpointWeighting = 19,
    trkDifferenceListing = 20,
    trkExtraRingPoints = 21,
    trkAshtkootSummary = 22,
    trkAshtkootDetailed = 23,
};

// Fills the report buffer with report `kind` for ReportChartSlot and
// ReportSecondSlot, inside a report point selection (points above 50 dropped
// for the midpoint kinds 9..12, 19 and 20) that is put back afterwards.
// False, and the buffer untouched, for a number that is no report kind.
// Nothing the report throws goes further: it is shown as "Report Error" and
// the report is closed where it stopped, so the buffer is always closed
// after a handled kind. While the user records a task the report is
// recorded as a step, handled or not.
bool GenerateTextReport(int kind, const ReportSettings& settings);

// The task step of a text report command (report or copy) as things stand:
// the report charts, options, switches and CurrentReportKind.
TextReportTaskStep TextReportStepNow(std::uint8_t action, const ReportSettings& settings);

// Runs the routine of report `kind`; false for a number that is no kind.
// A kind whose report is not built yet writes a report saying so.
bool RunTextReportKind(int kind, const ReportSettings& settings);

// The report of a kind not built yet: its title and a line saying so.
void WriteReportNotAvailable(int kind, const ReportSettings& settings);

} // namespace zn
