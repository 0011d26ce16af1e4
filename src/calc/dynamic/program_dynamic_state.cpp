// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/program_dynamic_state.h"

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/report_writer.h"
#include "platform/program_state.h"

namespace zn {

// Holds the program's one set of dynamic settings and builds what works over it: three report
// stores that point at it and a writer that refers to it. A reset assigns new values into the same
// object, so those pointers stay valid.
DynamicSettings DynamicState;

void ResetDynamicSettings()
{
    DynamicState = DynamicSettings{};
}
ZN_PROGRAM_STATE_RESET(kResetCalc + 20, DynamicState, ResetDynamicSettings);

std::unique_ptr<DynamicReportClass> MakeProgramDynamicReport()
{
    auto report = std::make_unique<DynamicReportClass>();
    report->Settings = &DynamicState;
    return report;
}

void MakeProgramDynamicReports()
{
    DynamicReport = MakeProgramDynamicReport();
    GraphicEphemerisReport = MakeProgramDynamicReport();
    CalendarReport = MakeProgramDynamicReport();
}
ZN_PROGRAM_STATE_RESET(kResetCalc + 21, DynamicReports, MakeProgramDynamicReports);

namespace {
std::unique_ptr<ReportWriter> TheWriter;
}

ReportWriter& DynamicReportWriter()
{
    if (!TheWriter)
        TheWriter = std::make_unique<ReportWriter>(DynamicState);
    return *TheWriter;
}

void ResetDynamicReportWriter()
{
    // The writer's options and texts go with it, and references taken earlier die; the next
    // DynamicReportWriter call builds one with default options.
    TheWriter.reset();
}
ZN_PROGRAM_STATE_RESET(kResetCalc + 21, DynamicReportWriter, ResetDynamicReportWriter);

} // namespace zn
