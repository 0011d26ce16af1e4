// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/text_report_dispatch.h"

#include <exception>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "core/text/text_case.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/arabic_parts_report.h"
#include "reports/text/ashtkoot_report.h"
#include "reports/text/aspect_reports.h"
#include "reports/text/chart_analysis_report.h"
#include "reports/text/dignities_report.h"
#include "reports/text/extra_point_reports.h"
#include "reports/text/fixed_stars_report.h"
#include "reports/text/midpoint_listing.h"
#include "reports/text/midpoint_trees.h"
#include "reports/text/midpoint_weighting_report.h"
#include "reports/text/point_sort_report.h"
#include "reports/text/report_points.h"
#include "reports/text/report_task_recorder.h"
#include "reports/text/rulerships_report.h"
#include "reports/text/sensitive_points.h"

namespace zn {

// Turns a report number into a finished report in the shared report buffer. GenerateTextReport
// notes the number in CurrentReportKind, clears the buffer, sets the point selection for the
// length of the run and hands over to RunTextReportKind, whose switch picks the routine. It then
// closes the buffer if needed, shows an error if one was thrown, and records the run as a task
// step built by TextReportStepNow. That step takes its kind from CurrentReportKind, not from an
// argument, so the variable must be set before a step is built.
std::int16_t CurrentReportKind = 0;

ZN_PROGRAM_STATE_RESET(kResetReports + 4, CurrentReportKind, [] { CurrentReportKind = 0; });

namespace {

// The answer goes to ReportPointScope. A new kind falls to the default and keeps its points above
// 50 unless it is added here.
bool DropsPointsAbove50(int kind)
{
    switch (kind) {
    case trkMidpointListing:
    case trkMidpointAxes:
    case trkMidpointTrees:
    case trkMidpointModes:
    case trkMidpointWeighting:
    case trkDifferenceListing:
        return true;
    default:
        return false;
    }
}

// A slot outside 1 to kChartSlots gives ID 0, so a step for a single chart, with ReportSecondSlot
// at 0, has chartId2 = 0.
std::int16_t ChartIdOf(int slot)
{
    return slot >= 1 && slot <= kChartSlots ? ChartSlot(slot).ChartId : std::int16_t{0};
}

// Visual Basic's True is -1, with all bits set, not 1.
std::int16_t VbSwitch(bool on)
{
    return on ? std::int16_t{-1} : std::int16_t{0};
}

} // namespace

TextReportTaskStep TextReportStepNow(std::uint8_t action, const ReportSettings& settings)
{
    TextReportTaskStep step;
    step.action = action;
    step.chartCount = ReportSecondSlot > 0 ? 2 : 1;
    step.chartId1 = ChartIdOf(ReportChartSlot);
    step.chartId2 = ChartIdOf(ReportSecondSlot);
    step.modulus = settings.RepModulus;
    step.orb = static_cast<float>(settings.RepOrb);
    step.rulershipLevel = static_cast<std::uint8_t>(settings.RulershipLevel);
    // The switches come from the current program state, while modulus, orb and rulership level
    // come from the settings passed in.
    const ReportSwitches& switches = CurrentReportSwitches();
    step.glyphs = VbSwitch(switches.glyphs);
    step.colours = VbSwitch(switches.colors);
    step.bold = VbSwitch(switches.bold);
    step.headers = VbSwitch(switches.header);
    // The kinds end at 23, so they fit the byte.
    step.kind = static_cast<std::uint8_t>(CurrentReportKind);
    return step;
}

void WriteReportNotAvailable(int kind, const ReportSettings& settings)
{
    // A number outside the table gives an empty name instead of an index past its end; entry 0 is
    // left out because kinds count from 1.
    const std::string name = kind >= 1 && kind < static_cast<int>(ReportNames.size())
                                 ? ReportNames[static_cast<std::size_t>(kind)]
                                 : std::string();
    ReportClear(settings.glyphs);
    ReportAddText(true, "*** " + UpperCaseAscii(name) + " ***", rfkText, 0, 0.01F);
    ReportNewLine();
    ReportAddText(true, "The " + name + " report is not part of this version.", rfkText, 0, 0.02F);
    ReportEnd();
}

// The one table of report kinds: each kind's routine, and the kinds whose
// report is still to come.
bool RunTextReportKind(int kind, const ReportSettings& settings)
{
    // Several kinds share a routine and differ only in the argument that picks the variant, as
    // with the sorted and unsorted aspect lists.
    switch (kind) {
    case trkAspectsList:
        BuildAspectsListReport(false, settings);
        return true;
    case trkSortedAspects:
        BuildAspectsListReport(true, settings);
        return true;
    case trkAspectsAnalysis:
        BuildAspectsAnalysisReport(settings);
        return true;
    case trkRulerships:
        BuildRulershipsReport(settings.RulershipSystem, settings);
        return true;
    case trkChartAnalysis:
        BuildChartAnalysisReport(settings);
        return true;
    case trkStarAspects:
        FixedStarsReport(false, settings);
        return true;
    case trkStarParans:
        FixedStarsReport(true, settings);
        return true;
    case trkPlanetaryNodes:
        BuildPlanetaryNodesReport(settings);
        return true;
    case trkAsteroids:
        BuildExtraPointsReport(epsAsteroids, settings);
        return true;
    case trkExtraBodies:
        BuildExtraPointsReport(epsExtraBodies, settings);
        return true;
    case trkExtraRingPoints:
        BuildExtraPointsReport(epsExtraRing, settings);
        return true;
    case trkHorary:
        BuildEssentialDignitiesReport(settings);
        return true;
    case trkChartPointSort:
        BuildChartPointSortReport(settings);
        return true;
    case trkSensitivePoints:
        SensitivePointsReport(settings);
        return true;
    case trkMidpointListing:
        BuildMidpointListingReport(mlmListing, settings);
        return true;
    case trkMidpointAxes:
        MidpointTreesReport(1, settings);
        return true;
    case trkMidpointTrees:
        MidpointTreesReport(2, settings);
        return true;
    case trkMidpointModes:
        BuildMidpointListingReport(mlmModalSort, settings);
        return true;
    case trkDifferenceListing:
        BuildMidpointListingReport(mlmDifference, settings);
        return true;
    case trkArabicParts:
        BuildArabicPartsReport(settings);
        return true;
    case trkMidpointWeighting:
        MidpointWeightingReport(settings);
        return true;
    case trkAshtkootSummary:
        AshtkootReport(0, settings);
        return true;
    case trkAshtkootDetailed:
        AshtkootReport(1, settings);
        return true;
    default:
        // Tells GenerateTextReport that nothing ran, so it neither closes the buffer nor records a
        // step.
        return false;
    }
}

bool GenerateTextReport(int kind, const ReportSettings& settings)
{
    // Set before the routine runs, because the routines and the task step read it; it keeps its
    // value after the report is done.
    CurrentReportKind = static_cast<std::int16_t>(kind);
    // A report kind starts from an empty buffer here already, so that a
    // failure before the report's own start shows no earlier report.
    if (kind >= 1 && kind <= ReportCount + 2)
        ReportClear(settings.glyphs);
    bool handled = false;
    bool failed = false;
    std::string failure;
    try {
        // Built inside the try block, so that an exception from its own constructor is caught too.
        // It is destroyed at the end of the block, which means the point selection is back in
        // place before the buffer is closed, the message shown or the step recorded.
        const ReportPointScope points(DropsPointsAbove50(kind), settings);
        handled = RunTextReportKind(kind, settings);
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    } catch (...) {
        // Something other than a std::exception carries no text here, so the message below ends
        // after its first sentence.
        failed = true;
    }
    // A report that stopped half-way is closed where it stopped, so the
    // window never draws an open buffer.
    if ((handled || failed) && !TheReportBuffer().Closed)
        ReportEnd();
    // Shown only after the buffer has been closed, so that a redraw while the message is up finds
    // a finished report.
    if (failed)
        ShowMessage("Unexpected error encountered during report generation.\r\n\r\n" + failure,
                    msg::Critical, "Report Error");
    // Only a kind the dispatcher makes can be made again by a task; one that
    // failed on this chart may well succeed on the next.
    if (handled || failed)
        CurrentReportTaskRecorder().RecordTextReportStep(
            TextReportStepNow(kTaskActionTextReport, settings));
    // A failed report counts as made, since the buffer then holds what was written up to the
    // failure.
    return handled || failed;
}

} // namespace zn
